// What opens inside the main frame: Navigator windows, the hidden archive
// window of an operation started from outside (the current archive
// document), and the archive window a finished job activates; the kinds an
// option names, and when the program may quit.
#include "MainFrameFixture.h"

#include "app/FlashFrame.h"
#include "app/MainFrame.h"
#include "app/ProgramRes.h"
#include "app/QxDocTemplate.h"
#include "app/TrayIcon.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/MultiDocTemplate.h"
#include "views/ZipExplorer.h"
#include "views/ZipNavigator.h"
#include "views/ZipView.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Adds to the main frame fixture the counts and lookups these tests share. A window's effect is
// read from the application's slots and from the active child, not from what is drawn.
class MainFrameWindowsTest : public MainFrameFixture
{
protected:
    CZipNavigator* OpenNavigator(const std::string& path, BOOL reuse = FALSE)
    {
        return theApp.OpenNavigatorView(path.c_str(), nullptr, reuse, nullptr);
    }

    // A free slot is a null pointer, so the slots in use need not lie together.
    int UsedNavigatorSlots() const
    {
        int used = 0;
        for (CZipNavigator* frame : theApp.m_pNavigators)
            used += frame != nullptr ? 1 : 0;
        return used;
    }

    CMDIChildWnd* ActiveChild() const { return theApp.m_pMainFrame->MDIGetActive(); }
};

TEST_F(MainFrameWindowsTest, ANavigatorPerArchiveInsideTheShownMainFrame)
{
    const std::string a = Archive("a.zip");
    CZipNavigator* first = OpenNavigator(a);
    ASSERT_NE(first, nullptr);
    // The fixture makes the main frame without showing it, so it was the opening of the Navigator
    // that brought it up.
    EXPECT_TRUE(theApp.m_pMainFrame->IsWindowVisible());
    EXPECT_EQ(first->GetParentFrame(), theApp.m_pMainFrame);
    EXPECT_EQ(first->LocationPath(), a);

    CZipNavigator* second = OpenNavigator(Archive("b.zip"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(ActiveChild(), second);

    // Asking for an archive that already has a window gives that window back and activates it,
    // even with reuse at FALSE. The slot count therefore stays at 2.
    EXPECT_EQ(OpenNavigator(a), first);
    EXPECT_EQ(ActiveChild(), first);
    EXPECT_EQ(UsedNavigatorSlots(), 2);
    EXPECT_EQ(theApp.m_pActiveNavigator, first);

    theApp.CloseNavigatorWindows();
    EXPECT_EQ(UsedNavigatorSlots(), 0);
    EXPECT_EQ(theApp.m_pActiveNavigator, nullptr);
    // Closing the windows must also release the archives behind them, not just empty the slots.
    EXPECT_EQ(ArchiveDocuments(), 0);
}

TEST_F(MainFrameWindowsTest, TheCurrentArchiveDocumentIsClosedOnlyWhenOpenedForTheOperation)
{
    const std::string hidden = Archive("hidden.zip");
    CZipDoc* doc = theApp.OpenZipDocument(hidden.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, doc);
    // This flag decides what ReleaseZipDocument does: set, the document is closed as well; clear,
    // only the current pointer is dropped.
    EXPECT_TRUE(theApp.m_bOpenedHere);
    POSITION pos = doc->GetFirstViewPosition();
    ASSERT_NE(pos, nullptr);
    EXPECT_FALSE(doc->GetNextView(pos)->GetParentFrame()->IsWindowVisible());
    EXPECT_EQ(g_nHiddenOpen, 0);
    theApp.ReleaseZipDocument();
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
    EXPECT_EQ(theApp.FindZipDocument(hidden.c_str()), nullptr);

    const std::string shown = Archive("shown.zip");
    // The archive has a window before the operation asks for it, so OpenZipDocument finds that
    // document instead of opening one.
    ASSERT_NE(OpenExplorer(shown), nullptr);
    CZipDoc* existing = theApp.OpenZipDocument(shown.c_str());
    EXPECT_EQ(existing, theApp.FindZipDocument(shown.c_str()));
    EXPECT_FALSE(theApp.m_bOpenedHere);
    theApp.ReleaseZipDocument();
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
    // The document must survive the release, because the user's window still shows it.
    EXPECT_EQ(theApp.FindZipDocument(shown.c_str()), existing);
}

TEST_F(MainFrameWindowsTest, AFinishedJobActivatesTheArchiveWindowThatShowsItsArchive)
{
    const std::string first = Archive("first.zip");
    const std::string second = Archive("second.zip");
    // A hidden main frame would hide the archive window: the job's caller
    // is told to hand the archive to the main frame instead.
    ASSERT_FALSE(theApp.m_pMainFrame->IsWindowVisible());
    EXPECT_FALSE(AppServices::OpenZipInProgram(first.c_str()));
    EXPECT_EQ(ArchiveDocuments(), 0);
    // Shows the frame without activating it, which is enough for archive windows to be opened in
    // it.
    theApp.m_pMainFrame->ShowWindow(SW_SHOWNA);

    ASSERT_NE(theApp.m_pZipTemplate->OpenDocumentFile(first.c_str()), nullptr);
    ASSERT_NE(theApp.m_pZipTemplate->OpenDocumentFile(second.c_str()), nullptr);
    // The archive opened last is the active child, so this is the second one's frame, to be
    // recognised again after the first has been activated.
    CMDIChildWnd* secondFrame = ActiveChild();
    ASSERT_NE(secondFrame, nullptr);

    EXPECT_TRUE(theApp.ActivateZipFrame(first.c_str()));
    CMDIChildWnd* firstFrame = ActiveChild();
    EXPECT_NE(firstFrame, secondFrame);
    EXPECT_TRUE(AppServices::OpenZipInProgram(second.c_str()));
    EXPECT_EQ(ActiveChild(), secondFrame);
    // Still two documents: the second archive was brought forward, not opened again.
    EXPECT_EQ(ArchiveDocuments(), 2);

    // Shown only in an Explorer window, which is no archive window of the main frame.
    const std::string outside = Archive("outside.zip");
    ASSERT_NE(OpenExplorer(outside), nullptr);
    EXPECT_FALSE(theApp.ActivateZipFrame(outside.c_str()));
    // The job's archive is then opened in an archive window.
    EXPECT_TRUE(AppServices::OpenZipInProgram(outside.c_str()));
    EXPECT_TRUE(theApp.ActivateZipFrame(outside.c_str()));
    theApp.m_pMainFrame->ShowWindow(SW_HIDE);
}

TEST_F(MainFrameWindowsTest, TheOptionNamesTheWindowAnArchiveOpensIn)
{
    const struct
    {
        int option, kind, explorers, navigators, actionBarStyle;
    } cases[] = {
        {0, 0, 1, 0, 0},  // an Explorer window laid out as the control panel
        {1, 1, 0, 0, -1},
        {2, 2, 1, 0, 3},
        {3, 3, 0, 1, -1},
        {4, 1, 0, 0, -1},
    };
    for (const auto& c : cases) {
        // A new archive for each row, so no row can be answered with a window of an earlier one.
        const std::string path = Archive("kind" + std::to_string(c.option) + ".zip");
        EXPECT_EQ(theApp.OpenZipByKind(path.c_str(), c.option), c.kind) << c.option;
        EXPECT_EQ(UsedExplorerSlots(), c.explorers) << c.option;
        EXPECT_EQ(UsedNavigatorSlots(), c.navigators) << c.option;
        if (c.actionBarStyle != -1 && theApp.m_pExplorers[0] != nullptr) {
            // The style is read from the state the window saves, which tells options 0 and 2
            // apart: both open one Explorer, with style 0 and 3.
            WindowOptionRecord state;
            theApp.m_pExplorers[0]->SaveWindowState(1, state);
            EXPECT_EQ(state.Int(16), c.actionBarStyle) << c.option;
        }
        // Each row counts from zero, so its windows go before the next one starts.
        CloseExplorersQuietly();
        theApp.CloseNavigatorWindows();
    }
}

TEST_F(MainFrameWindowsTest, TheProgramMayQuitOnlyWithNothingLeftOnScreen)
{
    EXPECT_TRUE(theApp.CanQuit());

    CZipExplorer* explorer = OpenExplorer(Archive("alive.zip"));
    ASSERT_NE(explorer, nullptr);
    EXPECT_FALSE(theApp.CanQuit());
    // Empties the slots but leaves the window open. That the program may then quit shows that
    // CanQuit goes by the slots, not by visible windows.
    theApp.ForgetExplorerWindows();
    EXPECT_EQ(UsedExplorerSlots(), 0);
    EXPECT_TRUE(explorer->IsWindowVisible());
    EXPECT_TRUE(theApp.CanQuit());

    theApp.m_pControlPanel = new CFlashFrame;
    ASSERT_TRUE(theApp.m_pControlPanel->Create());
    theApp.ShowWindowKind(kWindowControlPanel, 1);
    EXPECT_FALSE(theApp.CanQuit());
    theApp.ShowWindowKind(kWindowControlPanel, 0);
    EXPECT_TRUE(theApp.CanQuit());

    theApp.ShowWindowKind(kWindowMainFrame, 1);
    EXPECT_FALSE(theApp.CanQuit());
    theApp.ShowWindowKind(kWindowMainFrame, 0);
    EXPECT_TRUE(theApp.CanQuit());
    // The application has forgotten this window, so the test has to destroy it.
    explorer->DestroyWindow();

    // The tray icon keeps the program unless "Close on Exit" is on.
    std::vector<DWORD> calls;
    // Takes the place of the shell's notification call: each message is noted, and success is
    // reported for a deletion or when an icon is given.
    auto previous = CTrayIcon::SetNotifySeam([&calls](DWORD message, NOTIFYICONDATAA& data) {
        calls.push_back(message);
        return data.hIcon != nullptr || message == NIM_DELETE;
    });
    CTrayIcon tray;
    ASSERT_TRUE(tray.Create(theApp.m_pMainFrame, WM_USER + 29));
    theApp.m_pTrayIcon = &tray;
    theApp.ShowWindowKind(kWindowTrayIcon, 1);
    EXPECT_TRUE(theApp.GetWindowKindState(kWindowTrayIcon, nullptr));
    EXPECT_FALSE(theApp.CanQuit());
    theApp.m_bCloseOnExit = TRUE;
    EXPECT_TRUE(theApp.CanQuit());
    theApp.m_bCloseOnExit = FALSE;
    theApp.ShowWindowKind(kWindowTrayIcon, 0);
    EXPECT_FALSE(theApp.GetWindowKindState(kWindowTrayIcon, nullptr));
    EXPECT_TRUE(theApp.CanQuit());
    // One add and one delete in all: switching m_bCloseOnExit changed the answer without touching
    // the icon.
    EXPECT_EQ(calls, (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
    // The tray icon is a local object, so the application must let go of it before the test ends.
    theApp.m_pTrayIcon = nullptr;
    CTrayIcon::SetNotifySeam(previous);
}
}
