// Every resource start-up and the templates load is in the program's
// resources: a missing one would fail the start or leave a window without
// its menu, keys or picture.
#include "app/ProgramRes.h"
#include "framework/framework.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>

namespace
{
// Loads menus, keys, icons, strings, bitmaps and cursors by id from the running test executable,
// with the id traced so that a failure names the missing resource. Most checks ask Windows for a
// handle or copy entries out. The bitmap test goes further: ReadPicture parses the stored bytes
// itself, so that the header, the colour table and the colours really used by pixels can be
// checked before Windows converts anything.
HINSTANCE Module()
{
    return ::GetModuleHandleA(nullptr);
}

TEST(ProgramResources, MenusAcceleratorsAndIconsOfTheWindows)
{
    for (UINT id : {3, 551, 4, 146, 178}) {
        SCOPED_TRACE(id);
        HMENU menu = ::LoadMenuA(Module(), MAKEINTRESOURCEA(id));
        ASSERT_NE(menu, nullptr);
        char text[32] = {};
        ::GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
        // The first item's text shows that the menu has its contents and not just a valid handle.
        EXPECT_STREQ(text, "&File");
        ::DestroyMenu(menu);
    }
    for (UINT id : {3, 4, 146, 178, 266}) {
        SCOPED_TRACE(id);
        EXPECT_NE(::LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(id)), nullptr);
    }
    for (UINT id : {3, 555, 551, 4, 146, 178, 266, 558}) {
        SCOPED_TRACE(id);
        // Icons from LoadIcon are shared and need no release, unlike the menus above, which belong
        // to no window and must be destroyed.
        EXPECT_NE(::LoadIconA(Module(), MAKEINTRESOURCEA(id)), nullptr);
    }
}

TEST(ProgramResources, TheMainFrameMenuExitsTheProgram)
{
    HMENU menu = ::LoadMenuA(Module(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    HMENU file = ::GetSubMenu(menu, 0);
    bool found = false;
    // Only direct items of the first popup are searched; an item that opens a submenu yields -1
    // and cannot match.
    for (int i = 0; i < ::GetMenuItemCount(file); ++i)
        found = found || ::GetMenuItemID(file, i) == 33024u;
    EXPECT_TRUE(found);
    ::DestroyMenu(menu);
}

TEST(ProgramResources, TheDockingFrameKeysLeaveDelAlone)
{
    HACCEL table = ::LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(IDR_DOCKEDLIST));
    ASSERT_NE(table, nullptr);
    // Room for 32 entries; a longer table would be cut at 32 and still fail the count of 15.
    std::array<ACCEL, 32> entries{};
    int count = ::CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
    std::set<std::tuple<int, int, int>> keys;   // modifiers, key, command
    // Only the modifier bits are kept, so a key without Ctrl, Shift or Alt has modifiers 0.
    for (int i = 0; i < count; ++i)
        keys.insert({entries[i].fVirt & (FCONTROL | FSHIFT | FALT), entries[i].key, entries[i].cmd});
    // Compares the copied count, not the size of the set, which would hide duplicates.
    EXPECT_EQ(count, 15);
    EXPECT_TRUE(keys.count({FCONTROL, 'C', 57634}));
    EXPECT_TRUE(keys.count({FSHIFT, VK_DELETE, 57635}));
    EXPECT_TRUE(keys.count({FALT, VK_BACK, 57643}));
    EXPECT_TRUE(keys.count({FSHIFT, VK_F6, 57681}));
    // Shift+Del passes because its modifiers are not 0; only a bare Del entry, which would take
    // the key before the focused window sees it, fails.
    for (const auto& [modifiers, key, command] : keys)
        EXPECT_FALSE(modifiers == 0 && key == VK_DELETE) << "Del alone is taken by " << command;
}

TEST(ProgramResources, TheNavigatorDocumentStringNamesTheProductAndNoFileType)
{
    CMultiDocTemplate navigator(IDR_NAVIGATOR, nullptr, nullptr, nullptr);
    navigator.LoadTemplate();
    CString field;
    EXPECT_TRUE(navigator.GetDocString(field, CDocTemplate::windowTitle));
    EXPECT_EQ(std::string(field), "Vexlo");
    EXPECT_FALSE(navigator.GetDocString(field, CDocTemplate::filterName));
    EXPECT_FALSE(navigator.GetDocString(field, CDocTemplate::filterExt));

    char tip[64] = {};
    ::LoadStringA(Module(), IDS_TRAY_TIP, tip, sizeof tip);
    EXPECT_STREQ(tip, "Vexlo");
}

// The colours that the system-colour loader replaces, as (red, green, blue).
constexpr COLORREF kWindowTeal = RGB(0, 128, 128);
// The order matters: a case with fixedColours 1 checks only the teal, and one with 5 checks the
// whole list.
const COLORREF kFixedColours[] = {kWindowTeal, RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192),
                                  RGB(255, 255, 255)};

struct BitmapCase
{
    UINT id;
    int width, height;   // 0: any size
    int fixedColours;    // how many of kFixedColours the picture must use
};

// The header, the 16-entry table and the colours the pixels use.
struct StoredPicture
{
    BITMAPINFOHEADER header{};
    std::array<COLORREF, 16> table{};
    // Stays empty for a picture that is not 4 bits per pixel.
    std::set<COLORREF> used;
};

// Returns false when the resource is missing or too short for what its header promises. Another
// colour depth still returns true, with no used colours, so the caller must check biBitCount
// itself.
bool ReadPicture(UINT id, StoredPicture& picture)
{
    HRSRC found = ::FindResourceA(Module(), MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(Module(), found) : nullptr;
    const auto* bytes = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    // The 64 bytes are 16 table entries of 4 bytes each.
    if (bytes == nullptr || ::SizeofResource(Module(), found) < sizeof(BITMAPINFOHEADER) + 64)
        return false;
    std::memcpy(&picture.header, bytes, sizeof picture.header);
    // The table follows the header at the size the header states.
    const BYTE* entry = bytes + picture.header.biSize;
    for (COLORREF& colour : picture.table) {
        // Entries are stored as blue, green, red and a spare byte, so the order is turned round
        // for RGB.
        colour = RGB(entry[2], entry[1], entry[0]);
        entry += 4;
    }
    if (picture.header.biBitCount != 4)
        return true;
    int width = picture.header.biWidth;
    // A negative height marks a top-down picture; row order does not matter for collecting
    // colours.
    int height = std::abs(picture.header.biHeight);
    // Rows are padded to 4 bytes: width 7 gives (28 + 31) / 32 * 4 = 4 bytes, width 30 gives 151 /
    // 32 * 4 = 16.
    size_t stride = (width * 4 + 31) / 32 * 4;
    // Guards the pixel loop; a 7 by 28 picture with a 40-byte header needs 40 + 64 + 4 * 28 = 216
    // bytes.
    if (::SizeofResource(Module(), found) < picture.header.biSize + 64 + stride * height)
        return false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The table loop has left entry at the first pixel byte. Each byte holds two pixels,
            // the left one in the high half: 0x3A is colour 3, then colour 10.
            BYTE pair = entry[y * stride + x / 2];
            picture.used.insert(picture.table[x % 2 == 0 ? pair >> 4 : pair & 15]);
        }
    return true;
}

TEST(ProgramResources, SharedBitmapsAreSixteenColourPicturesWithTheirFixedColours)
{
    const BitmapCase cases[] = {
        {136, 0, 0, 0},  {132, 7, 28, 5},  {125, 1060, 15, 5}, {185, 30, 14, 1},  {187, 30, 14, 1},
        {540, 0, 0, 1},  {357, 62, 263, 1}, {595, 15, 15, 0},  {617, 13, 13, 0},
    };
    for (const BitmapCase& c : cases) {
        SCOPED_TRACE(c.id);
        StoredPicture picture;
        ASSERT_TRUE(ReadPicture(c.id, picture));
        EXPECT_EQ(picture.header.biBitCount, 4);
        EXPECT_EQ(picture.header.biCompression, static_cast<DWORD>(BI_RGB));
        if (c.width != 0) {
            EXPECT_EQ(picture.header.biWidth, c.width);
            EXPECT_EQ(std::abs(picture.header.biHeight), c.height);
        }
        for (int i = 0; i < c.fixedColours; ++i)
            EXPECT_TRUE(picture.used.count(kFixedColours[i])) << "fixed colour " << i << " not drawn";
        // The parse above proves the stored form; this proves that Windows can load it too.
        HBITMAP bitmap = ::LoadBitmapA(Module(), MAKEINTRESOURCEA(c.id));
        EXPECT_NE(bitmap, nullptr);
        ::DeleteObject(bitmap);
    }
}

TEST(ProgramResources, SharedCursors)
{
    for (UINT id : {154, 145, 146, 170, 147, 537, 142, 148, 149, 103, 506, 505, 384, 450, 457, 594}) {
        SCOPED_TRACE(id);
        EXPECT_NE(::LoadCursorA(Module(), MAKEINTRESOURCEA(id)), nullptr);
    }
}
}
