/*
 * Builds the default records and moves numbers and paths between them and their raw bytes. Each
 * kind passes its few differing values to one shared builder, which starts from a zeroed record,
 * so bytes it does not set stay 0. The three global records start as copies of these defaults.
 */
#include "app/base/WindowOptionRecord.h"

#include <cstring>

namespace
{
// The defaults of the three kinds differ only in these fields.
struct KindDefaults
{
    int32_t actionBarStyle;
    int32_t navigationBarStyle;
    int32_t previewPlacement;
    uint8_t treePanelShown;
    const char* path;
};

WindowOptionRecord MakeDefaults(const KindDefaults& kind)
{
    WindowOptionRecord record;
    record.SetInt(0, 2);
    record.SetInt(4, static_cast<int32_t>(WindowOptionRecord::kSize));
    record.SetInt(8, 6);
    record.SetInt(12, 4);
    record.SetInt(16, kind.actionBarStyle);
    record.SetInt(20, kind.navigationBarStyle);
    record.SetInt(25, kind.previewPlacement);
    record.SetInt(29, kind.previewPlacement);
    record.SetByte(33, kind.treePanelShown);
    record.SetInt(34, 2);
    record.SetInt(38, 1);
    record.SetInt(42, 0);
    record.SetPath(kind.path);
    return record;
}
}

WindowOptionRecord WindowOptionRecord::ExplorerDefaults()
{
    return MakeDefaults({3, 0, 1, 0, "c:\\"});
}

WindowOptionRecord WindowOptionRecord::NavigatorDefaults()
{
    return MakeDefaults({3, 1, 0, 1, "c:\\"});
}

WindowOptionRecord WindowOptionRecord::ControlPanelDefaults()
{
    return MakeDefaults({0, 3, 1, 0, ""});
}

// Assembles the number byte by byte, since fields such as offset 25 are not aligned. Bytes 9E 02
// 00 00 give 158 + 2 * 256 = 670. An offset above 666 makes at() throw.
int32_t WindowOptionRecord::Int(size_t offset) const
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(m_bytes.at(offset + i)) << (8 * i);
    return static_cast<int32_t>(value);
}

void WindowOptionRecord::SetInt(size_t offset, int32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        m_bytes.at(offset + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

std::string WindowOptionRecord::Path() const
{
    const char* path = reinterpret_cast<const char*>(m_bytes.data() + kPathOffset);
    // Bytes loaded from outside may lack a terminator, so at most 259 characters are taken.
    return std::string(path, ::strnlen(path, kPathSize - 1));
}

void WindowOptionRecord::SetPath(const char* path)
{
    // Clears the whole field first, so no tail of a longer old path remains to upset operator==.
    // The path must therefore not point into this record.
    std::memset(m_bytes.data() + kPathOffset, 0, kPathSize);
    if (path != nullptr)
        std::memcpy(m_bytes.data() + kPathOffset, path, ::strnlen(path, kPathSize - 1));
}

WindowOptionRecord g_ExplorerWindowOptions = WindowOptionRecord::ExplorerDefaults();
WindowOptionRecord g_NavigatorWindowOptions = WindowOptionRecord::NavigatorDefaults();
WindowOptionRecord g_ControlPanelWindowOptions = WindowOptionRecord::ControlPanelDefaults();
