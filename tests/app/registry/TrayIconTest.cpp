// The tray icon through its seam: added once, modified when shown again,
// deleted on hide and by its destructor, added again after a failure; its
// menu by the window kinds' states, its left click by option 401, and the
// app bar frame (its owner) carrying out what they ask for.
#include "MainFrameFixture.h"

#include "app/AppBarFrame.h"
#include "app/FlashFrame.h"
#include "app/QMXSingleDocTemplate.h"
#include "app/TrayIcon.h"
#include "framework/MenuSeam.h"
#include "support/PumpMessages.h"

#include <string>
#include <vector>

namespace
{
// Tests send this message straight to the app bar in place of the shell, with the icon's id as
// wParam and the mouse message as lParam.
constexpr UINT kCallback = WM_USER + 29;
// It must equal the id CTrayIcon gives the shell, since a notification with any other id is
// ignored.
constexpr UINT kIconId = 558;

struct Call
{
    DWORD message;
    // A copy, because the seam only lends the structure for the length of the call and later calls
    // must not change what was recorded.
    NOTIFYICONDATAA data;
};

// The fixture puts a recorder between CTrayIcon and the shell, so no test touches the real
// notification area. It also owns an app bar frame and a tray icon joined to each other: mouse
// messages go in through either one, and shell calls, posted commands and menu requests come out
// to be checked.
class TrayIconTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // The lambda holds the fixture's this pointer, so TearDown has to put the old seam back
        // before the fixture dies. It reads m_answer at each call, which lets a test make the
        // shell fail halfway through.
        m_previous = CTrayIcon::SetNotifySeam([this](DWORD message, NOTIFYICONDATAA& data) {
            m_calls.push_back({message, data});
            return m_answer;
        });
        m_bar = new CAppBarFrame;
        RECT rect = {0, 0, 200, 100};
        ASSERT_TRUE(m_bar->Create(nullptr, "Bar", WS_POPUP, rect));
        theApp.m_pAppBarFrame = m_bar;
        // The link is needed both ways: the bar passes its callback message to the icon, and the
        // icon posts its commands to the bar.
        m_bar->SetTrayIcon(&m_tray);
        // Naming the owner shows nothing yet, so each test starts with an empty m_calls.
        m_tray.SetNotificationWnd(m_bar, kCallback);
        m_savedTrayClick = theApp.m_nTrayClick;
    }
    void TearDown() override
    {
        // The handlers refer to locals of the test that has just ended, so none may outlive it.
        CMenuSeam::SetHandler(nullptr);
        theApp.m_nTrayClick = m_savedTrayClick;
        theApp.m_pAppBarFrame = nullptr;
        if (::IsWindow(m_bar->m_hWnd))
            m_bar->DestroyWindow();
        // Hiding comes before the seam is put back, so a delete still goes to the recorder. The
        // member's destructor runs later and then finds no shown icon to remove.
        m_tray.Hide();
        CTrayIcon::SetNotifySeam(m_previous);
        MainFrameFixture::TearDown();
    }
    std::vector<DWORD> Messages() const
    {
        std::vector<DWORD> out;
        for (const Call& c : m_calls)
            out.push_back(c.message);
        return out;
    }
    // The commands waiting for the app bar, taken off its queue.
    std::vector<UINT> TakePosted(UINT message)
    {
        std::vector<UINT> out;
        MSG msg;
        // The filter takes this one message and leaves the rest queued. The low word of a
        // WM_COMMAND's wParam is the command id; removing the messages also lets a test use this
        // call to empty the queue first.
        while (::PeekMessageA(&msg, m_bar->m_hWnd, message, message, PM_REMOVE))
            out.push_back(LOWORD(msg.wParam));
        return out;
    }
    // The WM_NULLs waiting for the app bar (a filter of 0 to 0 takes any
    // message, so the others are handled on the way).
    int TakeNulls()
    {
        int nulls = 0;
        MSG msg;
        // The bound ends the loop even if the dispatched messages keep bringing new ones.
        for (int n = 0; n < 1000 && ::PeekMessageA(&msg, m_bar->m_hWnd, 0, 0, PM_REMOVE); ++n) {
            if (msg.message == WM_NULL)
                ++nulls;
            else
                ::DispatchMessageA(&msg);
        }
        return nulls;
    }
    CFlashFrame* MakePanel()
    {
        theApp.m_pControlPanel = new CFlashFrame;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(theApp.m_pControlPanel->Create());
        return theApp.m_pControlPanel;
    }

    std::vector<Call> m_calls;
    // What the recorder answers for the shell; FALSE makes the next call fail.
    BOOL m_answer = TRUE;
    CTrayIcon m_tray;
    CAppBarFrame* m_bar = nullptr;

private:
    CTrayIcon::NotifySeam m_previous;
    int m_savedTrayClick = 0;
};

TEST_F(TrayIconTest, ShownTwiceItIsAddedThenModifiedAndHidingTwiceDeletesOnce)
{
    CTrayIcon tray;
    ASSERT_TRUE(tray.Create(m_bar, kCallback));
    EXPECT_TRUE(tray.Show(IDI_TRAY));
    EXPECT_TRUE(tray.Show(IDI_TRAY));
    EXPECT_TRUE(tray.IsShown());
    tray.Hide();
    EXPECT_FALSE(tray.IsShown());
    EXPECT_TRUE(tray.SetIcon(0u));   // nothing shown: the shell is not asked
    // Four operations make three calls: the first Show adds, the second modifies and Hide deletes,
    // while SetIcon afterwards adds nothing to the list.
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_DELETE}));
}

TEST_F(TrayIconTest, TheIconCarriesItsIdTipAndCallbackInThePlatformsOwnSize)
{
    CTrayIcon tray;
    tray.SetNotificationWnd(m_bar, kCallback);
    ASSERT_TRUE(tray.Show(IDI_TRAY));
    ASSERT_EQ(m_calls.size(), 1u);
    const NOTIFYICONDATAA& data = m_calls[0].data;
    EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAA));
    EXPECT_EQ(data.hWnd, m_bar->m_hWnd);
    EXPECT_EQ(data.uID, kIconId);
    EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(data.uCallbackMessage, kCallback);
    EXPECT_NE(data.hIcon, nullptr);
    // Show was given no text, so it finds the tip itself; SetIcon below gets the same icon
    // resource and sends none.
    EXPECT_EQ(std::string(data.szTip), "Vexlo");
    // Without an owner there is no callback, without a tip no NIF_TIP.
    CTrayIcon bare;
    ASSERT_TRUE(bare.SetIcon(IDI_TRAY));   // no string 558: no tip
    EXPECT_EQ(m_calls.back().data.uFlags, static_cast<UINT>(NIF_ICON));
}

TEST_F(TrayIconTest, TheDestructorRemovesAShownIconOnly)
{
    {
        // The inner blocks make each destructor run before the calls are checked.
        CTrayIcon shown;
        shown.Create(m_bar, kCallback);
        shown.Show(IDI_TRAY);
    }
    {
        CTrayIcon neverShown;
        neverShown.Create(m_bar, kCallback);
    }
    ASSERT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
    // The shell knows an icon by its window and id together, so the delete must repeat the pair
    // used by the add.
    EXPECT_EQ(m_calls[1].data.uID, kIconId);
    EXPECT_EQ(m_calls[1].data.hWnd, m_bar->m_hWnd);
}

TEST_F(TrayIconTest, AFailedCallLeavesNoIconSoTheNextShowAdds)
{
    // With NIM_ADD the calls are a failed add and a good add, two in all. With NIM_MODIFY a good
    // add comes first, then the failed modify and a new add, three in all.
    for (DWORD failing : {NIM_ADD, NIM_MODIFY}) {
        SCOPED_TRACE(failing);
        // The tray of the previous pass was shown when it was destroyed, so its NIM_DELETE is
        // still in the list and would spoil the counts.
        m_calls.clear();
        CTrayIcon tray;
        tray.Create(m_bar, kCallback);
        if (failing == NIM_MODIFY) {
            ASSERT_TRUE(tray.Show(IDI_TRAY));
        }
        m_answer = FALSE;
        EXPECT_FALSE(tray.Show(IDI_TRAY));
        // A failed modify also counts as the icon being gone; otherwise the next Show would try to
        // modify again instead of adding.
        EXPECT_FALSE(tray.IsShown());
        m_answer = TRUE;
        EXPECT_TRUE(tray.Show(IDI_TRAY));
        EXPECT_EQ(m_calls.back().message, static_cast<DWORD>(NIM_ADD));
        EXPECT_EQ(Messages().size(), failing == NIM_ADD ? 2u : 3u);
    }
}

TEST_F(TrayIconTest, AMissingIconResourceChangesNothing)
{
    CTrayIcon tray;
    tray.Create(m_bar, kCallback);
    ASSERT_TRUE(tray.Show(IDI_TRAY));
    // The icon is loaded before the shell is called, so a failed load leaves the shown icon and
    // its state as they were.
    EXPECT_FALSE(tray.Show(9999));
    EXPECT_FALSE(tray.SetIcon(9999u));
    EXPECT_TRUE(tray.IsShown());
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD}));
}

TEST_F(TrayIconTest, TheTipIsCutAt63CharactersAndKeptWhenNoneIsGiven)
{
    // A null instance asks for a system icon, which is shared and needs no DestroyIcon.
    HICON icon = ::LoadIconA(nullptr, MAKEINTRESOURCEA(32512));
    CTrayIcon tray;
    const std::string longTip(100, 'x');
    ASSERT_TRUE(tray.SetIcon(icon, longTip.c_str()));
    // Of the 100 characters the first 63 are kept, and the text still ends in a null.
    EXPECT_EQ(std::string(m_calls.back().data.szTip), std::string(63, 'x'));
    ASSERT_TRUE(tray.SetIcon(icon, "short"));
    EXPECT_EQ(std::string(m_calls.back().data.szTip), "short");
    // A null tip means no change, not an empty tip: the text of the call before is sent again.
    ASSERT_TRUE(tray.SetIcon(icon, nullptr));
    EXPECT_EQ(std::string(m_calls.back().data.szTip), "short");
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_MODIFY}));
}

TEST_F(TrayIconTest, TheMenuOffersToCloseWhatIsShownAndToOpenWhatIsNot)
{
    CFlashFrame* panel = MakePanel();
    struct Case
    {
        bool panel, explorer, navigator, appBar;
        std::vector<std::pair<UINT, std::string>> items;
    };
    // The mixed row would catch an entry that reads another kind's state: panel and Navigator
    // shown give 33026 and 33025, Explorer and app bar absent give 33065 and 33011.
    const Case cases[] = {
        {false, false, false, false,
         {{33063, "Open Control Panel"}, {33065, "Open Explorer"}, {33064, "Open Navigator"},
          {33011, "Open Vaz evedudavi"}}},
        {true, true, true, true,
         {{33026, "Close Control Panel"}, {33066, "Close Explorer"}, {33025, "Close Navigator"},
          {33012, "Close Vaz evedudavi"}}},
        {true, false, true, false,
         {{33026, "Close Control Panel"}, {33065, "Open Explorer"}, {33025, "Close Navigator"},
          {33011, "Open Vaz evedudavi"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.panel << c.explorer << c.navigator << c.appBar);
        // For the panel, the Navigator's main frame and the app bar, visibility is the state; for
        // the Explorer it is set up by opening a window or not.
        panel->ShowWindow(c.panel ? SW_SHOW : SW_HIDE);
        theApp.m_pMainFrame->ShowWindow(c.navigator ? SW_SHOW : SW_HIDE);
        m_bar->ShowWindow(c.appBar ? SW_SHOW : SW_HIDE);
        CZipExplorer* explorer = c.explorer ? OpenExplorer(Archive("shown.zip")) : nullptr;
        MenuRequest seen;
        int menus = 0;
        // The answer 0 means nothing was chosen, so no command follows and the states stay as set.
        CMenuSeam::SetHandler([&](const MenuRequest& request) {
            seen = request;
            ++menus;
            return 0u;
        });
        // Earlier WM_NULLs are taken off first, so the one counted below comes from this menu.
        TakeNulls();
        // SendMessage returns only after the bar has handled the click, so the request has been
        // recorded by the next line.
        EXPECT_EQ(m_bar->SendMessage(kCallback, kIconId, WM_RBUTTONUP), 1);
        ASSERT_EQ(menus, 1);
        EXPECT_EQ(seen.owner, m_bar->m_hWnd);
        EXPECT_EQ(seen.flags, static_cast<UINT>(TPM_RIGHTBUTTON));
        // Four window kinds, a separator and the exit entry.
        ASSERT_EQ(seen.items.size(), 6u);
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(seen.items[i].id, c.items[i].first);
            EXPECT_EQ(seen.items[i].text, c.items[i].second);
        }
        EXPECT_EQ(seen.items[4].id, 0u);
        EXPECT_NE(seen.items[4].state & MF_SEPARATOR, 0u);
        EXPECT_EQ(seen.items[5].id, 33027u);
        EXPECT_EQ(seen.items[5].text, "Exit Vexlo");
        // The owner hears from the menu after it closes.
        EXPECT_EQ(TakeNulls(), 1);
        // The next row may expect no Explorer at all.
        if (explorer != nullptr)
            CloseExplorersQuietly();
    }
}

TEST_F(TrayIconTest, ALeftClickPostsTheCommandOfOption401)
{
    struct Case
    {
        int option;
        std::vector<UINT> posted;
    };
    // Options 1 and 4 both open the app bar. Values outside 0 to 4 post nothing, yet the click
    // still counts as handled and returns 1.
    const Case cases[] = {{0, {33063}}, {1, {33011}}, {2, {33065}}, {3, {33064}},
                          {4, {33011}}, {5, {}},      {-1, {}}};
    // Commands left over from the setup would otherwise be counted in the first case.
    TakePosted(WM_COMMAND);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        theApp.m_nTrayClick = c.option;
        EXPECT_EQ(m_tray.OnTrayNotification(kIconId, WM_LBUTTONUP), 1);
        // Nothing pumps messages in between, so the command is still queued here and is removed
        // without being carried out.
        EXPECT_EQ(TakePosted(WM_COMMAND), c.posted);
    }
}

TEST_F(TrayIconTest, AnotherIconIdAnotherMouseMessageOrADisabledIconIsIgnored)
{
    int menus = 0;
    CMenuSeam::SetHandler([&](const MenuRequest&) {
        ++menus;
        return 0u;
    });
    // Option 0 would post 33063, so a left click wrongly accepted below would show up in the
    // queue.
    theApp.m_nTrayClick = 0;
    EXPECT_EQ(m_tray.OnTrayNotification(kIconId + 1, WM_RBUTTONUP), 0);
    EXPECT_EQ(m_tray.OnTrayNotification(kIconId + 1, WM_LBUTTONUP), 0);
    EXPECT_EQ(m_tray.OnTrayNotification(kIconId, WM_MOUSEMOVE), 0);
    // From here the id and the message are both right, and only the flag stops the menu.
    m_tray.m_bEnabled = FALSE;
    EXPECT_EQ(m_tray.OnTrayNotification(kIconId, WM_RBUTTONUP), 0);
    EXPECT_EQ(menus, 0);
    EXPECT_TRUE(TakePosted(WM_COMMAND).empty());
}

TEST_F(TrayIconTest, TheAppBarCarriesOutTheMenusCommands)
{
    CFlashFrame* panel = MakePanel();
    struct Case
    {
        UINT command;
        CWnd* window;   // nullptr: the Explorer windows
        bool shown;
    };
    // The panel stays shown while the Explorer windows close: without any
    // window left the program would end.
    panel->ShowWindow(SW_SHOW);
    // The order matters, as each case starts from the state the last one left: windows are shown
    // and then hidden, and the panel comes last, hidden and then shown again.
    const Case cases[] = {
        {33064, theApp.m_pMainFrame, true}, {33025, theApp.m_pMainFrame, false},
        {33011, m_bar, true},               {33012, m_bar, false},
        {33065, nullptr, true},             {33066, nullptr, false},
        {33026, panel, false},              {33063, panel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The choice comes as the menu gives it: posted to the owner.
        CMenuSeam::SetHandler([&](const MenuRequest&) { return c.command; });
        m_bar->SendMessage(kCallback, kIconId, WM_RBUTTONUP);
        // The chosen command is only posted, so the window changes once the queue has been
        // handled.
        PumpWaitingMessages();
        if (c.window != nullptr)
            EXPECT_EQ(c.window->IsWindowVisible() != FALSE, c.shown);
        else
            EXPECT_EQ(UsedExplorerSlots() > 0, c.shown);
    }
    // Exit goes on to the application, which asks the main frame to end.
    m_bar->SendMessage(WM_COMMAND, 33027, 0);
    MSG msg{};
    // Taking the message off the queue proves it was posted and also keeps the exit from being
    // carried out during the test.
    ASSERT_TRUE(::PeekMessageA(&msg, theApp.m_pMainFrame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 33024);
}

TEST_F(TrayIconTest, TheAppBarFrameStaysHiddenAfterItsInitialUpdate)
{
    // TRUE asks for a visible frame, so it is the app bar frame itself that stays hidden.
    CDocument* doc = theApp.m_pAppBarTemplate->OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = pos != nullptr ? doc->GetNextView(pos) : nullptr;
    ASSERT_NE(view, nullptr);
    CFrameWnd* frame = view->GetParentFrame();
    // Any showing put off to a posted message has happened by the time visibility is checked.
    PumpWaitingMessages();
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CAppBarFrame)));
    EXPECT_EQ(frame->GetActiveView(), view);
    frame->DestroyWindow();
}
}

namespace
{
TEST_F(TrayIconTest, TheWindowKindShowsIcon557WithItsTipAndHidesIt)
{
    CTrayIcon* saved = theApp.m_pTrayIcon;
    CTrayIcon tray;
    tray.SetNotificationWnd(m_bar, kCallback);
    theApp.m_pTrayIcon = &tray;
    theApp.ShowWindowKind(kWindowTrayIcon, 1);
    EXPECT_TRUE(tray.IsShown());
    theApp.ShowWindowKind(kWindowTrayIcon, 0);
    EXPECT_FALSE(tray.IsShown());
    // The pointer goes back before the local icon is destroyed, so the application never keeps a
    // dead one.
    theApp.m_pTrayIcon = saved;
    ASSERT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
    EXPECT_NE(m_calls[0].data.hIcon, nullptr);
    EXPECT_EQ(std::string(m_calls[0].data.szTip), "Vexlo");
}
}
