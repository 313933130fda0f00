// "Open Views" and the RunOnce value: what a log-off leaves for the next
// start, what the start makes of it, and when it is deleted.
#include "RegistryFixture.h"

#include "app/FlashFrame.h"
#include "app/RestartState.h"
#include "support/ScriptedPrompts.h"
#include "views/ZipExplorer.h"

#include "RegistryTestKey.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using RestartStateTest = RegistryFixture;

// True only if the key can be opened for reading; the handle is closed at once, so it does not
// stand in the way of a later deletion.
bool KeyExists(const char* key)
{
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(handle);
    return true;
}

// A set, so tests compare which archives are shown without depending on their slots. Two windows
// on the same archive would count as one.
std::set<std::string> ShownArchives()
{
    std::set<std::string> shown;
    for (CZipExplorer* frame : theApp.m_pExplorers)
        if (frame != nullptr)
            shown.insert(frame->LocationPath());
    return shown;
}

WindowOptionRecord ViewRecord(const std::string& path)
{
    WindowOptionRecord record = WindowOptionRecord::ExplorerDefaults();
    record.SetPath(path.c_str());
    return record;
}

// The defaults write a valid value. Tests pass another type or a smaller size to spoil exactly one
// property while the record's bytes stay good.
void WriteView(int slot, const WindowOptionRecord& record, DWORD type = REG_BINARY,
               DWORD size = static_cast<DWORD>(WindowOptionRecord::kSize))
{
    WriteRaw(kOpenViewsKey, ViewValueName(slot).c_str(), type, record.Data(), size);
}

// The three windows take slots 0, 1 and 2, and closing the middle one leaves the gap that saving
// and restoring must both get past.
TEST_F(RestartStateTest, ViewsAroundAGapAreSavedAndAllComeBack)
{
    const std::string a = Archive("a.zip");
    const std::string c = Archive("c.zip");
    ASSERT_NE(OpenExplorer(a), nullptr);
    CZipExplorer* b = OpenExplorer(Archive("b.zip"));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(OpenExplorer(c), nullptr);
    b->DestroyWindow();
    // Left by an earlier session for a slot that is now empty.
    WriteView(5, ViewRecord(a));

    theApp.SaveExplorerViews();
    // Value names follow the slots, so the third window stays ViewID2 and is not moved up to 1.
    // The stale ViewID5 is gone as well: saving also removes values of empty slots.
    EXPECT_TRUE(ReadRaw(HKEY_CURRENT_USER, kOpenViewsKey, "ViewID0").found);
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kOpenViewsKey, "ViewID1").found);
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kOpenViewsKey, "ViewID5").found);
    const RawValue saved = ReadRaw(HKEY_CURRENT_USER, kOpenViewsKey, "ViewID2");
    ASSERT_TRUE(saved.found);
    EXPECT_EQ(saved.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_TRUE(IsUsableViewValue(saved.type, saved.bytes.data(), saved.bytes.size()));

    // The ordinary closing hook could delete the saved views with the last window, leaving nothing
    // to restore.
    CloseExplorersQuietly();
    theApp.RestoreExplorerViews();
    EXPECT_EQ(UsedExplorerSlots(), 2);
    EXPECT_EQ(ShownArchives(), (std::set<std::string>{a, c}));
    EXPECT_EQ(ShownArchive(theApp.m_pExplorers[0]), a);
}

TEST_F(RestartStateTest, ValuesThatAreNoWindowRecordAreSkipped)
{
    const std::string first = Archive("first.zip");
    const std::string last = Archive("last.zip");
    WriteView(0, ViewRecord(first));
    // All the spoiled values name this archive, so one accepted by mistake would show up as a
    // third entry in the set.
    WindowOptionRecord other = ViewRecord(Archive("other.zip"));
    WriteView(1, other, REG_SZ);
    WriteView(2, other, REG_BINARY, static_cast<DWORD>(WindowOptionRecord::kSize - 1));
    WindowOptionRecord oldVersion = other;
    oldVersion.SetInt(0, 1);
    WriteView(3, oldVersion);
    WindowOptionRecord badSize = other;
    badSize.SetInt(4, 600);
    WriteView(4, badSize);
    // A whole valid record followed by four more bytes: the size must match exactly, not merely be
    // large enough.
    std::vector<uint8_t> longer(WindowOptionRecord::kSize + 4, 0);
    std::copy(other.Data(), other.Data() + WindowOptionRecord::kSize, longer.begin());
    WriteRaw(kOpenViewsKey, "ViewID5", REG_BINARY, longer.data(), static_cast<DWORD>(longer.size()));
    // The last value lies behind five bad ones and the absent 6 to 28, so neither a bad value nor
    // a missing one may end the scan.
    WriteView(29, ViewRecord(last));

    theApp.RestoreExplorerViews();
    EXPECT_EQ(ShownArchives(), (std::set<std::string>{first, last}));
}

TEST_F(RestartStateTest, TheRunOnceValueStartsTheProgramQuietly)
{
    // The RunOnce command is built from this path. It is emptied again at the end because theApp
    // is shared with the following tests.
    lstrcpynA(theApp.m_Registry.m_szQuotedProgramLoc, "\"C:\\Program Files\\Vexlo\\qmx32.exe\"", MAX_PATH);
    ASSERT_NE(OpenExplorer(Archive("kept.zip")), nullptr);

    theApp.WriteRestartState();
    const RawValue command = ReadRaw(HKEY_CURRENT_USER, kRunOnceKey, kRunOnceValue);
    ASSERT_TRUE(command.found);
    EXPECT_EQ(command.type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(reinterpret_cast<const char*>(command.bytes.data()), "\"C:\\Program Files\\Vexlo\\qmx32.exe\" /s");
    // WriteRestartState saves the open windows as well as the command; DeleteRestartState below
    // removes both.
    EXPECT_TRUE(ReadRaw(HKEY_CURRENT_USER, kOpenViewsKey, "ViewID0").found);

    theApp.DeleteRestartState();
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRunOnceKey, kRunOnceValue).found);
    EXPECT_FALSE(KeyExists(kOpenViewsKey));
    theApp.m_Registry.m_szQuotedProgramLoc[0] = 0;
}

TEST_F(RestartStateTest, ClosingTheLastWindowDeletesTheStateUnlessAnotherWindowKeepsTheProgram)
{
    lstrcpynA(theApp.m_Registry.m_szQuotedProgramLoc, "\"C:\\qmx32.exe\"", MAX_PATH);
    CZipExplorer* first = OpenExplorer(Archive("first.zip"));
    CZipExplorer* second = OpenExplorer(Archive("second.zip"));
    ASSERT_TRUE(first && second);
    theApp.WriteRestartState();

    // A second Explorer window is still open, so the state must stay.
    first->DestroyWindow();
    EXPECT_TRUE(KeyExists(kOpenViewsKey));

    // A visible control panel keeps the program running, so closing the last Explorer window does
    // not delete the state yet.
    theApp.m_pControlPanel = new CFlashFrame;
    ASSERT_TRUE(theApp.m_pControlPanel->Create());
    theApp.m_pControlPanel->ShowWindow(SW_SHOW);
    second->DestroyWindow();
    EXPECT_TRUE(KeyExists(kOpenViewsKey));
    EXPECT_TRUE(ReadRaw(HKEY_CURRENT_USER, kRunOnceKey, kRunOnceValue).found);

    // Once hidden, the panel no longer counts. A new window is opened because the deletion is
    // decided when an Explorer window closes.
    theApp.m_pControlPanel->ShowWindow(SW_HIDE);
    CZipExplorer* last = OpenExplorer(Archive("last.zip"));
    ASSERT_NE(last, nullptr);
    last->DestroyWindow();
    EXPECT_FALSE(KeyExists(kOpenViewsKey));
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, kRunOnceKey, kRunOnceValue).found);
    theApp.m_Registry.m_szQuotedProgramLoc[0] = 0;
}

// No other window is left when this one closes, which in the test above deleted the state. After
// OnEndSession(TRUE) it must survive, since the next start reads it.
TEST_F(RestartStateTest, TheStateAnEndedSessionWroteOutlivesItsWindowsClosing)
{
    lstrcpynA(theApp.m_Registry.m_szQuotedProgramLoc, "\"C:\\qmx32.exe\"", MAX_PATH);
    CZipExplorer* only = OpenExplorer(Archive("only.zip"));
    ASSERT_NE(only, nullptr);
    theApp.OnEndSession(TRUE);
    only->DestroyWindow();
    EXPECT_TRUE(KeyExists(kOpenViewsKey));
    EXPECT_TRUE(ReadRaw(HKEY_CURRENT_USER, kRunOnceKey, kRunOnceValue).found);
    // These flags would otherwise carry the ended session over into later tests through the shared
    // theApp.
    theApp.m_bExitForced = FALSE;
    theApp.m_bTrayGone = FALSE;
    theApp.m_Registry.m_szQuotedProgramLoc[0] = 0;
}

TEST_F(RestartStateTest, AWindowThatCouldNotOpenLeavesTheRestoreGoing)
{
    m_folder.WriteFile("broken.zip", "no archive here");
    const std::string good = Archive("good.zip");
    // The broken archive has the lower value number, so its failure comes before the good one is
    // reached.
    WriteView(0, ViewRecord(m_folder / "broken.zip"));
    WriteView(1, ViewRecord(good));

    // Answers a message about the broken archive with OK, so that the restore does not wait for a
    // user.
    ScriptedPrompts prompts(IDOK);
    theApp.RestoreExplorerViews();
    EXPECT_EQ(ShownArchives(), (std::set<std::string>{good}));
}
}
