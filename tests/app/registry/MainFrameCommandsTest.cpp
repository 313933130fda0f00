// The main frame's own work: its bars and their switches, the commands of
// its menu, the drop-menu commands over real files, activation, the
// catalogue file message from another thread, and the DDE thread's second
// instance that a close or a log-off leaves alone.
#include "MainFrameFixture.h"

#include "app/CatalogueFileIndex.h"
#include "app/DdeLink.h"
#include "app/DockingFrame.h"
#include "app/MainFrameHooks.h"
#include "app/MainFrameRes.h"
#include "app/base/AppDialog.h"
#include "app/base/AppServices.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/Operation.h"
#include "engine/job/ZipObject.h"
#include "framework/CmdUI.h"
#include "framework/FrameworkMessages.h"
#include "framework/MDIChildWnd.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/DropActions.h"
#include "operations/DropTarget.h"
#include "operations/Dragger.h"
#include "operations/UnZipRunner.h"
#include "support/ScriptedPrompts.h"
#include "views/CommonView.h"
#include "views/ViewCommands.h"
#include "views/ZipNavigator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Written by Python's zipfile: hello.txt deflated (20 lines), sub/plain.bin
// stored (the bytes 0 to 63).
const char kReferenceZip[] =
    "\x50\x4b\x03\x04\x14\x00\x00\x00\x08\x00\x00\x60\xa1\x58\x37\x6b\xb1\x6c\x28\x00\x00\x00\x6c\x02"
    "\x00\x00\x09\x00\x00\x00\x68\x65\x6c\x6c\x6f\x2e\x74\x78\x74\xf3\x48\xcd\xc9\xc9\x57\x48\x2b\xca"
    "\xcf\x55\x28\xc9\x48\x55\x28\x4a\x4d\x4b\x2d\x4a\xcd\x4b\x4e\x55\xa8\xca\x2c\xd0\xe3\xe5\xf2\x18"
    "\x95\x1e\x95\xa6\x96\x34\x00\x50\x4b\x03\x04\x14\x00\x00\x00\x00\x00\x00\x60\xa1\x58\x8c\xce\x0e"
    "\x10\x40\x00\x00\x00\x40\x00\x00\x00\x0d\x00\x00\x00\x73\x75\x62\x2f\x70\x6c\x61\x69\x6e\x2e\x62"
    "\x69\x6e\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15"
    "\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2a\x2b\x2c\x2d"
    "\x2e\x2f\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3a\x3b\x3c\x3d\x3e\x3f\x50\x4b\x01\x02\x14\x03"
    "\x14\x00\x00\x00\x08\x00\x00\x60\xa1\x58\x37\x6b\xb1\x6c\x28\x00\x00\x00\x6c\x02\x00\x00\x09\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x00\x00\x00\x00\x68\x65\x6c\x6c\x6f\x2e\x74\x78"
    "\x74\x50\x4b\x01\x02\x14\x03\x14\x00\x00\x00\x00\x00\x00\x60\xa1\x58\x8c\xce\x0e\x10\x40\x00\x00"
    "\x00\x40\x00\x00\x00\x0d\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x4f\x00\x00\x00\x73"
    "\x75\x62\x2f\x70\x6c\x61\x69\x6e\x2e\x62\x69\x6e\x50\x4b\x05\x06\x00\x00\x00\x00\x02\x00\x02\x00"
    "\x72\x00\x00\x00\xba\x00\x00\x00\x00\x00";

// Reads in binary mode, so CR LF pairs and zero bytes arrive as they are on disk. A file that
// can't be opened gives the same empty string as an empty one, so a comparison with non-empty text
// also proves that the file is there.
std::string ReadWhole(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        // The last block is usually short, so just the n bytes read are appended: 5000 bytes come
        // as 4096 and then 904. A count of zero ends the loop, at the end of the file and on a
        // read error alike.
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// Asks for the attributes without opening the file, so a folder of that name counts as existing
// too.
bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The state a command's update handler gives.
class ProbeUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        enabled = on;
        CCmdUI::Enable(on);
    }
    void SetCheck(int value) override { check = value; }

    // -1 means that no handler called Enable. It fails EXPECT_FALSE, so a test for a disabled
    // command needs a handler that really said no, but it passes EXPECT_TRUE like any other
    // non-zero value.
    BOOL enabled = -1;
    // -1 means that SetCheck was not called, which keeps a command that never sets a check apart
    // from one that clears it with 0.
    int check = -1;
};

// A view of the documents' hints.
class HintView : public CView
{
public:
    void OnDraw(CDC*) override {}
    // Hints are kept in the order they come, so comparing the whole vector checks their number as
    // well as their values.
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    std::vector<LPARAM> hints;
};

// A list with a chosen selection that records the commands it gets. The
// window deletes the view; the record lives with the test.
class DeleteView : public CCommonView
{
public:
    // Keeps a reference to the caller's vector, which must therefore outlive the window. The tests
    // declare the vector first and destroy the windows before they return.
    DeleteView(int selected, std::vector<UINT>& commands) : m_selected(selected), m_commands(commands) {}
    int GetSelectedCount() override { return m_selected; }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // A non-null info is the framework asking whether a handler exists, and the update code is
        // no command either. Both go on to the base class, so the record holds only commands that
        // were really to run. TRUE then ends the routing here.
        if (code != CN_COMMAND || info != nullptr || (id != ID_VIEW_DELETE && id != ID_VIEW_CLEAR))
            return CCommonView::OnCmdMsg(id, code, extra, info);
        m_commands.push_back(id);
        return TRUE;
    }

private:
    int m_selected;
    std::vector<UINT>& m_commands;
};

// Empties the thread's queue without waiting, so what a handler posted has arrived when this
// returns. PeekMessage also lets in messages sent from other threads, on which the cross-thread
// test relies. A WM_QUIT is taken like the rest and doesn't end the loop.
void PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

class MainFrameCommandsTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        m_frame = theApp.m_pMainFrame;
        // Each test starts with no hooks at all, and those found here are kept for TearDown. A
        // test installs just the ones it needs and need not take them out again.
        m_savedHooks = SetMainFrameHooks({});
        m_catalogue.AddView(&m_hints);
    }

    void TearDown() override
    {
        // The catalogue was given the address of a member of this test object, so the view is
        // taken out before the base class starts to tear things down.
        m_catalogue.RemoveView(&m_hints);
        SetMainFrameHooks(m_savedHooks);
        // Tests change these globals, and a failed ASSERT leaves a test early. They are reset here
        // because TearDown runs even then, so nothing leaks into the next test.
        g_bDdeConversation = 0;
        g_bSkipActivation = 0;
        g_pActiveTopFrame = nullptr;
        MainFrameFixture::TearDown();
    }

    // Asks the frame for a command's state as an opening menu would, but with no menu: the probe
    // travels as the extra argument and the handler writes into it. The handler is found by the
    // frame's normal routing, active view included.
    ProbeUI Update(UINT id)
    {
        ProbeUI ui;
        ui.m_nID = id;
        m_frame->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    // Sent, not posted, so the handler has finished on return. Whatever the handler itself posts
    // still needs PumpMessages.
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id); }
    // The frame's own handlers, without the route through its active view
    // (whose list handles Delete itself when it is the active view).
    ProbeUI OwnUpdate(UINT id)
    {
        ProbeUI ui;
        ui.m_nID = id;
        // Naming the base class switches off virtual dispatch, so the frame's routing override is
        // not entered and the frame's own message map alone is searched.
        m_frame->CCmdTarget::OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    void OwnCommand(UINT id) { m_frame->CCmdTarget::OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    // The MDI client's rectangle in the frame's client coordinates.
    CRect ClientPane() const
    {
        // Both edges tell about the bars: a top of 0 means that no bar lies above the pane, and
        // the bottom moves down when the status bar goes.
        CRect rect;
        ::GetWindowRect(m_frame->m_hWndMDIClient, &rect);
        m_frame->ScreenToClient(&rect);
        return rect;
    }

    // Gives nullptr when the window can't be made, for the caller to assert on. The default id is
    // that of the pane a frame fills with its view; a second list in another frame passes its own
    // id.
    DeleteView* MakeView(CWnd* parent, int selected, std::vector<UINT>& commands, UINT id = AFX_IDW_PANE_FIRST)
    {
        auto* view = new DeleteView(selected, commands);
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), parent, id, nullptr))
            return nullptr;
        return view;
    }

    CMainFrame* m_frame = nullptr;
    // Collects from SetUp on, so a test clears it just before the step whose hints it wants to
    // count.
    HintView m_hints;
    MainFrameHooks m_savedHooks;
};

TEST_F(MainFrameCommandsTest, TheCaptionedBarShowsFirstWithViewZipListCheckedOnEveryBar)
{
    EXPECT_EQ(m_frame->m_pActionBar, &m_frame->m_wndCaptionedBar);
    EXPECT_TRUE(m_frame->m_wndCaptionedBar.IsVisible());
    EXPECT_FALSE(m_frame->m_wndLargeBar.IsVisible());
    EXPECT_FALSE(m_frame->m_wndSmallBar.IsVisible());
    EXPECT_TRUE(m_frame->m_wndStatusBar.IsVisible());
    EXPECT_EQ(m_frame->m_wndStatusBar.GetCount(), 1);
    // The hidden bars are checked as well, since a switch shows one of them as it stands.
    for (CDragTool* bar : {&m_frame->m_wndCaptionedBar, &m_frame->m_wndLargeBar, &m_frame->m_wndSmallBar}) {
        const int button = bar->CommandToIndex(ID_VIEW_ZIP_LIST);
        // An index below zero means that the bar lacks the button, so this must hold before the
        // index is used to ask for a style.
        ASSERT_GE(button, 0);
        // Masking with both bits and comparing with both demands both: a check box that isn't
        // checked leaves one bit and fails.
        EXPECT_EQ(bar->GetButtonStyle(button) & (TBBS_CHECKBOX | TBBS_CHECKED), TBBS_CHECKBOX | TBBS_CHECKED);
    }
    EXPECT_EQ(m_frame->m_wndCaptionedBar.GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), 0u);
    for (CDragTool* bar : {&m_frame->m_wndLargeBar, &m_frame->m_wndSmallBar})
        EXPECT_EQ(bar->GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY), CBRS_TOOLTIPS | CBRS_FLYBY);

    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    CRect frame;
    m_frame->GetWindowRect(&frame);
    // The frame lies 10 pixels inside the desktop on each side, so its width and height are 20
    // less: on a desktop of 1024 by 768 it is 1004 by 748.
    EXPECT_EQ(frame.left, desktop.left + 10);
    EXPECT_EQ(frame.top, desktop.top + 10);
    EXPECT_EQ(frame.Width(), desktop.Width() - 20);
    EXPECT_EQ(frame.Height(), desktop.Height() - 20);
}

TEST_F(MainFrameCommandsTest, TheBarSwitchesAndTogglesReLayTheFrame)
{
    // Lays the frame out once before measuring, so that the first rectangle is comparable with
    // those taken after each switch.
    m_frame->RecalcLayout();
    const CRect captioned = ClientPane();
    EXPECT_EQ(Update(ID_CAPTIONED_BAR).check, 1);

    Command(ID_SMALL_BAR);
    EXPECT_EQ(m_frame->m_pActionBar, &m_frame->m_wndSmallBar);
    EXPECT_TRUE(m_frame->m_wndSmallBar.IsVisible());
    EXPECT_FALSE(m_frame->m_wndCaptionedBar.IsVisible());
    EXPECT_EQ(Update(ID_SMALL_BAR).check, 1);
    EXPECT_EQ(Update(ID_CAPTIONED_BAR).check, 0);
    const CRect small = ClientPane();
    // The height of a bar shows as the top of the pane below it. The tests here and after the next
    // switch fix the order small, large, captioned without naming any pixel height.
    EXPECT_LT(small.top, captioned.top);

    Command(ID_LARGE_BAR);
    const CRect large = ClientPane();
    EXPECT_GT(large.top, small.top);
    EXPECT_LT(large.top, captioned.top);

    EXPECT_EQ(Update(ID_TOGGLE_ACTION_BAR).check, 1);
    Command(ID_TOGGLE_ACTION_BAR);
    EXPECT_FALSE(m_frame->m_wndLargeBar.IsVisible());
    EXPECT_EQ(Update(ID_TOGGLE_ACTION_BAR).check, 0);
    // With the action bar hidden the pane must reach the very top. Showing the bar again has to
    // bring back exactly the earlier top, so no stale space is left.
    EXPECT_EQ(ClientPane().top, 0);
    Command(ID_TOGGLE_ACTION_BAR);
    EXPECT_TRUE(m_frame->m_wndLargeBar.IsVisible());
    EXPECT_EQ(ClientPane().top, large.top);

    EXPECT_EQ(Update(ID_TOGGLE_STATUS_BAR).check, 1);
    Command(ID_TOGGLE_STATUS_BAR);
    EXPECT_FALSE(m_frame->m_wndStatusBar.IsVisible());
    EXPECT_EQ(Update(ID_TOGGLE_STATUS_BAR).check, 0);
    EXPECT_GT(ClientPane().bottom, large.bottom);
    // Calls the method directly instead of toggling, which shows that it lays the frame out again
    // by itself.
    m_frame->ShowStatusBar(TRUE);
    EXPECT_EQ(ClientPane().bottom, large.bottom);
}

// A click on an action bar stops a tree's expansion or a search, nothing else.
TEST_F(MainFrameCommandsTest, AClickOnAnActionBarStopsOnlyAnExpansionOrASearch)
{
    // Each pair is the operation before the click and the one expected after it. Four of the six
    // stay as they were, so a handler that stopped whatever is running would fail.
    const std::pair<int, int> cases[] = {
        {operationExpand, operationStop}, {operationSearch, operationStop}, {operationZip, operationZip},
        {operationExtract, operationExtract}, {operationTest, operationTest}, {operationNone, operationNone},
    };
    for (const auto& [running, after] : cases) {
        SCOPED_TRACE(running);
        g_nOperation = running;
        // A whole click, down and up, near the bar's corner. Both messages are sent, so the
        // handler is through when the operation is compared.
        m_frame->m_pActionBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        m_frame->m_pActionBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        EXPECT_EQ(g_nOperation.load(), after);
    }
    g_nOperation = operationNone;
}

TEST_F(MainFrameCommandsTest, DeleteGoesToTheDockedKeyTargetElseTheActiveViewAndNeedsASelection)
{
    std::vector<UINT> docked;
    std::vector<UINT> active;
    auto* dock = new CDockingFrame;
    ASSERT_TRUE(dock->LoadFrame(IDR_DOCKEDLIST, 0, nullptr, nullptr));
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              m_frame));
    // Both lists report a selection, so the command is enabled whichever one the frame asks. Only
    // the two records show where the command went.
    DeleteView* activeView = MakeView(child, 2, active);
    ASSERT_NE(activeView, nullptr);
    child->SetActiveView(activeView);
    // The frame finds the list through its active child and that child's active view, so both have
    // to be set.
    m_frame->MDIActivate(child);
    DeleteView* dockedView = MakeView(dock, 1, docked, 200);
    ASSERT_NE(dockedView, nullptr);

    // Docked list with the keys.
    dock->SetKeyTarget(dockedView);
    EXPECT_TRUE(OwnUpdate(ID_DELETE_SELECTION).enabled);
    OwnCommand(ID_DELETE_SELECTION);
    PumpMessages();
    // The list gets its own delete command, not the frame's id, and the comparison with a
    // one-element vector also rules out a second delivery.
    EXPECT_EQ(docked, std::vector<UINT>{ID_VIEW_DELETE});
    EXPECT_TRUE(active.empty());

    // No key target: the active view.
    dock->SetKeyTarget(nullptr);
    // Empties the first step's record, so that a command still going to the docked list would show
    // up below.
    docked.clear();
    EXPECT_TRUE(OwnUpdate(ID_DELETE_SELECTION).enabled);
    OwnCommand(ID_DELETE_SELECTION);
    PumpMessages();
    EXPECT_TRUE(docked.empty());
    EXPECT_EQ(active, std::vector<UINT>{ID_VIEW_DELETE});
    // The views refer to the two local vectors, so their windows must go before the test returns.
    dock->DestroyWindow();
    child->DestroyWindow();
}

TEST_F(MainFrameCommandsTest, DeleteIsDisabledWithoutASelection)
{
    std::vector<UINT> active;
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                              m_frame));
    EXPECT_FALSE(OwnUpdate(ID_DELETE_SELECTION).enabled);   // a child without a list
    DeleteView* view = MakeView(child, 0, active);
    ASSERT_NE(view, nullptr);
    child->SetActiveView(view);
    m_frame->MDIActivate(child);
    EXPECT_FALSE(OwnUpdate(ID_DELETE_SELECTION).enabled);
    // Runs the handler although its update says disabled. A direct call passes by the greyed menu
    // item, so the handler has to look at the selection itself.
    OwnCommand(ID_DELETE_SELECTION);
    PumpMessages();
    EXPECT_TRUE(active.empty());
    child->DestroyWindow();
}

TEST_F(MainFrameCommandsTest, FontCancelledStillRebuildsTheFontAndTellsTheViews)
{
    LOGFONTA font{};
    font.lfHeight = -13;
    std::strcpy(font.lfFaceName, "Arial");
    // Gives the program a known font first, so there is a handle to compare with and a height,
    // -13, that the dialog must be offered.
    RecreateViewFont(font);
    HFONT before = g_hViewFont;
    int asked = 0;
    MainFrameHooks hooks;
    hooks.chooseFont = [&](CHOOSEFONTA& choose) {
        // The checks inside the hook count for nothing if it is never called, which is why the
        // calls are counted and compared afterwards.
        ++asked;
        EXPECT_EQ(choose.lpLogFont->lfHeight, -13);
        EXPECT_NE(choose.Flags & CF_INITTOLOGFONTSTRUCT, 0u);
        EXPECT_NE(choose.Flags & CF_FORCEFONTEXIST, 0u);
        choose.lpLogFont->lfHeight = -13;   // cancelled: nothing changes
        return FALSE;
    };
    SetMainFrameHooks(hooks);
    m_hints.hints.clear();
    Command(ID_CHOOSE_FONT);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(g_hViewFont, nullptr);
    // A new handle shows that the font was made again even though the user cancelled and the
    // height stayed at -13.
    EXPECT_NE(g_hViewFont, before);
    EXPECT_EQ(g_ZipObject.m_displayFont.lfHeight, -13);
    EXPECT_EQ(m_hints.hints, std::vector<LPARAM>{HINT_FONT_CHANGED});
}

TEST_F(MainFrameCommandsTest, ActivationRefreshesTheCatalogueUnlessADialogAskedToSkip)
{
    m_hints.hints.clear();
    m_frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(g_pActiveTopFrame, m_frame);
    // The framework's activation may bring a real one along: each refreshes.
    ASSERT_FALSE(m_hints.hints.empty());
    for (LPARAM hint : m_hints.hints)
        EXPECT_EQ(hint, HINT_REREAD_FOLDER);

    m_frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(g_pActiveTopFrame, nullptr);

    m_hints.hints.clear();
    // The flag works once: the next activation sends no hint and sets the flag back to 0, yet
    // still records the frame as the active one.
    g_bSkipActivation = 1;
    m_frame->SendMessage(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_TRUE(m_hints.hints.empty());
    EXPECT_EQ(g_bSkipActivation, 0);
    EXPECT_EQ(g_pActiveTopFrame, m_frame);
}

TEST_F(MainFrameCommandsTest, HookedCommandsAreDisabledUntilTheirHookExists)
{
    const UINT hooked[] = {ID_EXTRACT_GUIDE, ID_ZIP_GUIDE,  ID_UPDATE_DIALOG,
                           ID_PROGRAM_OPTIONS, ID_NEW_FINDER, ID_OPEN_DIALOG};
    // SetUp left no hooks, so these commands must each be disabled by their handlers.
    for (UINT id : hooked)
        EXPECT_FALSE(Update(id).enabled) << id;

    std::vector<UINT> calls;
    MainFrameHooks hooks;
    hooks.extractGuide = [&] { calls.push_back(ID_EXTRACT_GUIDE); };
    hooks.zipGuide = [&] { calls.push_back(ID_ZIP_GUIDE); };
    hooks.updateDialog = [&] { calls.push_back(ID_UPDATE_DIALOG); };
    hooks.options = [&] { calls.push_back(ID_PROGRAM_OPTIONS); };
    hooks.newFinder = [&] { calls.push_back(ID_NEW_FINDER); };
    // The hook hands the chosen path back through its reference and tells by its result whether
    // one was chosen, so FALSE must leave the frame without a child window.
    hooks.openDialog = [&](std::string&) {
        calls.push_back(ID_OPEN_DIALOG);
        return FALSE;   // cancelled: nothing opens
    };
    SetMainFrameHooks(hooks);
    for (UINT id : hooked) {
        EXPECT_TRUE(Update(id).enabled) << id;
        Command(id);
    }
    // The commands were sent in the order of the array, so equality means that each hook ran
    // exactly once and that no id reached another's hook.
    EXPECT_EQ(calls, std::vector<UINT>(std::begin(hooked), std::end(hooked)));
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
}

// Build and Clear belong to the docked frame: without it, or while it
// handles neither, both are disabled.
TEST_F(MainFrameCommandsTest, BuildAndClearFollowTheDockedFrame)
{
    ASSERT_EQ(g_pDockingFrame, nullptr);
    EXPECT_FALSE(Update(ID_BUILD_LIST).enabled);
    EXPECT_FALSE(Update(ID_CLEAR_LIST).enabled);
    auto* dock = new CDockingFrame;
    ASSERT_TRUE(dock->LoadFrame(IDR_DOCKEDLIST, 0, nullptr, nullptr));
    EXPECT_FALSE(Update(ID_BUILD_LIST).enabled);
    EXPECT_FALSE(Update(ID_CLEAR_LIST).enabled);
    // Sent although disabled. There is no result to compare: the step passes when the command
    // simply comes to nothing.
    Command(ID_BUILD_LIST);   // nothing there to run it
    dock->DestroyWindow();
}

TEST_F(MainFrameCommandsTest, OpenOpensANavigatorOnTheChosenPath)
{
    const std::string archive = Archive("chosen.zip");
    MainFrameHooks hooks;
    hooks.openDialog = [&](std::string& path) {
        path = archive;
        return TRUE;
    };
    SetMainFrameHooks(hooks);
    Command(ID_OPEN_DIALOG);
    // The cast gives nullptr both when no child is active and when the active one is of another
    // kind, so the next assertion covers both.
    auto* navigator = dynamic_cast<CZipNavigator*>(m_frame->MDIGetActive());
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->LocationPath(), archive);
    theApp.CloseNavigatorWindows();
}

TEST_F(MainFrameCommandsTest, HelpCommandsShowTheContentsAndAreAlwaysEnabled)
{
    std::vector<std::string> topics;
    AppServices::ShowHelpHook saved = AppServices::SetShowHelp([&](const char* topic) { topics.push_back(topic); });
    for (UINT id : {ID_HELP_HOW_TO, ID_HELP_OVERVIEW, ID_HELP_CONTENTS_A, ID_HELP_CONTENTS_B}) {
        EXPECT_TRUE(Update(id).enabled) << id;
        Command(id);
    }
    EXPECT_EQ(m_frame->SendMessage(WM_COMMANDHELP), TRUE);
    // F1's command from the frame's accelerators.
    Command(ID_HELP_KEY);
    // The hook refers to the local vector, so the earlier one is put back before the test ends.
    AppServices::SetShowHelp(saved);
    // Six calls: four menu commands, the help message sent to the frame and the F1 command.
    EXPECT_EQ(topics, std::vector<std::string>(6, "Contents"));
    EXPECT_TRUE(Update(ID_NO_ACTION).enabled);
    EXPECT_TRUE(Update(ID_NEW_NAVIGATOR).enabled);
}

TEST_F(MainFrameCommandsTest, WhileDdeIsConnectedTheFrameKeepsItsZOrderAndStaysAnIcon)
{
    // The flags start without SWP_NOZORDER, so the bit can only come from the frame, which edits
    // the structure in place through the pointer.
    WINDOWPOS pos{};
    pos.hwnd = m_frame->m_hWnd;
    pos.flags = SWP_NOMOVE | SWP_NOSIZE;
    m_frame->SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    EXPECT_EQ(pos.flags & SWP_NOZORDER, 0u);
    // A non-zero answer to WM_QUERYOPEN lets an icon be opened, and 0 keeps it an icon.
    EXPECT_NE(m_frame->SendMessage(WM_QUERYOPEN), 0);

    g_bDdeConversation = 1;
    m_frame->SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    EXPECT_NE(pos.flags & SWP_NOZORDER, 0u);
    EXPECT_EQ(m_frame->SendMessage(WM_QUERYOPEN), 0);
}

TEST_F(MainFrameCommandsTest, ACloseOrLogOffSentToTheSecondInstanceLeavesTheProgramRunning)
{
    // This frame is not entered in theApp, which is what sets it apart from the application's own
    // frame. It is never shown.
    auto* second = new CMainFrame;
    ASSERT_TRUE(second->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    // The handle is kept apart from the object, so it can still be tested if the close did destroy
    // the window.
    HWND hidden = second->m_hWnd;
    ::SendMessageA(hidden, WM_CLOSE, 0, 0);
    ::SendMessageA(hidden, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(::IsWindow(hidden));
    EXPECT_TRUE(::IsWindow(m_frame->m_hWnd));
    EXPECT_FALSE(theApp.m_bExitForced);
    // A cancelled log-off does nothing to the application's frame either.
    m_frame->SendMessage(WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(theApp.m_bExitForced);
    // A close leaves this frame alone, so it is destroyed directly.
    second->DestroyWindow();
}

TEST_F(MainFrameCommandsTest, ACatalogueFileSentFromAnotherThreadOpensAndABadIndexDoesNothing)
{
    const std::string archive = Archive("listed.zip");
    int node = -1;
    int record = -1;
    // A file's path ends the walk at its folder with the file's record.
    m_catalogue.FindPathNode(archive.c_str(), node, "*.*", FALSE, &record);
    ASSERT_GE(record, 1);

    // SendMessage holds the sending thread until the frame's thread has handled the message, so
    // this thread must keep taking messages in the meantime. Joining at once would leave both
    // threads waiting for each other.
    auto sendFromThread = [&](WPARAM wParam, LPARAM index) {
        // Set after result is written, so once this thread sees it as true, the result is there to
        // read.
        std::atomic<bool> done{false};
        LRESULT result = -1;
        HWND frame = m_frame->m_hWnd;
        std::thread sender([&] {
            result = ::SendMessageA(frame, WM_OPENITEM, wParam, index);
            done = true;
        });
        // The sender can finish without any message arriving here, so the wait ends after 50
        // milliseconds at the latest and the flag is looked at again.
        while (!done) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            PumpMessages();
        }
        // The thread uses locals of this lambda by reference, so it must have ended before they
        // go.
        sender.join();
        return result;
    };

    // One index below the range, zero, the catalogue's next index and the largest positive 32-bit
    // value. Each must give 0 and open nothing.
    for (LPARAM bad : {LPARAM(-1), LPARAM(0), LPARAM(m_catalogue.m_nFileNext), LPARAM(0x7FFFFFFF)}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(sendFromThread(1, bad), 0);
        EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
    }
    // A good record with a wParam of 0 is refused too. The same record with 1 opens, so the wParam
    // decides here.
    EXPECT_EQ(sendFromThread(0, record), 0);
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);

    EXPECT_EQ(sendFromThread(1, record), 1);
    auto* navigator = dynamic_cast<CZipNavigator*>(m_frame->MDIGetActive());
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->LocationPath(), archive);
    theApp.CloseNavigatorWindows();

    // A record freed since is refused too.
    m_catalogue.RemoveFileRecord(record);
    char path[MAX_PATH];
    EXPECT_FALSE(CatalogueFilePath(&m_catalogue, record, path, sizeof path));
    EXPECT_FALSE(CatalogueFilePath(nullptr, record, path, sizeof path));
}

// The drop-menu commands over a drop in progress: the drag manager's drop
// target and list, as the drop menu leaves them while its command runs.
class MainFrameDropTest : public MainFrameCommandsTest
{
protected:
    void SetUp() override
    {
        MainFrameCommandsTest::SetUp();
        // The target is a member, not a heap object. The extra reference keeps its count from
        // reaching zero when others add and release theirs.
        m_target.AddRef();
        m_source = m_folder / "source";
        m_destination = m_folder / "target";
        ASSERT_TRUE(::CreateDirectoryA(m_source.c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryA(m_destination.c_str(), nullptr));
        std::strcpy(g_Dragger.m_szTargetPath, m_destination.c_str());
        g_Dragger.DropTargetType = kDropTargetFolder;
        g_Dragger.m_bInProgram = 0;
        g_Dragger.m_pLastDropTarget = &m_target;
    }

    void TearDown() override
    {
        // The drag manager's pointers are cleared before the list is freed and the target goes
        // with the test, so it keeps no handle to either.
        g_Dragger.m_pLastDropTarget = nullptr;
        g_Dragger.m_hLastDropList = nullptr;
        if (m_list != nullptr)
            ::GlobalFree(m_list);
        MainFrameCommandsTest::TearDown();
    }

    // The dropped list: files of the source folder.
    void Drop(const std::vector<std::string>& names)
    {
        // Starts a new list, to which each AddDropFile below appends. Every file holds its own
        // name, so a copy shows which source it came from.
        g_Dragger.NewDropFiles();
        for (const std::string& name : names) {
            m_folder.WriteFile("source\\" + name, "bytes of " + name);
            g_Dragger.AddDropFile((m_source + "\\" + name).c_str());
        }
        // Takes the block over from the drag manager: its own handle is cleared, the test frees
        // the block, and m_hLastDropList merely refers to it.
        m_list = g_Dragger.m_hCurrentBlock;
        g_Dragger.m_hCurrentBlock = nullptr;
        ASSERT_NE(m_list, nullptr);
        g_Dragger.m_hLastDropList = m_list;
    }

    CDropTarget m_target;
    std::string m_source;
    std::string m_destination;
    HGLOBAL m_list = nullptr;
};

TEST_F(MainFrameDropTest, CopyHereCopiesAndMoveHereMoves)
{
    ScriptedPrompts prompts(IDYES);
    Drop({"a.txt", "b.txt"});
    Command(ID_DROP_COPY_HERE);
    EXPECT_EQ(g_Dragger.DropActionCode, 1);
    for (const char* name : {"a.txt", "b.txt"}) {
        EXPECT_EQ(ReadWhole(m_destination + "\\" + name), std::string("bytes of ") + name);
        EXPECT_TRUE(Exists(m_source + "\\" + name));
    }

    ::GlobalFree(m_list);
    // Without this a failure in the next Drop would let TearDown free the same block a second
    // time.
    m_list = nullptr;
    Drop({"c.txt"});
    Command(ID_DROP_MOVE_HERE);
    EXPECT_EQ(g_Dragger.DropActionCode, 2);
    EXPECT_EQ(ReadWhole(m_destination + "\\c.txt"), "bytes of c.txt");
    EXPECT_FALSE(Exists(m_source + "\\c.txt"));
}

TEST_F(MainFrameDropTest, ExtractHereGivesTheReferenceArchivesBytes)
{
    CUnZipRunner::Install();
    // Set so that the extraction asks nothing and stays silent, while m_keepTree puts plain.bin
    // into its sub folder and not beside hello.txt.
    g_ZipObject.m_noReplacePrompt = TRUE;
    g_ZipObject.m_keepTree = TRUE;
    g_ZipObject.m_unzipBeep = FALSE;
    g_ZipObject.m_beepWhenDone = FALSE;
    g_ZipObject.m_password = "";
    const std::string archive = m_folder / "reference.zip";
    // The length is given because the archive holds zero bytes, the first already at offset 5,
    // where a plain string conversion would stop. The 1 taken off is the literal's closing zero.
    m_folder.WriteFile("reference.zip", std::string(kReferenceZip, sizeof kReferenceZip - 1));
    std::strcpy(g_Dragger.m_szSourcePath, archive.c_str());
    g_Dragger.DragSourceType = kDragSourceZip;
    // No list stands behind this drag, so the archive is known by the source path alone.
    g_Dragger.m_pSourceView = nullptr;
    ScriptedPrompts prompts;
    Command(ID_DROP_UNZIP_HERE);
    EXPECT_EQ(g_Dragger.DropActionCode, 7);
    std::string hello;
    // Twenty lines of 31 bytes, CR LF included, make 620 bytes.
    for (int i = 0; i < 20; ++i)
        hello += "Hello from the reference zip.\r\n";
    EXPECT_EQ(ReadWhole(m_destination + "\\hello.txt"), hello);
    std::string plain;
    for (int i = 0; i < 64; ++i)
        plain += static_cast<char>(i);
    EXPECT_EQ(ReadWhole(m_destination + "\\sub\\plain.bin"), plain);
    EXPECT_TRUE(prompts.Seen().empty());
}

// One row of the table: the command and target type to try, the code it must leave, and the
// argument each of the three hooks must receive. A row with -1 in all three sets the code and
// calls no hook.
struct DropCase
{
    UINT id;
    BYTE code;
    BYTE targetType;
    int archiveOp;    // -1 none
    int zipMode;      // -1 none
    int shellOp;      // -1 none
};

// The two zip commands appear twice because the target type changes their mode: the same id gives
// kZipAddToTarget over type 7 and kZipNameYourZip over a folder.
const DropCase kDropCases[] = {
    {ID_DROP_CANCEL, 0, kDropTargetFolder, -1, -1, -1},
    {ID_DROP_COPY_HERE, 1, kDropTargetFolder, -1, -1, kShellCopy},
    {ID_DROP_MOVE_HERE, 2, kDropTargetFolder, -1, -1, kShellMove},
    {ID_DROP_DELETE, 3, kDropTargetFolder, -1, -1, -1},
    {ID_DROP_OPEN, 9, kDropTargetFolder, -1, -1, -1},
    {ID_DROP_UNZIP_OPEN, 16, kDropTargetFolder, -1, -1, -1},
    {ID_DROP_UNZIP_HERE, 7, kDropTargetFolder, 0, -1, -1},
    {ID_DROP_UNZIP_TO_FOLDER, 19, kDropTargetFolder, 1, -1, -1},
    {ID_DROP_UNZIP_GUIDE, 18, kDropTargetFolder, 2, -1, -1},
    {ID_DROP_ZIP_HERE, 6, 7, -1, kZipAddToTarget, -1},
    {ID_DROP_ZIP_HERE, 6, kDropTargetFolder, -1, kZipNameYourZip, -1},
    {ID_DROP_ZIP_GUIDE, 17, 7, -1, kZipGuideStep3, -1},
    {ID_DROP_ZIP_GUIDE, 17, kDropTargetFolder, -1, kZipGuideStep2, -1},
};

TEST_F(MainFrameDropTest, EachDropCommandSetsItsCodeAndRunsItsAction)
{
    Drop({"z.txt"});
    int archiveOp = -1;
    int zipMode = -1;
    int shellOp = -1;
    HDROP zipped = nullptr;
    // The hooks stand in for the archive, shell and zip actions, in that order, so no file is
    // touched and only the arguments are noted.
    DropActionHooks saved = SetDropActionHooks({
        [&](int op) { archiveOp = op; },
        [&](int operation, HDROP) {
            shellOp = operation;
            return 0;
        },
        [&](HDROP list, int mode) {
            zipMode = mode;
            zipped = list;
        },
    });
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.id);
        // Cleared for each row, or a value left by the row before could hide a hook that was not
        // called.
        archiveOp = zipMode = shellOp = -1;
        zipped = nullptr;
        // 99 is no code of the table, so a command that doesn't set its code is noticed, even
        // Cancel, whose code is 0.
        g_Dragger.DropActionCode = 99;
        g_Dragger.m_bInProgram = 0;
        g_Dragger.DropTargetType = c.targetType;
        Command(c.id);
        EXPECT_EQ(g_Dragger.DropActionCode, c.code);
        EXPECT_EQ(archiveOp, c.archiveOp);
        EXPECT_EQ(zipMode, c.zipMode);
        EXPECT_EQ(shellOp, c.shellOp);
        if (c.zipMode != -1) {
            // The zip action gets the very handle of the drop, not a copy, and the in-program
            // flag, cleared above, must have been set.
            EXPECT_EQ(zipped, static_cast<HDROP>(m_list));
            EXPECT_EQ(g_Dragger.m_bInProgram, 1);
        }
    }
    // Without a drop in progress the file actions have nothing to act on.
    g_Dragger.m_hLastDropList = nullptr;
    shellOp = zipMode = -1;
    Command(ID_DROP_COPY_HERE);
    Command(ID_DROP_ZIP_HERE);
    EXPECT_EQ(shellOp, -1);
    EXPECT_EQ(zipMode, -1);
    // The hooks refer to locals of this test, so they may not stay installed after it.
    SetDropActionHooks(saved);
}
}
