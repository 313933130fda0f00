// The control panel: its round pop-up window, the strip it is dragged by,
// its stored offset kept inside the work area, and the movie's commands
// posted as WM_FSCOMMAND, each reaching its dialog (owned by the panel) or
// the application's service. The splash, built on it, ends at frame 44.
#include "MainFrameFixture.h"

#include "app/AppBarFrame.h"
#include "app/FlashFrame.h"
#include "app/PlayerWindow.h"
#include "app/RestartState.h"
#include "app/SavedOffset.h"
#include "app/SplashFrame.h"
#include "app/base/ProgramMessages.h"
#include "operations/GuideMode.h"
#include "operations/guides/BrowseDlgRes.h"
#include "operations/guides/GuideStepRes.h"
#include "operations/guides/KeenpackRes.h"
#include "operations/guides/ScannerSettings.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/ZipGuideRes.h"
#include "support/DialogDriver.h"
#include "support/PumpMessages.h"
#include "support/ScriptedPrompts.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Gives the primary monitor's work area, the screen less the taskbar. Tests compare window places
// with it instead of fixed numbers, since its corner and size differ from one machine to another.
RECT WorkArea()
{
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Each test gets its own panel, created and shown at the offset (40, 30). The settings it reads
// are process-wide, so the offset and the scanner command are saved before the test changes them
// and put back afterwards.
class ControlPanelTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // The hook records the request in m_helpAsked. It captures this fixture, so TearDown has
        // to clear it before the fixture object goes.
        CFlashFrame::SetShowHelpHook([this](const char* topic, BOOL play) {
            m_helpAsked.push_back({topic, play});
        });
        m_savedLeft = g_ZipObject.m_controlPanelLeft;
        m_savedTop = g_ZipObject.m_controlPanelTop;
        std::memcpy(m_savedScanner, g_ScannerSettings.m_szCommand, sizeof m_savedScanner);
        // Written before Create, which reads the stored offset to place the window. The two values
        // must not both be zero, as that pair centres the panel.
        g_ZipObject.m_controlPanelLeft = 40;
        g_ZipObject.m_controlPanelTop = 30;
        g_ZipObject.m_defaultUnzipFolder = m_folder.Path().c_str();
        g_ZipObject.m_defaultZipFolder = m_folder.Path().c_str();
        m_panel = new CFlashFrame;
        ASSERT_TRUE(m_panel->Create());
        theApp.m_pControlPanel = m_panel;
        m_panel->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // Single tests set the page hook with a lambda that refers to their local vector. That
        // vector is already gone here, so the hook is dropped before anything else is torn down.
        CFlashFrame::SetOpenPageHook(nullptr);
        CFlashFrame::SetShowHelpHook(nullptr);
        // The exit command leaves this flag set, and theApp outlives the test, so the next test
        // would start in a forced exit.
        theApp.m_bExitForced = FALSE;
        g_ZipObject.m_controlPanelLeft = m_savedLeft;
        g_ZipObject.m_controlPanelTop = m_savedTop;
        std::memcpy(g_ScannerSettings.m_szCommand, m_savedScanner, sizeof m_savedScanner);
        MainFrameFixture::TearDown();
    }

    // Posts the argument as the player does (a heap copy) and lets the
    // panel handle it.
    void Post(const char* argument)
    {
        // The copy travels in the message's WPARAM and is not freed here: once posted, it is the
        // receiver's. A null argument posts a WPARAM of 0.
        char* copy = nullptr;
        if (argument != nullptr) {
            copy = new char[std::strlen(argument) + 1];
            std::strcpy(copy, argument);
        }
        ASSERT_TRUE(m_panel->PostMessage(WM_FSCOMMAND, reinterpret_cast<WPARAM>(copy), 0));
        MSG msg;
        // Only the panel's WM_FSCOMMAND is taken, so whatever a command posts elsewhere, such as
        // WM_CLOSE to the main frame, stays queued for the test to find. A command that opens a
        // modal dialog returns from the dispatch only when the dialog has ended, so a DialogDriver
        // must be set up before Post is called.
        while (::PeekMessageA(&msg, m_panel->m_hWnd, WM_FSCOMMAND, WM_FSCOMMAND, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    // A minimized window still counts as visible to Windows, so this stays true after
    // COM:Minimize; IsIconic tells the two states apart.
    bool PanelShown() const { return m_panel->IsWindowVisible() != FALSE; }
    LRESULT HitTest(int x, int y) const
    {
        // The points are given from the window's corner, but WM_NCHITTEST takes screen
        // coordinates. With the window at (40, 30), the point (275, 25) is sent as (315, 55).
        RECT window = {};
        ::GetWindowRect(m_panel->m_hWnd, &window);
        return ::SendMessageA(m_panel->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
    }

    CFlashFrame* m_panel = nullptr;

    std::vector<std::pair<std::string, BOOL>> m_helpAsked;   // (topic, play) as asked

private:
    int m_savedLeft = 0;
    int m_savedTop = 0;
    char m_savedScanner[MAX_PATH] = {};
};

TEST_F(ControlPanelTest, ItIsARoundPopUpWithoutOwnerCaptionOrBorderAndItsIcon)
{
    char title[16] = {};
    ::GetWindowTextA(m_panel->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, "Vexlo");
    const LONG_PTR style = ::GetWindowLongPtrA(m_panel->m_hWnd, GWL_STYLE);
    EXPECT_NE(style & WS_POPUP, 0);
    // WS_CAPTION is itself made of WS_BORDER and WS_DLGFRAME, so a zero result rules out every one
    // of these bits.
    EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0);
    EXPECT_EQ(::GetWindow(m_panel->m_hWnd, GW_OWNER), nullptr);
    RECT r = {};
    ::GetWindowRect(m_panel->m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 550);
    EXPECT_EQ(r.bottom - r.top, 342);
    // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
    // ERROR for a window that has no region, which would mean a plain rectangle.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(m_panel->m_hWnd, region), ERROR);
    // Region points count from the window's corner, so x runs from 0 to 549 and y from 0 to 341.
    // (1, 1) and (548, 340) lie in opposite corners and are cut away, while (15, 1) on the same
    // top row is inside: the rounding ends before x = 15 there.
    EXPECT_FALSE(::PtInRegion(region, 1, 1));       // a cut corner
    EXPECT_FALSE(::PtInRegion(region, 548, 340));
    EXPECT_TRUE(::PtInRegion(region, 275, 171));
    EXPECT_TRUE(::PtInRegion(region, 15, 1));
    ::DeleteObject(region);
    // LoadIconA hands out one shared handle for a resource, so comparing handles is enough to show
    // that the window carries this icon in both sizes.
    HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(464));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(m_panel->SendMessage(WM_GETICON, ICON_BIG)), icon);
    EXPECT_EQ(reinterpret_cast<HICON>(m_panel->SendMessage(WM_GETICON, ICON_SMALL)), icon);
    // A nonzero answer tells Windows that the background is dealt with, so it is not filled before
    // the movie is painted.
    EXPECT_EQ(m_panel->SendMessage(WM_ERASEBKGND, 0), 1);
}

TEST_F(ControlPanelTest, OnlyTheStripLessItsTwoCirclesDragsTheWindow)
{
    struct Case
    {
        int x, y;
        LRESULT hit;
    };
    // HTCAPTION makes Windows drag the window, while HTCLIENT leaves the click to the movie. At x
    // = 275 the strip holds y = 25 but neither 23 nor 48. The circles are centred at x = 486 and
    // 510, the minimize and close buttons: 478 is 8 pixels from a centre and still inside, while
    // 474, 498 and 522 are 12 away and drag.
    const Case cases[] = {
        {40, 36, HTCAPTION},  {275, 25, HTCAPTION}, {474, 36, HTCAPTION}, {498, 36, HTCAPTION},
        {522, 36, HTCAPTION}, {486, 36, HTCLIENT},  {510, 36, HTCLIENT},  {478, 36, HTCLIENT},
        {27, 25, HTCLIENT},   {275, 23, HTCLIENT},  {275, 48, HTCLIENT},  {20, 36, HTCLIENT},
        {275, 200, HTCLIENT}, {2, 2, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(HitTest(c.x, c.y), c.hit);
    }
}

// Plain arithmetic on rectangles, so it needs no window and no fixture.
TEST(SavedOffsetRules, AnOffsetIsKeptInsideTheWorkAreaFlushWithTheEdgeItWouldPass)
{
    struct Case
    {
        POINT offset;
        RECT reference;
        POINT at;
    };
    const RECT work = {0, 30, 1024, 768};
    const SIZE size = {550, 342};
    // The offset is added to the reference's top left corner, then the result is held inside the
    // work area. The furthest corner is 1024 - 550 = 474 across and 768 - 342 = 426 down. So (474,
    // 396) gives 396 + 30 = 426 and just fits, while 600 is brought back to 474. With the owner's
    // rectangle, -300 + 200 = -100 becomes 0. The window may reach beyond its owner: 210 + 550 =
    // 760 passes the owner's right edge at 600.
    const Case cases[] = {
        {{100, 50}, work, {100, 80}},
        {{474, 396}, work, {474, 426}},      // exactly flush
        {{600, 50}, work, {474, 80}},        // past the right edge
        {{100, 500}, work, {100, 426}},      // past the bottom
        {{5000, 5000}, work, {474, 426}},    // a bigger screen's offset
        {{-20, -40}, work, {0, 30}},         // before the edges
        {{10, 20}, {200, 100, 600, 400}, {210, 120}},   // an owner's rectangle
        {{-300, 0}, {200, 100, 600, 400}, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        const POINT at = PositionAtOffset(c.offset, size, c.reference, work);
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
    }
    // The way back is the difference of the two corners, 210 - 200 and 120 - 100. The sizes play
    // no part.
    const POINT offset = SavedOffset({210, 120, 760, 462}, {200, 100, 600, 400});
    EXPECT_EQ(offset.x, 10);
    EXPECT_EQ(offset.y, 20);
}

TEST_F(ControlPanelTest, TheStoredOffsetComesBackAndAnOffsetBeyondTheWorkAreaIsFlush)
{
    const RECT work = WorkArea();
    // Neither value is a stored one, so the call must have filled both.
    int x = -1, y = -1;
    m_panel->GetSavedOffset(x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 30);
    // Far beyond an ordinary screen in both directions, so both edges must stop the window.
    m_panel->MoveToSavedOffset(5000, 5000);
    RECT r = {};
    ::GetWindowRect(m_panel->m_hWnd, &r);
    EXPECT_EQ(r.right, work.right);
    EXPECT_EQ(r.bottom, work.bottom);
    // The width is checked too: the window must have been moved to the edge, not cut to fit it.
    EXPECT_EQ(r.right - r.left, 550);
    m_panel->MoveToSavedOffset(-10, -10);
    ::GetWindowRect(m_panel->m_hWnd, &r);
    EXPECT_EQ(r.left, work.left);
    EXPECT_EQ(r.top, work.top);
}

TEST_F(ControlPanelTest, ItTakesItsStoredPlaceOrTheMiddle)
{
    const RECT work = WorkArea();
    struct Case
    {
        int left, top;
        bool centred;
    };
    // Only a pair of zeros means that no place is stored. A single zero is a real offset, so (0,
    // 50) puts the panel at the left edge of the work area.
    const Case cases[] = {{120, 80, false}, {0, 50, false}, {40, 0, false}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        g_ZipObject.m_controlPanelLeft = c.left;
        g_ZipObject.m_controlPanelTop = c.top;
        auto* panel = new CFlashFrame;
        ASSERT_TRUE(panel->Create());
        // Create leaves the panel hidden; showing it is a separate step, as in SetUp.
        EXPECT_FALSE(panel->IsWindowVisible());
        RECT r = {};
        ::GetWindowRect(panel->m_hWnd, &r);
        if (c.centred) {
            // Halving odd sums drops a half, so the two middles may differ by one pixel.
            EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
            EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);
        } else {
            EXPECT_EQ(r.left, work.left + c.left);
            EXPECT_EQ(r.top, work.top + c.top);
        }
        // The pointer is neither used nor deleted after this call.
        panel->DestroyWindow();
    }
}

// One command with the state it starts from, the dialog it must open and the way that dialog is
// ended. The owned field comes last and has a default, so only a row that differs needs to give
// it.
struct DialogRow
{
    const char* argument;
    UINT templateId;     // 0: the options sheet, found by its caption
    int press;           // 0: the close box
    bool guide;          // a guide step: the panel hides while it shows
    int guideMode;       // -1: not looked at
    bool scanner;        // a virus scanner is configured
    bool owned = true;   // the panel owns the dialog's run
};

TEST_F(ControlPanelTest, EachDialogCommandOpensItsDialogOwnedByThePanel)
{
    // The three COM:Zip rows end the same step by Cancel, by Back and by the close box, since each
    // way out must bring the panel back.
    const DialogRow rows[] = {
        {"COM:Zip", IDD_ZIP_STEP1, IDC_STEP_CANCEL, true, kGuideZip, false},
        {"COM:Zip", IDD_ZIP_STEP1, IDC_STEP_BACK, true, kGuideZip, false},
        {"COM:Zip", IDD_ZIP_STEP1, 0, true, kGuideZip, false},
        {"COM:Keenpack", IDD_KEENPACK_UPDATE, IDC_STEP_CANCEL, true, kGuideKeenpack, false},
        {"COM:UnZip", IDD_UNZIP_STEP1, IDC_STEP_CANCEL, true, kGuideUnZip, false},
        {"COM:Open", IDD_OPEN_ZIP, IDC_STEP_CANCEL, false, -1, false},
        {"COM:Options", 0, IDCANCEL, false, -1, false},
        {"COM:VirusScan", 0, IDCANCEL, false, -1, false},   // no scanner: its options first
        // The application's scan takes the panel as the step before, not as
        // the owner.
        {"COM:VirusScan", IDD_VIRUS_PICK, IDC_STEP_CANCEL, true, kGuideUnZip, true, false},
    };
    for (const DialogRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.argument << " " << row.templateId << " " << row.press);
        // The scanner command, its flag and the guide mode are set anew for each row. The mode
        // starts at -1, so a value left by the row before cannot pass for this row's result.
        std::strcpy(g_ScannerSettings.m_szCommand, row.scanner ? "scanner.exe" : "");
        g_bScannerSet = FALSE;
        GuideMode = -1;
        m_panel->ShowWindow(SW_SHOW);
        HWND owner = nullptr;
        bool shownDuring = true;
        // The driver works on the dialog while Post is held inside it. It writes owner and
        // shownDuring through references, so they may be read only after Finish.
        DialogDriver driver([&](DialogDriver& d) {
            HWND dialog = row.templateId != 0 ? d.WaitForTemplate(row.templateId) : d.WaitForDialog("Vexlo");
            owner = ::GetWindow(dialog, GW_OWNER);
            // Taken while the dialog is up, because the panel is shown again by the time Post
            // returns.
            shownDuring = PanelShown();
            if (row.press != 0)
                d.PressAsync(row.press);
            else
                d.Close();
            d.WaitGone();
        });
        Post(row.argument);
        EXPECT_TRUE(driver.Finish());
        // The scan with a configured scanner is left out here, as the panel is not its owner.
        if (row.owned)
            EXPECT_EQ(owner, m_panel->m_hWnd);
        EXPECT_EQ(shownDuring, !row.guide);
        EXPECT_TRUE(PanelShown());
        if (row.guideMode >= 0)
            EXPECT_EQ(GuideMode, row.guideMode);
    }
}

TEST_F(ControlPanelTest, TheGuidesStartFromTheirFolders)
{
    struct Row
    {
        const char* argument;
        UINT templateId;
        std::string first, second;
    };
    // Together with the job kind of 3 below, this is a value the guides must replace. Cancelling
    // the first step does not undo what the start wrote.
    g_ZipObject.m_rememberedFolders[1] = "unchanged";
    const Row rows[] = {
        {"COM:Zip", IDD_ZIP_STEP1, "C:\\", m_folder.Path()},
        {"COM:Keenpack", IDD_KEENPACK_UPDATE, "My Computer\\Vaz Evedudavi", m_folder.Path()},
        {"COM:UnZip", IDD_UNZIP_STEP1, "My Computer\\Vaz Evedudavi", m_folder.Path()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.argument);
        g_ZipObject.m_jobKind = 3;
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(row.templateId);
            d.PressAsync(IDC_STEP_CANCEL);
            d.WaitGone();
        });
        Post(row.argument);
        EXPECT_TRUE(driver.Finish());
        // The first folder depends on the command, while the second is the default folder that
        // SetUp pointed at the test's own folder.
        EXPECT_EQ(std::string(g_ZipObject.m_rememberedFolders[0].GetString()), row.first);
        EXPECT_EQ(std::string(g_ZipObject.m_rememberedFolders[1].GetString()), row.second);
        EXPECT_EQ(g_ZipObject.m_jobKind, 0);
    }
}

TEST_F(ControlPanelTest, HelpTopicsAreShownOrPlayedAndF1PlaysTheControlPanelsTopic)
{
    struct Row
    {
        const char* argument;
        const char* topic;
        BOOL play;
    };
    // Of these topics only Contents is shown without being played.
    const Row rows[] = {
        {"GOTO:Contents", "Contents", FALSE},           {"GOTO:Zip Open", "Zip Open", TRUE},
        {"GOTO:Zip Step 1", "Zip Step 1", TRUE},        {"GOTO:Vaz Evedudavi", "Vaz Evedudavi", TRUE},
        {"GOTO:Options General", "Options General", TRUE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.argument);
        Post(row.argument);
        // Stops the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(m_helpAsked.empty());
        EXPECT_EQ(m_helpAsked.back().first, row.topic);
        EXPECT_EQ(m_helpAsked.back().second, row.play);
    }
    // WM_HELP, which Windows sends for F1, carries a pointer to this structure. Its size field
    // must be filled in; the rest stays zero.
    HELPINFO info{};
    info.cbSize = sizeof info;
    m_panel->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // Five posted topics and this one make six, so each request reached the hook exactly once.
    ASSERT_EQ(m_helpAsked.size(), 6u);
    EXPECT_EQ(m_helpAsked.back().first, "Control Panel");
    EXPECT_TRUE(m_helpAsked.back().second);
}

TEST_F(ControlPanelTest, CloseStoresTheOffsetAndHidesMinimizeMinimizesFavoritesShowsTheAppBar)
{
    m_panel->MoveToSavedOffset(70, 60);
    // Cleared after the move, so that 70 and 60 can come back only from the window's position at
    // the moment of closing.
    g_ZipObject.m_controlPanelLeft = 0;
    g_ZipObject.m_controlPanelTop = 0;
    Post("COM:Close");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(g_ZipObject.m_controlPanelLeft, 70);
    EXPECT_EQ(g_ZipObject.m_controlPanelTop, 60);

    m_panel->ShowWindow(SW_SHOW);
    Post("COM:Minimize");
    EXPECT_TRUE(m_panel->IsIconic());
    m_panel->ShowWindow(SW_RESTORE);

    auto* bar = new CAppBarFrame;
    RECT rect = {0, 0, 200, 100};
    ASSERT_TRUE(bar->Create(nullptr, "Bar", WS_POPUP, rect));
    // The command reaches the bar through this pointer. The bar was created without WS_VISIBLE, so
    // it is the command that shows it. The pointer is cleared again before the bar is destroyed,
    // so the application never holds a dead window.
    theApp.m_pAppBarFrame = bar;
    Post("COM:Favorites");
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_TRUE(bar->IsDocked());
    theApp.m_pAppBarFrame = nullptr;
    bar->DestroyWindow();
}

TEST_F(ControlPanelTest, ExitStoresHidesDeletesTheRestartStateAndClosesTheMainFrame)
{
    // The restart state is written first and its key is opened to prove it, otherwise the later
    // check that it is gone would pass with nothing deleted.
    theApp.WriteRestartState();
    HKEY key = nullptr;
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, kOpenViewsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    ::RegCloseKey(key);
    m_panel->MoveToSavedOffset(50, 45);
    Post("COM:Exit");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(g_ZipObject.m_controlPanelLeft, 50);
    EXPECT_EQ(g_ZipObject.m_controlPanelTop, 45);
    EXPECT_TRUE(theApp.m_bExitForced);
    EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, kOpenViewsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    char value[MAX_PATH];
    DWORD size = sizeof value;
    // The state has a second part, a value under the run-once key, and the exit must remove that
    // as well.
    EXPECT_NE(::RegGetValueA(HKEY_CURRENT_USER, kRunOnceKey, kRunOnceValue, RRF_RT_ANY, nullptr, value, &size),
              ERROR_SUCCESS);
    MSG msg{};
    // The close is posted, not sent, so it is still waiting here. Removing it keeps the main frame
    // from closing when messages are next pumped.
    EXPECT_TRUE(::PeekMessageA(&msg, theApp.m_pMainFrame->m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(ControlPanelTest, TipsAboutAndTheEnginesPageAreShown)
{
    {
        // The scripted answers last only for this block. The About dialog below has to open for
        // real, so that the driver can find it and read its owner.
        ScriptedPrompts prompts(IDOK);
        Post("COM:Tips");
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].kind, "tip-of-the-day");
    }
    HWND owner = nullptr;
    DialogDriver driver([&](DialogDriver& d) {
        owner = ::GetWindow(d.WaitForDialog("About Vexlo"), GW_OWNER);
        d.PressAsync(IDOK);
        d.WaitGone();
    });
    Post("COM:AboutVexlo");
    EXPECT_TRUE(driver.Finish());
    EXPECT_EQ(owner, m_panel->m_hWnd);

    std::vector<std::string> opened;
    // Returning TRUE reports the page as opened, and the address is only noted down.
    CFlashFrame::SetOpenPageHook([&](const char* address) {
        opened.push_back(address);
        return TRUE;
    });
    Post("COM:AboutFlash");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://vexlo.example/player-engine.html"}));
}

TEST_F(ControlPanelTest, WhatTheVocabularyDoesNotHoldDoesNothing)
{
    // Any prompt a command might raise would be answered and counted here instead of holding up
    // the test.
    ScriptedPrompts prompts(IDOK);
    std::vector<std::string> opened;
    CFlashFrame::SetOpenPageHook([&](const char* address) {
        opened.push_back(address);
        return TRUE;
    });
    // A command must match exactly: a different case, a missing prefix, a third part after a
    // second colon or one trailing space is enough to make it unknown. "COM:Exit " therefore does
    // not exit.
    for (const char* argument : {"COM:zip", "Zip", "COM:", "com:Zip", "GOTO", "XYZ:Zip", "COM:Zip:1", "COM:Exit ",
                                 "COM:ClearFavs", "COM:BuildFavs", ""}) {
        SCOPED_TRACE(argument);
        Post(argument);
        EXPECT_TRUE(PanelShown());
    }
    Post(nullptr);   // a copy the player could not make
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(m_helpAsked.empty());
    EXPECT_TRUE(prompts.Seen().empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(theApp.m_bExitForced);
    EXPECT_EQ(g_ZipObject.m_controlPanelLeft, 40);
}

// A button of the movie, clicked at its centre once the panel's face is up
// (frame 6), does what its posted argument does.
struct ButtonClick
{
    int x, y;
    const char* help;   // the topic asked for, or null
    BOOL play;
    bool pageOpened, shown, minimized;
};

// Covers the path from a mouse click through the movie to the posted command, which the tests
// using Post skip.
TEST_F(ControlPanelTest, ClickingAMoviesButtonRunsItsCommand)
{
    // Each row states the whole outcome, including what must not happen. Minimizing leaves shown
    // true, as a minimized window still has the visible style.
    const ButtonClick rows[] = {
        {278, 211, nullptr, FALSE, true, true, false},       // COM:AboutFlash
        {450, 83, "Contents", FALSE, false, true, false},    // GOTO:Contents
        {450, 179, "Zip Open", TRUE, false, true, false},    // GOTO:Zip Open
        {510, 36, nullptr, FALSE, false, false, false},      // COM:Close
        {486, 36, nullptr, FALSE, false, true, true},        // COM:Minimize
    };
    std::vector<std::string> opened;
    CFlashFrame::SetOpenPageHook([&](const char* address) {
        opened.push_back(address);
        return TRUE;
    });
    for (const ButtonClick& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        m_helpAsked.clear();
        opened.clear();
        // Undoes the hiding or minimizing of the row before, so that every row clicks a restored
        // window.
        m_panel->ShowWindow(SW_SHOWNORMAL);
        const DWORD start = ::GetTickCount();
        // The movie moves on only while messages are pumped, so the wait wakes for a message or
        // after 20 ms and then pumps. The unsigned difference stays right even if the tick count
        // wraps round to 0.
        while (m_panel->GetCurrentFrame() != 6 && ::GetTickCount() - start < 5000) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            PumpWaitingMessages();
        }
        ASSERT_EQ(m_panel->GetCurrentFrame(), 6);
        ::SendMessageA(m_panel->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.x, row.y));
        ::SendMessageA(m_panel->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(row.x, row.y));
        // The click only posts its command; this pump delivers it, and the checks must come after
        // it.
        PumpWaitingMessages();
        if (row.help != nullptr)
            EXPECT_EQ(m_helpAsked, (std::vector<std::pair<std::string, BOOL>>{{row.help, row.play}}));
        else
            EXPECT_TRUE(m_helpAsked.empty());
        EXPECT_EQ(!opened.empty(), row.pageOpened);
        EXPECT_EQ(PanelShown(), row.shown);
        EXPECT_EQ(m_panel->IsIconic() != FALSE, row.minimized);
    }
}

TEST_F(ControlPanelTest, TheSplashPlaysFromFrame0To44AndStopsThere)
{
    auto* splash = new CSplashFrame;
    ASSERT_TRUE(splash->Create());
    EXPECT_TRUE(splash->IsWindowVisible());
    RECT window = {};
    ::GetWindowRect(splash->m_hWnd, &window);
    EXPECT_EQ(window.right - window.left, 398);
    EXPECT_EQ(window.bottom - window.top, 286);
    // No message has been pumped since Create, so no timer can have moved the movie yet.
    EXPECT_EQ(splash->CurrentFrame(), 0);
    // Its own timers step it: every frame seen is one more or the same.
    int last = 0;
    // Turns false for good if a frame is ever skipped or the movie goes back.
    bool steady = true;
    const DWORD start = ::GetTickCount();
    while (splash->CurrentFrame() < CSplashFrame::kLastFrame && ::GetTickCount() - start < 20000) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        PumpWaitingMessages();
        const int frame = splash->CurrentFrame();
        steady = steady && (frame == last || frame == last + 1);
        last = frame;
    }
    EXPECT_TRUE(steady);
    EXPECT_EQ(splash->CurrentFrame(), 44);
    ::Sleep(300);
    PumpWaitingMessages();
    // Messages were pumped again after a pause, so a movie that looped or ran on would show
    // another frame by now.
    EXPECT_EQ(splash->CurrentFrame(), 44);
    splash->DestroyWindow();
}

TEST_F(ControlPanelTest, TheSplashWaitEndsAtTheLastFrame)
{
    auto* splash = new CSplashFrame;
    ASSERT_TRUE(splash->Create());
    const DWORD start = ::GetTickCount();
    // The test pumps nothing itself, so the wait must keep the movie's timers running on its own.
    splash->WaitForLastFrame();
    EXPECT_EQ(splash->CurrentFrame(), 44);
    EXPECT_LT(::GetTickCount() - start, 10000u);
    splash->DestroyWindow();
}

TEST_F(ControlPanelTest, TheSplashWaitReturnsAtOnceWithoutAPlayer)
{
    auto* splash = new CSplashFrame;
    ASSERT_TRUE(splash->Create());
    // The pointer is cleared along with the delete, because a null player is what the wait and
    // CurrentFrame can detect. CurrentFrame then answers -1.
    delete splash->m_pPlayer;
    splash->m_pPlayer = nullptr;
    const DWORD start = ::GetTickCount();
    splash->WaitForLastFrame();
    EXPECT_LT(::GetTickCount() - start, 500u);
    EXPECT_EQ(splash->CurrentFrame(), -1);
    splash->DestroyWindow();
}

TEST_F(ControlPanelTest, TheSplashWaitReturnsAtOnceWithoutItsMovie)
{
    // The address is static and shared by all splashes. It is put back right after Create and
    // before the assertions, so a failing one cannot leave the wrong address for later tests.
    const char* saved = CSplashFrame::s_pszMovieURL;
    CSplashFrame::s_pszMovieURL = "RSC://NOSUCHSWF";
    auto* splash = new CSplashFrame;
    const BOOL created = splash->Create();
    CSplashFrame::s_pszMovieURL = saved;
    ASSERT_TRUE(created);
    ASSERT_NE(splash->m_pPlayer, nullptr);
    // The player exists but has nothing to play, so frame 44 would never come and a wait that
    // looked only at the frame would not end.
    EXPECT_FALSE(splash->m_pPlayer->HasMovie());
    const DWORD start = ::GetTickCount();
    splash->WaitForLastFrame();
    EXPECT_LT(::GetTickCount() - start, 500u);
    splash->DestroyWindow();
}

TEST_F(ControlPanelTest, TheSplashWaitPostsAQuitItSeesAgain)
{
    auto* splash = new CSplashFrame;
    ASSERT_TRUE(splash->Create());
    ::PostQuitMessage(7);
    // The wait runs its own message loop, which takes the quit out of the queue and has to stop
    // early because of it.
    splash->WaitForLastFrame();
    EXPECT_LT(splash->CurrentFrame(), 44);
    MSG msg;
    // The quit must be there again with its exit code of 7, or the program's outer loop would
    // never learn of it. Taking it out here also keeps it from ending a loop in a later test.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    splash->DestroyWindow();
}
}

namespace
{
TEST_F(ControlPanelTest, WhileTheGuideGoesOnThePanelStaysHidden)
{
    // Both start false, so a driver that never reaches a step fails the test.
    bool hiddenAtStep2 = false, hiddenBackAtStep1 = false;
    ScriptedPrompts prompts(IDOK);
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForTemplate(IDD_ZIP_STEP1);
            d.SetText(1055, "*.*");
            d.PressAsync(IDC_STEP_NEXT);
            d.WaitForTemplate(IDD_ZIP_STEP2);
            // Looked at with step two up, and again after going back to step one: the panel must
            // not return in between, only when the guide as a whole has ended.
            hiddenAtStep2 = !PanelShown();
            d.PressAsync(IDC_STEP_BACK);
            // Step two must be gone before step one is looked for again, so that Cancel goes to
            // the newly opened dialog.
            d.WaitGone();
            d.WaitForTemplate(IDD_ZIP_STEP1);
            hiddenBackAtStep1 = !PanelShown();
            d.PressAsync(IDC_STEP_CANCEL);
            d.WaitGone();
        },
        20000);
    Post("COM:Zip");
    EXPECT_TRUE(driver.Finish());
    EXPECT_TRUE(hiddenAtStep2);
    EXPECT_TRUE(hiddenBackAtStep1);
    EXPECT_TRUE(PanelShown());
}
}
