// The main frame's own resources: accelerator table 3 entry by entry, and
// the three action tool bars with a bitmap image for every button.
#include "app/MainFrameRes.h"
#include "app/ProgramRes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <tuple>
#include <vector>

namespace
{
using Key = std::tuple<BYTE, WORD, WORD>;   // virtual-key flags, key, command

// Reads the accelerator table and the tool bar layouts back from the test executable's own
// resources and compares them with what the main frame needs. The keys are compared as a set, so
// their order in the table is free, while a missing or extra key fails. For the bars, the raw
// layout words are counted and then checked against the size of the bitmap with the same id.
TEST(MainFrameResources, AcceleratorTableThreeHoldsTheFrameworkKeysAndDelete)
{
    HACCEL table = ::LoadAcceleratorsA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // With no destination the call only returns the number of entries, which sizes the vector for
    // the second call.
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTableA(table, nullptr, 0)));
    ::CopyAcceleratorTableA(table, entries.data(), static_cast<int>(entries.size()));
    std::set<Key> got;
    // FNOINVERT affects only menu highlighting, so it is masked out of the comparison.
    for (const ACCEL& a : entries)
        got.insert({static_cast<BYTE>(a.fVirt & ~FNOINVERT), a.key, a.cmd});
    constexpr BYTE V = FVIRTKEY;
    const std::set<Key> expected = {
        {V | FCONTROL, 'C', 57634}, {V | FCONTROL, VK_INSERT, 57634}, {V | FCONTROL, 'X', 57635},
        {V | FSHIFT, VK_DELETE, 57635}, {V | FCONTROL, 'V', 57637}, {V | FSHIFT, VK_INSERT, 57637},
        {V | FCONTROL, 'Z', 57643}, {V | FALT, VK_BACK, 57643}, {V | FCONTROL, 'N', 57600},
        {V | FCONTROL, 'O', 57601}, {V | FCONTROL, 'S', 57603}, {V, VK_DELETE, 57672},
        {V, VK_F1, 57670}, {V | FSHIFT, VK_F1, 57669}, {V, VK_F6, 57680}, {V | FSHIFT, VK_F6, 57681},
    };
    EXPECT_EQ(got, expected);
}

TEST(MainFrameResources, EachActionBarHasItsLayoutAndAnImagePerButton)
{
    HMODULE module = ::GetModuleHandleA(nullptr);
    for (UINT id : {IDR_CAPTIONED_BAR, IDR_LARGE_BAR, IDR_SMALL_BAR}) {
        SCOPED_TRACE(id);
        HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(241));
        ASSERT_NE(found, nullptr);
        auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
        ASSERT_NE(words, nullptr);
        // Four header words and then words[3] items: 10 items need 8 + 20 = 28 bytes. Checked
        // before the loop reads them.
        ASSERT_GE(::SizeofResource(module, found), 8u + 2u * words[3]);
        EXPECT_EQ(words[0], 1);
        int buttons = 0;
        bool zipList = false;
        for (int i = 0; i < words[3]; ++i) {
            // Zero items are separators and have no image.
            buttons += words[4 + i] != 0;
            zipList = zipList || words[4 + i] == ID_VIEW_ZIP_LIST;
        }
        EXPECT_TRUE(zipList);
        auto bitmap = static_cast<HBITMAP>(::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ::GetObjectA(bitmap, sizeof info, &info);
        // The images lie side by side: 5 buttons of width 16 need a bitmap 80 wide.
        EXPECT_EQ(info.bmWidth, words[1] * buttons);
        EXPECT_EQ(info.bmHeight, words[2]);
        ::DeleteObject(bitmap);
    }
}
}
