// The Zip List bar over the fake shell: its default edge as edges are taken,
// its state in the registry, its popup menu in both window-kind states and
// the route of each command.
#include "AppBarTest.h"

#include "app/AppBarFrame.h"
#include "app/VexloApp.h"
#include "engine/catalogue/ListDoc.h"
#include "views/ZLFloatView.h"
#include "views/ZipListFrame.h"
#include "framework/MenuSeam.h"
#include "support/PumpMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Runs real bars against a registry key of the test's own and records requests for window kinds
// instead of carrying them out. Key and handler are static in CAppBarFrame, so both are replaced
// before the first bar is made and put back afterwards.
class ZipBarTest : public AppBarTest
{
protected:
    void SetUp() override
    {
        AppBarTest::SetUp();
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process number and the test's name keep runs at the same time apart. The key is also
        // deleted up front, in case an interrupted run left a state behind that would override the
        // defaults.
        m_key = std::string("Software\\Corvane\\Vexlo\\ZipBarTest\\") + std::to_string(::GetCurrentProcessId()) + "-" +
                test->name();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
        m_previousKey = CAppBarFrame::SetStateKey(m_key);
        m_previousKinds = CAppBarFrame::SetWindowKindHandler(
            [this](int kind, int mode) { m_kinds.emplace_back(kind, mode); });
    }
    void TearDown() override
    {
        // The base goes first: any bar destroyed there writes its state and needs the test's key
        // still in place. Only then is the key switched back and deleted.
        AppBarTest::TearDown();
        CAppBarFrame::SetWindowKindHandler(std::move(m_previousKinds));
        CAppBarFrame::SetStateKey(m_previousKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
    }

    // Creates a bar and hands its window to the fixture's list; null means that the window could
    // not be made.
    CAppBarFrame* Frame()
    {
        auto* frame = new CAppBarFrame;
        if (!frame->LoadFrame(1, WS_POPUP))
            return nullptr;
        m_windows.push_back(frame->m_hWnd);
        return frame;
    }

    // A "State" value as an earlier run would have left it.
    bool StoreState(const uint8_t* bytes, size_t size) const
    {
        HKEY key = nullptr;
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            return false;
        const LONG result = ::RegSetValueExA(key, "State", 0, REG_BINARY, bytes, static_cast<DWORD>(size));
        ::RegCloseKey(key);
        return result == ERROR_SUCCESS;
    }

    std::vector<uint8_t> StoredState() const
    {
        // Larger than the 48-byte record, so a value of the wrong length, up to 64 bytes, would be
        // seen with its true size.
        std::vector<uint8_t> bytes(64);
        DWORD size = static_cast<DWORD>(bytes.size());
        DWORD type = 0;
        // A missing value, one over 64 bytes and one that is not binary all give an empty vector.
        // On success size holds the bytes actually read.
        if (::RegGetValueA(HKEY_CURRENT_USER, m_key.c_str(), "State", RRF_RT_ANY, &type, bytes.data(), &size) !=
                ERROR_SUCCESS ||
            type != REG_BINARY)
            return {};
        bytes.resize(size);
        return bytes;
    }

    std::string m_key, m_previousKey;
    CAppBarFrame::WindowKindHandler m_previousKinds;
    std::vector<std::pair<int, int>> m_kinds;
};

TEST_F(ZipBarTest, DefaultEdgeIsLeftThenRightThenFloating)
{
    struct Case
    {
        bool leftTaken, rightTaken;
        int edge;
    };
    const Case cases[] = {
        {false, false, ABE_LEFT}, {false, true, ABE_LEFT}, {true, false, ABE_RIGHT}, {true, true, AppBarState::edgeFloat}};
    // A made-up handle; a non-null entry is what marks the edge as taken by another bar.
    const HWND other = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4242));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftTaken << c.rightTaken);
        m_shell.m_autoHide[ABE_LEFT] = c.leftTaken ? other : nullptr;
        m_shell.m_autoHide[ABE_RIGHT] = c.rightTaken ? other : nullptr;
        CAppBarFrame* frame = Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->State().edge, c.edge);
        // Without a stored state a bar starts with auto-hide and on-top both set, wherever it ends
        // up.
        EXPECT_EQ(frame->State().autoHide, 1u);
        EXPECT_EQ(frame->State().alwaysOnTop, 1u);
        EXPECT_EQ(frame->m_nAppBarFlags, 0x35);
        EXPECT_GT(frame->State().dockedSize[ABE_LEFT], 150);
        EXPECT_EQ(frame->State().floating.Width(), 225);
        EXPECT_TRUE(::GetWindowLongPtrA(frame->m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
        // Destroyed within the pass, because the bar writes its state as it goes and that value
        // has to be deleted before the next case.
        frame->DestroyWindow();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());   // what it wrote would win next time
    }
}

TEST_F(ZipBarTest, StateIsReadAtCreationAndWrittenAtDestruction)
{
    AppBarState stored;
    stored.edge = AppBarState::edgeRight;
    // Differs from the default of 1, so the equality below can only hold if the record was really
    // read.
    stored.autoHide = 0;
    stored.alwaysOnTop = 1;
    // Indexed by edge in the order left, top, right, bottom, so the right edge has 200.
    stored.dockedSize = {160, 50, 200, 50};
    stored.floating = AppBarState::Rect{100, 100, 325, 400};
    const auto record = EncodeAppBarState(stored);
    ASSERT_TRUE(StoreState(record.data(), record.size()));

    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->State(), stored);
    // Shown, the bar applies it: docked right, 200 wide.
    frame->Dock();
    RECT window{};
    frame->GetWindowRect(&window);
    EXPECT_EQ(window.right, FakeShell::kScreenWidth);
    EXPECT_EQ(window.right - window.left, 200);

    ::RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
    // Copied now, because the frame is not used after DestroyWindow and its shell messages are
    // looked up by handle. With the key just deleted, the value read back must come from the
    // destruction.
    const HWND hwnd = frame->m_hWnd;
    frame->DestroyWindow();
    const std::vector<uint8_t> bytes = StoredState();
    ASSERT_EQ(bytes.size(), 48u);
    // 0x30 is 48, the same as the size checked above, stored with the low byte first.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<uint8_t>{0x30, 0, 0, 0}));
    EXPECT_EQ(DecodeAppBarState(std::span<const uint8_t, 48>(bytes.data(), 48)).edge, AppBarState::edgeRight);
    const std::vector<DWORD> messages = m_shell.MessagesOf(hwnd);
    ASSERT_FALSE(messages.empty());
    // Leaving the shell's list is the bar's last message to it.
    EXPECT_EQ(messages.back(), static_cast<DWORD>(ABM_REMOVE));
}

TEST_F(ZipBarTest, UnsoundOrShortStateKeepsTheDefaults)
{
    AppBarState wild;
    wild.edge = 7;
    const auto record = EncodeAppBarState(wild);
    // Only the first 12 bytes of the 48 are stored. The record is too short to be taken, and the
    // bar keeps its default edge.
    ASSERT_TRUE(StoreState(record.data(), 12));
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->State().edge, ABE_LEFT);
}

// Takes the place of the real menu's tracking: the handler copies the items and returns 0, as if
// nothing were chosen, so no command runs. It refers to a local, so the previous handler is put
// back before the function returns.
std::vector<MenuItem> TrackedMenu(CAppBarFrame& frame)
{
    std::vector<MenuItem> seen;
    CMenuSeam::Handler previous = CMenuSeam::SetHandler([&](const MenuRequest& request) {
        seen = request.items;
        return 0u;
    });
    frame.ShowPopupMenu();
    CMenuSeam::SetHandler(std::move(previous));
    return seen;
}

TEST_F(ZipBarTest, MenuOffersItsThirteenItemsInBothStates)
{
    struct Row
    {
        UINT id;
        const char* text;
    };
    const std::vector<Row> closed = {{33013, "Open Guide"},          {33065, "Open Explorer"},
                                     {33014, "Open Navigator"},      {0, ""},
                                     {33015, "Alway on top"},        {33016, "Auto Hide"},
                                     {33214, "Single click to Open"}, {0, ""},
                                     {32983, "Clear Vaz Evedudavi"}, {32984, "Build Vaz Evedudavi"},
                                     {0, ""},                        {33012, "Close Vaz evedudavi"},
                                     {33027, "Exit Vexlo"}};
    // Only the first three rows depend on what is open; the rest are shared by both states.
    std::vector<Row> open = closed;
    open[0] = {33026, "Close Guide"};
    open[1] = {33066, "Close Explorer"};
    open[2] = {33025, "Close Navigator"};

    for (const bool on : {false, true}) {
        CAppBarFrame::MenuFacts facts;
        // One value drives all the facts, so the two passes are everything off and everything on.
        facts.controlPanelShown = facts.explorerOpen = facts.mainFrameShown = on;
        facts.alwaysOnTop = facts.autoHide = on;
        const std::vector<MenuItem> items = CAppBarFrame::MenuItems(facts);
        const std::vector<Row>& rows = on ? open : closed;
        ASSERT_EQ(items.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(items[i].id, rows[i].id);
            if (rows[i].id != 0)
                EXPECT_EQ(items[i].text, rows[i].text);
            // Only these two rows show a check mark, and only in the second pass; 33214 must stay
            // unchecked in both.
            const bool checkable = rows[i].id == 33015 || rows[i].id == 33016;
            EXPECT_EQ((items[i].state & MF_CHECKED) != 0, on && checkable);
        }
    }

    // The menu as tracked: the bar's own state, every command enabled
    // (Clear's handler lies on the bar's route).
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    const std::vector<MenuItem> tracked = TrackedMenu(*frame);
    ASSERT_EQ(tracked.size(), 13u);
    EXPECT_EQ(tracked[0].text, "Open Guide");
    // Rows 4 and 5 are the on-top and auto-hide items, checked because a new bar starts with both
    // set.
    EXPECT_TRUE(tracked[4].state & MF_CHECKED);
    EXPECT_TRUE(tracked[5].state & MF_CHECKED);
    for (const MenuItem& item : tracked)
        EXPECT_EQ(item.state & (MF_GRAYED | MF_DISABLED), 0u) << item.text;
}

// Without a docked list frame the application stays out of 32983: the bar
// itself enables it (as the real menu's WM_INITMENUPOPUP asks each item) and
// empties the application's list document.
TEST_F(ZipBarTest, ClearIsEnabledAndClearsTheListWithoutAListFrame)
{
    // The precondition of this test: with a list frame present, the command could be answered
    // elsewhere.
    ASSERT_EQ(g_pZipListFrame, nullptr);
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    CMenu menu;
    ASSERT_TRUE(frame->BuildPopupMenu(menu));
    // Sent by hand, as the system does before a popup opens. The items have to be read after it,
    // since it is what sets their enabled state.
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetSafeHmenu()), 0);
    const std::vector<MenuItem> items = CMenuSeam::ReadItems(menu.GetSafeHmenu());
    ASSERT_EQ(items.size(), 13u);
    // (33214 is the list view's own; this bar has no view.)
    for (const MenuItem& item : items)
        if (item.id != CAppBarFrame::cmdSingleClick)
            EXPECT_EQ(item.state & (MF_GRAYED | MF_DISABLED), 0u) << item.text;

    CListDoc list;
    // The document lives on the stack and must not delete itself.
    list.m_bAutoDelete = FALSE;
    ASSERT_TRUE(list.OnNewDocument());
    // Raises the next folder number above 1, so that finding 1 again after the command proves that
    // the list was emptied.
    list.NewFolderNode(-1, -1);
    ASSERT_GT(list.m_nFolderNext, 1);
    // The command reaches the list through theApp. The pointer is exchanged only for the command
    // and put back before the local document goes out of scope.
    CListDoc* previous = std::exchange(theApp.m_pListDoc, &list);
    frame->SendMessage(WM_COMMAND, CAppBarFrame::cmdClearList, 0);
    theApp.m_pListDoc = previous;
    EXPECT_EQ(list.m_nFolderNext, 1);
}

// The drop target is OLE's while the bar is shown: registered on showing
// (once), revoked on hiding and, when still shown, on destruction.
TEST_F(ZipBarTest, TheDropTargetIsRegisteredWhileShown)
{
    std::vector<std::string> calls;
    IDropTarget* registered = nullptr;
    // Both functions are replaced so that OLE is not involved. They refer to locals, which is why
    // the previous pair is put back at the end.
    CAppBarFrame::DropRegistration previous = CAppBarFrame::SetDropRegistration(
        {[&](HWND, IDropTarget* target) {
             calls.push_back("register");
             registered = target;
             return S_OK;
         },
         [&](HWND) {
             calls.push_back("revoke");
             return S_OK;
         }});
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(calls.empty());
    frame->ShowWindow(SW_SHOWNA);
    // Showing a shown bar must not register again, just as hiding a hidden one must not revoke
    // again.
    frame->ShowWindow(SW_SHOWNA);
    EXPECT_NE(registered, nullptr);
    frame->ShowWindow(SW_HIDE);
    frame->ShowWindow(SW_HIDE);
    EXPECT_EQ(calls, (std::vector<std::string>{"register", "revoke"}));
    frame->ShowWindow(SW_SHOWNA);
    // Destroyed while still shown, so the revocation has to come from the destruction.
    frame->DestroyWindow();
    EXPECT_EQ(calls, (std::vector<std::string>{"register", "revoke", "register", "revoke"}));
    CAppBarFrame::SetDropRegistration(std::move(previous));
}

// The window's own answers: the client area starts 20 pixels below the
// frame's top while the caption is shown, and a floating bar's smallest
// tracking size is its frame around 100 x 40 client pixels.
TEST_F(ZipBarTest, CaptionAndMinimumSizeAsTheWindowAnswers)
{
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    // The frame the bar's fixed style puts around its client area.
    RECT edges{0, 0, 0, 0};
    ::AdjustWindowRectEx(&edges, static_cast<DWORD>(::GetWindowLongPtrA(frame->m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(frame->m_hWnd, GWL_EXSTYLE)));
    // Adjusting an empty rectangle pushes its left and top below zero by the thickness of the
    // border; negated, they are the border's sizes.
    const int cx = -edges.left, cy = -edges.top;
    for (const int shown : {1, 0}) {
        SCOPED_TRACE(shown);
        frame->m_bCaptionShown = shown;
        RECT rect{10, 20, 210, 320};
        // With FALSE as wParam the message carries a plain RECT, which goes in as the window's
        // rectangle and comes out as the client area. The caption takes its 20 pixels from the top
        // only.
        frame->SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(rect, (RECT{10 + cx, 20 + cy + (shown ? 20 : 0), 210 - cx, 320 - cy}));
    }
    frame->m_bCaptionShown = 1;
    // SWP_FRAMECHANGED makes the system compute the client area again, so that the changed caption
    // flag takes effect.
    frame->SetWindowPos(nullptr, 0, 0, 200, 300, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT client{};
    frame->GetClientRect(&client);
    EXPECT_EQ(client, (RECT{0, 0, 200 - 2 * cx, 300 - 2 * cy - 20}));

    const int screenX = ::GetSystemMetrics(SM_CXSCREEN), screenY = ::GetSystemMetrics(SM_CYSCREEN);
    MINMAXINFO info{};
    // Set directly, so that the size limits are tested without moving or docking the window.
    frame->m_state.edge = AppBarState::edgeFloat;
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 100 + 2 * cx);
    // 40 client pixels, the border above and below, and the 20 of the caption, which is still
    // shown here.
    EXPECT_EQ(info.ptMinTrackSize.y, 40 + 2 * cy + 20);
    EXPECT_EQ(info.ptMaxTrackSize.x, screenX);
    EXPECT_EQ(info.ptMaxTrackSize.y, screenY);
    // Docked at the left: at most half the screen wide.
    info = MINMAXINFO{};
    frame->m_state.edge = AppBarState::edgeLeft;
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Only the width is halved at a side edge; the height may still fill the screen.
    EXPECT_EQ(info.ptMaxTrackSize.x, screenX / 2);
    EXPECT_EQ(info.ptMaxTrackSize.y, screenY);
}

TEST_F(ZipBarTest, CommandsShowAndHideTheirWindowKinds)
{
    struct Case
    {
        UINT id;
        int kind, mode;
    };
    // Mode 1 shows a kind and mode 0 hides it. Several commands may ask for the same thing, as
    // 33013 and 33063 both do for kind 0.
    const Case cases[] = {{33013, 0, 1}, {33063, 0, 1}, {33026, 0, 0}, {33014, 1, 1}, {33064, 1, 1},
                          {33025, 1, 0}, {33065, 4, 1}, {33066, 4, 0}, {33011, 2, 1}, {33010, 3, 0},
                          {33012, 2, 0}};
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        m_kinds.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        // Comparing the whole list also proves that the command made exactly one request.
        EXPECT_EQ(m_kinds, (std::vector<std::pair<int, int>>{{c.kind, c.mode}}));
    }
}

TEST_F(ZipBarTest, TogglesAndTheFloatingHide)
{
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    // A new bar has both settings on, so the first use of either toggle turns it off.
    frame->SendMessage(WM_COMMAND, 33015, 0);
    EXPECT_EQ(frame->State().alwaysOnTop, 0u);
    frame->SendMessage(WM_COMMAND, 33016, 0);
    EXPECT_EQ(frame->State().autoHide, 0u);
    frame->SendMessage(WM_COMMAND, 33016, 0);
    EXPECT_EQ(frame->State().autoHide, 1u);

    // 33047 hides only a floating auto-hide bar.
    m_kinds.clear();
    // The bar has auto-hide on but is docked at an edge, so the command does nothing until the
    // edge is changed to floating.
    frame->SendMessage(WM_COMMAND, 33047, 0);
    EXPECT_TRUE(m_kinds.empty());
    frame->m_state.edge = AppBarState::edgeFloat;
    frame->SendMessage(WM_COMMAND, 33047, 0);
    EXPECT_EQ(m_kinds, (std::vector<std::pair<int, int>>{{kWindowAppBar, 0}}));
}

// The close button: press and release over it closes the bar; press, move
// off and release does nothing.
TEST_F(ZipBarTest, CloseButtonClosesOnlyWhenReleasedOverIt)
{
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "press, leave, release" : "press, release");
        CAppBarFrame* frame = Frame();
        ASSERT_NE(frame, nullptr);
        // A place well inside the screen, so the coordinates packed into the messages stay
        // positive.
        frame->SetWindowPos(nullptr, 300, 200, 225, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT window{};
        frame->GetWindowRect(&window);
        const RECT caption = frame->CaptionRect();
        const CCaptionBar::Layout layout = frame->m_captionBar.LayoutOf(caption);
        // The layout counts from the window's corner, while the non-client messages take screen
        // coordinates; hence the window's position is added to the button's centre.
        POINT close{window.left + (layout.close.left + layout.close.right) / 2,
                    window.top + (layout.close.top + layout.close.bottom) / 2};
        // The button counts as caption to the system. The same message also sets the hover state,
        // which is how the bar knows which button is meant.
        ASSERT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCAPTION);
        EXPECT_EQ(frame->m_nHover, CCaptionBar::codeClose);

        frame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(close.x, close.y));
        EXPECT_TRUE(frame->m_captionBar.ButtonState(CCaptionBar::codeClose) & CCaptionBar::statePressed);
        // 100 across and 150 down lies in the bar's body, clear of the caption.
        POINT at = leave ? POINT{window.left + 100, window.top + 150} : close;
        // The move and the release are sent as client messages. Over the button y is then
        // negative, because the caption lies above the client area.
        frame->ScreenToClient(&at);
        frame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        EXPECT_EQ((frame->m_captionBar.ButtonState(CCaptionBar::codeClose) & CCaptionBar::statePressed) != 0, !leave);
        m_kinds.clear();
        frame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        // Lets a close that was posted rather than sent arrive before the requests are compared.
        PumpWaitingMessages();
        EXPECT_EQ(frame->m_captionBar.ButtonState(CCaptionBar::codeClose) & CCaptionBar::statePressed, 0);
        const std::vector<std::pair<int, int>> none, closed{{kWindowAppBar, 0}};
        EXPECT_EQ(m_kinds, leave ? none : closed);
        frame->DestroyWindow();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
    }
}

// The title band read back from a DIB: black first, red 3 higher at each
// stripe, grey when inactive.
TEST(CaptionBarTest, TitleStripesRiseInRedAndGreyWhenInactive)
{
    constexpr int kWidth = 300, kHeight = 20;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    // A negative height makes the first row in memory the top one, so y can be used as it is.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    // Kept to be selected back at the end, since a bitmap cannot be deleted while a DC holds it.
    HGDIOBJ old = ::SelectObject(dc, dib);
    const auto pixel = [&](int x, int y) {
        // Four bytes a pixel, so rows need no padding. Blue comes first in memory and red third,
        // hence the reversed order in RGB.
        const auto* p = static_cast<const uint8_t*>(bits) + (y * kWidth + x) * 4;
        return RGB(p[2], p[1], p[0]);
    };

    CCaptionBar bar;
    const RECT caption{0, 0, kWidth, kHeight};
    const RECT title = bar.LayoutOf(caption).title;
    EXPECT_EQ(title.left, 23);
    EXPECT_EQ(title.right, kWidth - 23);
    // At least 1, as a title with fewer pixels than stripes would otherwise give a step of 0.
    const int step = std::max<int>(1, (title.right - title.left) / CCaptionBar::kStripes);

    // GDI may hold drawing back in a batch, so the flush has to come before the bits are read
    // directly.
    bar.Paint(TRUE, dc, caption);
    ::GdiFlush();
    // The stripes right of the 90-pixel title image, which covers the first.
    const int firstClear = (90 + step - 1) / step;
    // firstClear rounds up, so the first stripe tested starts at or after the image's end: a step
    // of 4 gives (90 + 3) / 4 = 23, which starts at 92.
    for (int stripe = firstClear; stripe < firstClear + 5; ++stripe) {
        SCOPED_TRACE(stripe);
        EXPECT_EQ(pixel(title.left + stripe * step, 10), RGB(3 * stripe, 0, 0));
        // The last column of the same stripe, on the lowest row: the colour fills the stripe's
        // whole width and reaches the bottom.
        EXPECT_EQ(pixel(title.left + stripe * step + step - 1, 19), RGB(3 * stripe, 0, 0));
    }
    EXPECT_EQ(CCaptionBar::StripeColour(0), RGB(0, 0, 0));
    // 3 x 100 would be 300, so red is held at 255.
    EXPECT_EQ(CCaptionBar::StripeColour(100), RGB(255, 0, 0));

    bar.Paint(FALSE, dc, caption);
    ::GdiFlush();
    // The first column after the image, the middle and the last column: an inactive title has one
    // colour throughout.
    for (const int x : {int(title.left + 90), int(title.left + title.right) / 2, int(title.right - 1)})
        EXPECT_EQ(pixel(x, 5), RGB(192, 192, 192)) << x;

    ::SelectObject(dc, old);
    ::DeleteObject(dib);
    ::DeleteDC(dc);
}

TEST(CaptionBarTest, HitTestCodes)
{
    CCaptionBar bar;
    const RECT caption{4, 4, 204, 24};
    struct Case
    {
        POINT point;
        int code;
    };
    // The caption starts at 4 and each button area is 23 wide, so 26 is the last column of the
    // left one and 27 the first of the title. (203, 23) is the last point inside, as right and
    // bottom are excluded; points outside give 0.
    const Case cases[] = {{{5, 10}, 3},   {{26, 10}, 3},   {{27, 10}, 2},  {{30, 10}, 2},  {{100, 10}, 2},
                          {{190, 10}, 20}, {{203, 23}, 20}, {{100, 30}, 0}, {{2, 10}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(bar.HitTest(caption, c.point), c.code) << c.point.x << "," << c.point.y;
}

TEST_F(ZipBarTest, ClosingEndsTheProgramOnlyWhenNothingKeepsIt)
{
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    int ends = 0;
    // Counts the requests instead of ending the test program. It refers to a local, so the
    // previous handler is put back below.
    CAppBarFrame::EndProgramHandler previous = CAppBarFrame::SetEndProgramHandler([&] { ++ends; });
    // A shown bar keeps the program (the kind handler here leaves it shown).
    theApp.m_pAppBarFrame = frame;
    frame->ShowWindow(SW_SHOWNA);
    frame->SendMessage(WM_COMMAND, 33012, 0);
    EXPECT_EQ(ends, 0);
    frame->ShowWindow(SW_HIDE);
    // The same command with the bar hidden: nothing keeps the program any more, and the end is
    // asked for once.
    frame->SendMessage(WM_COMMAND, 33012, 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m_kinds, (std::vector<std::pair<int, int>>{{kWindowAppBar, 0}, {kWindowAppBar, 0}}));
    theApp.m_pAppBarFrame = nullptr;
    CAppBarFrame::SetEndProgramHandler(std::move(previous));
}

// The bar's first showing offers the scan when the list's first view is
// empty, and only then; showing it again asks nothing.
TEST_F(ZipBarTest, TheFirstShowingOffersTheScanOfAnEmptyList)
{
    for (const int items : {0, 2}) {
        SCOPED_TRACE(items);
        CAppBarFrame* frame = Frame();
        ASSERT_NE(frame, nullptr);
        CZLFloatView view;   // the list's first view, without a window
        // The view has no window, so its count is set directly; this is all the offer looks at
        // here.
        view.m_nItemCount = items;
        CListDoc list;
        list.m_bAutoDelete = FALSE;
        list.m_pFirstListView = &view;
        CListDoc* previousList = std::exchange(theApp.m_pListDoc, &list);
        CAppBarFrame* previousBar = std::exchange(theApp.m_pAppBarFrame, frame);
        // The prompts of both passes add up in one list, so each pass counts from where it began.
        const size_t before = m_prompts.Seen().size();
        // Goes through the application itself, not the recording handler, so the bar is really
        // docked and shown.
        theApp.ShowWindowKind(kWindowAppBar, 1);
        EXPECT_TRUE(frame->IsDocked());
        EXPECT_TRUE(frame->IsWindowVisible());
        theApp.ShowWindowKind(kWindowAppBar, 0);
        theApp.ShowWindowKind(kWindowAppBar, 1);
        EXPECT_EQ(m_prompts.Seen().size() - before, items == 0 ? 1u : 0u);
        theApp.m_pAppBarFrame = previousBar;
        theApp.m_pListDoc = previousList;
        // Detached before the local view and document go out of scope.
        list.m_pFirstListView = nullptr;
        frame->DestroyWindow();
    }
}

TEST_F(ZipBarTest, FavoritesScanPromptRunsSuspended)
{
    CAppBarFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    frame->PromptFavoritesScan(FALSE);   // no list view to be empty
    EXPECT_TRUE(m_prompts.Seen().empty());
    // TRUE asks even without an empty list view, where FALSE stayed silent.
    frame->PromptFavoritesScan(TRUE);
    EXPECT_EQ(m_prompts.Seen().size(), 1u);
    // The suspension lasts no longer than the prompt; left set, it would keep ApplyState and the
    // hide timer from working.
    EXPECT_EQ(frame->m_bSuspend, 0);
}
}
