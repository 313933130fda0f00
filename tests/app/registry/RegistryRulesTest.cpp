// The plain rules of the registry: the environment kinds, the slot scan,
// the "Open Views" values, the RunOnce command, and how a folder is named
// to Windows' Explorer.
#include "app/RestartState.h"
#include "app/ShellFolderWindow.h"
#include "app/VexloApp.h"
#include "app/WindowSlots.h"
#include "app/base/WindowOptionRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Only 4 is rewritten, to 1. Other values, even 5 and -1, come back as they are.
TEST(RegistryRules, EnvironmentKindFourMeansNothing)
{
    const struct
    {
        int value, normalised;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 5}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseEnvironmentKind(c.value), c.normalised) << c.value;
}

// One pass gives both answers: the match at 4 is found beyond two gaps, and the free slot is the
// first gap, 1 and not 3. Either answer is -1 when there is none.
TEST(RegistryRules, TheScanLooksPastGaps)
{
    int a = 0, b = 0, c = 0;
    std::array<int*, 5> slots = {&a, nullptr, &b, nullptr, &c};
    const SlotScan scan = ScanSlots(slots, [&](int* p) { return p == &c; });
    EXPECT_EQ(scan.match, 4);
    EXPECT_EQ(scan.free, 1);

    const std::array<int*, 2> full = {&a, &b};
    const SlotScan none = ScanSlots(full, [](int*) { return false; });
    EXPECT_EQ(none.match, -1);
    EXPECT_EQ(none.free, -1);

    EXPECT_EQ(SlotOf(slots, &b), 2);
    // Looking for null gives -1, not the index of the first empty slot, so a missing window is
    // never taken for a registered one.
    EXPECT_EQ(SlotOf(slots, static_cast<int*>(nullptr)), -1);
}

TEST(RegistryRules, OnlyWholeWindowRecordsOfVersionTwoAreUsable)
{
    // Each bad case departs from this record in one respect, except the all-zero one, so a refusal
    // points at the check that made it.
    const WindowOptionRecord good = WindowOptionRecord::ExplorerDefaults();
    WindowOptionRecord version1 = good;
    version1.SetInt(0, 1);
    WindowOptionRecord size600 = good;
    size600.SetInt(4, 600);
    WindowOptionRecord zero;
    const struct
    {
        const char* what;
        DWORD type;
        const WindowOptionRecord* record;
        size_t size;
        bool usable;
    } cases[] = {
        {"whole record", REG_BINARY, &good, 670, true},
        {"text value", REG_SZ, &good, 670, false},
        {"number", REG_DWORD, &good, 670, false},
        {"one byte short", REG_BINARY, &good, 669, false},
        {"empty", REG_BINARY, &good, 0, false},
        {"version 1", REG_BINARY, &version1, 670, false},
        {"size field 600", REG_BINARY, &size600, 670, false},
        {"all zero", REG_BINARY, &zero, 670, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUsableViewValue(c.type, c.record->Data(), c.size), c.usable) << c.what;
    // Type and size are right here; the missing data alone must be refused.
    EXPECT_FALSE(IsUsableViewValue(REG_BINARY, nullptr, 670));
}

TEST(RegistryRules, ValueNamesAndTheRunOnceCommand)
{
    EXPECT_EQ(ViewValueName(0), "ViewID0");
    EXPECT_EQ(ViewValueName(29), "ViewID29");
    // The path arrives already quoted and only gains the switch. Without a path the command is
    // empty, not a lone " /s".
    EXPECT_EQ(RunOnceCommand("\"C:\\Program Files\\Vexlo\\qmx32.exe\""), "\"C:\\Program Files\\Vexlo\\qmx32.exe\" /s");
    EXPECT_EQ(RunOnceCommand(""), "");
    EXPECT_EQ(RunOnceCommand(nullptr), "");
}

TEST(RegistryRules, AFolderIsOneQuotedArgument)
{
    const struct
    {
        const char* folder;
        const char* argument;
    } cases[] = {
        {"C:\\Data", "\"C:\\Data\""},
        {"C:\\My Files", "\"C:\\My Files\""},
        {"C:\\", "\"C:\\\\\""},
        {"C:\\a\\\\", "\"C:\\a\\\\\\\\\""},
        {"C:\\%TEMP%", "\"C:\\%TEMP%\""},
        {"odd\"name", "\"odd\\\"name\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteArgument(c.folder), c.argument) << c.folder;
}

TEST(RegistryRules, AShellWindowIsKnownByThePathOrTheLastName)
{
    const struct
    {
        const char* title;
        const char* folder;
        bool names;
    } cases[] = {
        {"C:\\Data\\Reports", "C:\\Data\\Reports", true},
        {"c:\\data\\reports", "C:\\Data\\Reports", true},
        {"Reports", "C:\\Data\\Reports", true},
        {"REPORTS", "C:\\Data\\Reports\\", true},
        {"C:\\Data\\Reports", "C:\\Data\\Reports\\", true},
        {"Data", "C:\\Data\\Reports", false},
        {"Reports - Notepad", "C:\\Data\\Reports", false},
        {"", "C:\\Data", false},
        {"C:", "C:\\", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleNamesFolder(c.title, c.folder), c.names) << c.title << " / " << c.folder;
}
}
