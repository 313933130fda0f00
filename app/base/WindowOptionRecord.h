// WindowOptionRecord: the 670-byte window-option record of the Explorer,
// Navigator and control-panel windows, as stored in the registry (and as the
// "Open Views" values). Little-endian and packed; kept as bytes so that it
// is stored exactly as laid out, with accessors for the header and the
// fields whose defaults differ between the three kinds:
//   0 int version (2), 4 int size (670), 8 int, 12 int, 16 int action bar
//   style, 20 int navigation bar style, 24 byte, 25 int preferred preview
//   placement, 29 int current preview placement, 33 byte tree panel shown,
//   34 three ints sort keys, 46 12 bytes, 58 char[260] location path,
//   318 352 bytes (the windows' own state).
#pragma once

#include <array>
#include <cstdint>
#include <string>

class WindowOptionRecord
{
public:
    static constexpr size_t kSize = 670;
    static constexpr size_t kPathOffset = 58;
    static constexpr size_t kPathSize = 260;

    WindowOptionRecord() { m_bytes.fill(0); }

    static WindowOptionRecord ExplorerDefaults();
    static WindowOptionRecord NavigatorDefaults();
    static WindowOptionRecord ControlPanelDefaults();

    int32_t Int(size_t offset) const;
    void SetInt(size_t offset, int32_t value);
    uint8_t Byte(size_t offset) const { return m_bytes.at(offset); }
    void SetByte(size_t offset, uint8_t value) { m_bytes.at(offset) = value; }
    // The location path (offset 58), always terminated within its 260 bytes.
    std::string Path() const;
    void SetPath(const char* path);

    uint8_t* Data() { return m_bytes.data(); }
    const uint8_t* Data() const { return m_bytes.data(); }
    bool operator==(const WindowOptionRecord&) const = default;

private:
    std::array<uint8_t, kSize> m_bytes;
};

// The program's three window-option records: what the windows apply and
// what the option table reads and writes (options 500, 501, 502).
extern WindowOptionRecord g_ExplorerWindowOptions;
extern WindowOptionRecord g_NavigatorWindowOptions;
extern WindowOptionRecord g_ControlPanelWindowOptions;
