// The option table's rows written to and read back from Wine's registry,
// under the program's own key, with the rows' value names and types.
#include "RegistryTestKey.h"

#include "app/base/RegistryTable.h"
#include "app/base/SharedPathBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Gives each test an empty option key and restores the three global window-option records
// afterwards. Rows 500 to 502 read and write those globals, so without the restore one test's
// records would reach the next.
class RegistryTable : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed path makes the expected texts independent of where the test program lies.
        table.SetModulePath("C:\\Program Files\\Vexlo\\qmx32.exe");
        savedRecords[0] = g_ExplorerWindowOptions;
        savedRecords[1] = g_NavigatorWindowOptions;
        savedRecords[2] = g_ControlPanelWindowOptions;
    }
    void TearDown() override
    {
        g_ExplorerWindowOptions = savedRecords[0];
        g_NavigatorWindowOptions = savedRecords[1];
        g_ControlPanelWindowOptions = savedRecords[2];
    }
    static std::string Key(const char* sub) { return std::string(kVexloKey) + "\\" + sub; }

    // Declared before the table, so the key is emptied before the table is built and once more
    // after it is destroyed.
    RegistryTestKey cleanKey;
    CRegistryTable table;
    WindowOptionRecord savedRecords[3];
};

struct RowCase
{
    DWORD id;
    const char* key;
    const char* name;   // nullptr: the key's default value
    DWORD type;
    const char* text;   // expected text of a text row
};

// The ids have gaps, and a gap ends a run: WriteRun(400) covers 400 to 405 and does not reach 414.
// Rows 500 to 502 carry no text because their data is a window-option record.
const RowCase kRows[] = {
    {128, "Path", nullptr, REG_SZ, "C:\\Program Files\\Vexlo\\qmx32.exe"},
    {200, "Options\\Version", nullptr, REG_SZ, "4.0"},
    {202, "Options", "Installed", REG_SZ, "TRUE"},
    {204, "Options", "Check Default", REG_SZ, "TRUE"},
    {206, "Options", "Use Shell Ext", REG_SZ, "TRUE"},
    {210, "Options", "Favs Initialized", REG_SZ, "TRUE"},
    {400, "Options\\Startup", "Environment", REG_SZ, "one"},
    {401, "Options\\Startup\\Tray Tool", "Environment", REG_SZ, "one"},
    {402, "Options\\Startup\\Tray Tool", "Show on Start", REG_SZ, "TRUE"},
    {403, "Options\\Startup\\Tray Tool", "Close on Exit", REG_SZ, "TRUE"},
    {404, "Options", "Show Copyright", REG_SZ, "TRUE"},
    {405, "Options", "Reuse Windows", REG_SZ, "TRUE"},
    {414, "Options\\Startup\\Tip of the Day", "Show on Start", REG_SZ, "TRUE"},
    {415, "Options\\Startup\\Tip of the Day", "Tip to Show", REG_SZ, "0"},
    {416, "Options\\Startup\\Tip of the Day", "Time Stamp", REG_SZ, "0"},
    {500, "Options\\Explorer", "Window Options", REG_BINARY, nullptr},
    {501, "Options\\Navigator", "Window Options", REG_BINARY, nullptr},
    {502, "Options\\ControlPanel", "Window Options", REG_BINARY, nullptr},
    {600, "Browser", "Enabled", REG_SZ, "TRUE"},
    {601, "Browser", "Open", REG_SZ, "TRUE"},
    {602, "Browser", "Open Folder", REG_SZ, "FALSE"},
    {603, "Browser", "Move", REG_SZ, "TRUE"},
    {604, "Browser", "Download Folder", REG_SZ, "c:\\My Zip Files\\download"},
    {605, "Browser", "Environment", REG_SZ, "one"},
};
}

TEST_F(RegistryTable, EveryRowIsWrittenWithItsNameTypeAndDefault)
{
    // In the order of ids 500 to 502, so that id - 500 is the index: row 501 is compared with the
    // Navigator record.
    const WindowOptionRecord* records[] = {&g_ExplorerWindowOptions, &g_NavigatorWindowOptions,
                                           &g_ControlPanelWindowOptions};
    for (const RowCase& row : kRows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(table.WriteEntry(row.id), ERROR_SUCCESS);
        // Read directly and not through the table, so a mistake made alike in writing and reading
        // cannot cancel itself out.
        RawValue raw = ReadRaw(HKEY_CURRENT_USER, Key(row.key), row.name);
        ASSERT_TRUE(raw.found);
        EXPECT_EQ(raw.type, row.type);
        if (row.type == REG_SZ) {
            // The stored NUL is part of the comparison: "4.0" has to take four bytes.
            EXPECT_EQ(raw.Text(), std::string(row.text) + '\0');
        } else {
            ASSERT_EQ(raw.bytes.size(), 670u);
            EXPECT_TRUE(std::equal(raw.bytes.begin(), raw.bytes.end(), records[row.id - 500]->Data()));
        }
    }
}

TEST_F(RegistryTable, TextRowsReadBack)
{
    table.WriteRun(400);
    // Starts at a number that is not expected, so the 0 below must come from the read.
    int environment = 7;
    EXPECT_TRUE(table.ReadInt(400, environment));
    EXPECT_EQ(environment, 0) << "\"one\" reads as 0";
    // The run above did not touch the Browser key, so WriteInt has to create it.
    EXPECT_EQ(table.WriteInt(605, 3), ERROR_SUCCESS);
    EXPECT_TRUE(table.ReadInt(605, environment));
    EXPECT_EQ(environment, 3);

    struct BoolCase
    {
        const char* text;
        BYTE value;
    };
    const BoolCase bools[] = {{"false", 0}, {"False", 0}, {"FALSE", 0}, {"TRUE", 1}, {"yes", 1}, {"1", 1}};
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(table.WriteEntry(402, c.text), ERROR_SUCCESS);
        // 9 is neither of the two results, so a read that leaves the variable alone is noticed.
        BYTE value = 9;
        EXPECT_TRUE(table.ReadBool(402, value));
        EXPECT_EQ(value, c.value);
    }

    char folder[260] = "stale";
    EXPECT_EQ(table.WriteEntry(604, "D:\\Downloads"), ERROR_SUCCESS);
    EXPECT_TRUE(table.QueryValue(604, folder));
    EXPECT_STREQ(folder, "D:\\Downloads");
}

TEST_F(RegistryTable, WriteBoolModes)
{
    struct Case
    {
        DWORD id;
        int mode;
        const char* written;
    };
    // Mode 0 writes FALSE, 1 writes TRUE and 2 writes the row's own default, which is FALSE for
    // 602 and TRUE for 600. A mode outside these, here 5, stores an empty text and still reports
    // success.
    const Case cases[] = {{602, 0, "FALSE"}, {602, 1, "TRUE"}, {602, 2, "FALSE"}, {600, 2, "TRUE"}, {600, 5, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(table.WriteBool(c.id, c.mode), ERROR_SUCCESS);
        const char* name = c.id == 602 ? "Open Folder" : "Enabled";
        EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, Key("Browser"), name).Text(), std::string(c.written) + '\0');
    }
}

TEST_F(RegistryTable, MissingValuesAndUnknownIds)
{
    int number = 42;
    EXPECT_FALSE(table.ReadInt(400, number));
    EXPECT_EQ(number, 42) << "a missing value keeps the number in memory";
    // Unlike ReadInt, ReadBool overwrites the caller's variable on failure. Only the returned
    // value tells a missing entry from a stored FALSE.
    BYTE flag = 1;
    EXPECT_FALSE(table.ReadBool(402, flag));
    EXPECT_EQ(flag, 0);
    char folder[260] = "stale";
    EXPECT_FALSE(table.QueryValue(604, folder)) << "the key does not open";
    EXPECT_STREQ(folder, "");
    // Creates the Browser key through another of its values, so that the key exists while Download
    // Folder does not.
    table.WriteEntry(600);
    // For this row the result says whether the key opened, not whether the value was there. A
    // caller has to look at the text, which is emptied in both cases.
    EXPECT_TRUE(table.QueryValue(604, folder)) << "the key opens, the value is missing";
    EXPECT_STREQ(folder, "");

    // Ids without a row change nothing and fail.
    EXPECT_NE(table.WriteEntry(406), ERROR_SUCCESS);
    EXPECT_NE(table.WriteInt(998, 1), ERROR_SUCCESS);
    EXPECT_FALSE(table.ReadInt(406, number));
    EXPECT_FALSE(table.QueryValue(0xFFFFFFFF));
    EXPECT_EQ(table.MakeTypeValueName(998), nullptr);
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, Key("Options"), "Installed").found);
}

TEST_F(RegistryTable, ReadsAreBoundedAndTerminated)
{
    // A text without its NUL reads as the text; one longer than 260 bytes is refused.
    const char unterminated[] = {'1', '2'};
    // The size leaves out a NUL, so exactly two bytes are stored and the reader has to end the
    // text itself.
    WriteRaw(Key("Options\\Startup"), "Environment", REG_SZ, unterminated, sizeof unterminated);
    int number = 0;
    EXPECT_TRUE(table.ReadInt(400, number));
    EXPECT_EQ(number, 12);

    // With its NUL this takes 301 bytes. QueryValue still returns true because the key opens, and
    // the buffer is emptied so that no stale folder remains.
    WriteRawText(Key("Browser"), "Download Folder", std::string(300, 'x'));
    char folder[260] = "stale";
    EXPECT_TRUE(table.QueryValue(604, folder));
    EXPECT_STREQ(folder, "");
    // A small buffer receives a cut, terminated text.
    WriteRawText(Key("Browser"), "Download Folder", "C:\\Downloads");
    // Six bytes hold five characters and the NUL, which leaves "C:\Do" of the stored path.
    char small[6] = "xxxxx";
    table.QueryValue(604, small, sizeof small);
    EXPECT_STREQ(small, "C:\\Do");
}

TEST_F(RegistryTable, WindowOptionRecordsRoundTripAndOtherLengthsAreRefused)
{
    table.WriteRun(500);
    for (const char* key : {"Options\\Explorer", "Options\\Navigator", "Options\\ControlPanel"})
        EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, Key(key), "Window Options").bytes.size(), 670u) << key;

    // Changed in the registry, read back into the program's records.
    WindowOptionRecord changed = WindowOptionRecord::ExplorerDefaults();
    changed.SetInt(16, 1);
    changed.SetPath("d:\\work");
    WriteRaw(Key("Options\\Explorer"), "Window Options", REG_BINARY, changed.Data(), 670);
    // Blanked first, so the equality below can only come from what QueryRun read.
    g_ExplorerWindowOptions = WindowOptionRecord();
    table.QueryRun(500);
    EXPECT_EQ(g_ExplorerWindowOptions, changed);

    struct Case
    {
        const char* what;
        DWORD type;
        DWORD size;
    };
    // Each case is wrong in one way: a byte too few, a byte too many, or the right length under
    // the wrong type.
    const Case refused[] = {{"669 bytes", REG_BINARY, 669}, {"671 bytes", REG_BINARY, 671}, {"a text", REG_SZ, 670}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes(c.size, 0x5A);
        WriteRaw(Key("Options\\Navigator"), "Window Options", c.type, bytes.data(), c.size);
        g_NavigatorWindowOptions = WindowOptionRecord::NavigatorDefaults();
        // True again means only that the key opened; the refused data must leave the record in
        // memory as it was.
        EXPECT_TRUE(table.QueryValue(501));
        EXPECT_EQ(g_NavigatorWindowOptions, WindowOptionRecord::NavigatorDefaults());
    }
}

TEST_F(RegistryTable, RunsStopAtTheFirstIdWithoutARow)
{
    // 406 has no row, so the run ends after 405, and the rows from 414 on need a run of their own.
    table.WriteRun(400);
    EXPECT_TRUE(ReadRaw(HKEY_CURRENT_USER, Key("Options"), "Reuse Windows").found) << "405";
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, Key("Options\\Startup\\Tip of the Day"), "Show on Start").found)
        << "414 is not in the run";
    EXPECT_TRUE(ReadRaw(HKEY_CURRENT_USER, Key("Options"), "Show Copyright").found) << "404";
}

TEST_F(RegistryTable, DeleteValueAlwaysReportsFalse)
{
    table.WriteEntry(204);
    // The value is removed although the result is false. The later calls, with nothing left to
    // remove, return the same, so the result cannot tell these cases apart.
    EXPECT_FALSE(table.DeleteValue(204));
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, Key("Options"), "Check Default").found);
    EXPECT_FALSE(table.DeleteValue(204)) << "a missing value is no error";
    RegistryTestKey::Clear();
    EXPECT_FALSE(table.DeleteValue(204)) << "nor a missing key";
}

TEST_F(RegistryTable, TypeValueNamesFromTheKey)
{
    // Row 202's key holds TYPE1 and TYPE3; its default text is "TRUE".
    WriteRawText(Key("Options"), "TYPE1", "a");
    WriteRawText(Key("Options"), "TYPE3", "b");
    // The highest number in use is 3, so the next name is TYPE4.
    EXPECT_STREQ(table.MakeTypeValueName(202), "TYPE4");
    // The name is left in the shared buffer too, so a call replaces whatever that buffer held
    // before.
    EXPECT_STREQ(g_szSharedPath, "TYPE4");
    // Differs from the default "TRUE" only in case, so the existing TYPE3 is reused.
    WriteRawText(Key("Options"), "TYPE3", "true");
    EXPECT_STREQ(table.MakeTypeValueName(202), "TYPE3");
    RegistryTestKey::Clear();
    EXPECT_STREQ(table.MakeTypeValueName(202), "TYPE1") << "the key does not open";
}
