// The docking frame at the main frame's right edge: its windows, the width
// drag of its sizing grip driven by posted messages, its activation, and
// the main frame's background painter.
#include "ProgramWindowsTest.h"

#include "app/DockingFrame.h"
#include "app/MDIBackground.h"
#include "app/base/FrameStateRecord.h"

#include <climits>
#include <functional>
#include <string>

namespace
{
// Builds a real docking frame inside the fixture's main frame and checks it through window
// handles, screen rectangles and messages. SetUp lays the dock out before a test measures it, and
// TearDown removes it before its parent goes. The drag tests queue a whole mouse and key script
// first and then enter Track on the same thread, so no real mouse is needed. The background tests
// at the end use neither the dock nor the main frame: one checks plain layout arithmetic, the
// other paints into a memory bitmap and counts pixels.
class DockingFrameTest : public ProgramWindowsTest
{
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        m_dock = new CDockingFrame;
        ASSERT_TRUE(m_dock->LoadFrame(IDR_DOCKEDLIST, 0, nullptr, nullptr));
        // Shown without activation, so the main frame stays the active window.
        m_dock->ShowWindow(SW_SHOWNA);
        m_main->RecalcLayout();
    }
    void TearDown() override
    {
        // Asks the global rather than m_dock, so nothing is destroyed when no docking frame is
        // registered. This must precede the base TearDown, which destroys the parent window.
        if (g_pDockingFrame != nullptr)
            g_pDockingFrame->DestroyWindow();
        ProgramWindowsTest::TearDown();
    }
    HWND Grip() const { return m_dock->m_hWndMDIClient; }
    RECT ScreenRect(HWND window) const
    {
        RECT rect;
        ::GetWindowRect(window, &rect);
        return rect;
    }
    // The grip's left edge dragged to screen x (as a move there), then the
    // rest of the script posted, then Track run.
    void Drag(std::function<void()> script)
    {
        // Empties the queue first, so leftover messages cannot mix with the script.
        PumpWaiting();
        script();
        // Track takes the script from the queue and returns when the drag ends, so every script
        // needs a message that ends it.
        m_dock->m_dockSizer.Track();
    }
    void PostMoveTo(int screenX)
    {
        // Mouse messages carry client coordinates. A target 60 pixels left of the grip's client
        // area becomes x = -60, which MAKELPARAM keeps as the low word 0xFFC4.
        POINT point = {screenX, ScreenRect(Grip()).top + 10};
        ::ScreenToClient(Grip(), &point);
        ::PostMessageA(Grip(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    }
    void PostKey(UINT message, WPARAM key) { ::PostMessageA(Grip(), message, key, 0); }
    // The position sent is 0,0, so the widths expected after a release or right press come from
    // the preceding move.
    void PostButton(UINT message) { ::PostMessageA(Grip(), message, 0, 0); }

    CDockingFrame* m_dock = nullptr;
};

TEST_F(DockingFrameTest, ItIsAChildOfTheMainFrameWithABorderlessClient)
{
    EXPECT_EQ(g_pDockingFrame, m_dock);
    EXPECT_EQ(::GetParent(m_dock->m_hWnd), m_main->m_hWnd);
    // WS_VISIBLE is masked out because SetUp has already shown the window.
    EXPECT_EQ(m_dock->GetStyle() & ~WS_VISIBLE, 0x46800000u);
    EXPECT_EQ(m_dock->GetDockedWidth(), 200);
    ASSERT_NE(Grip(), nullptr);
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrA(Grip(), GWL_STYLE)) & 0xFFFF0FFFu, 0x56800001u);
    EXPECT_EQ(::GetWindowLongPtrA(Grip(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(::GetDlgCtrlID(Grip()), 0xE900);
    // The permanent map holds only attached objects and no temporary wrapper is made, so equality
    // proves that the sizer member itself owns this handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(Grip()), &m_dock->m_dockSizer);
    EXPECT_EQ(::GetMenu(m_dock->m_hWnd), nullptr);
    char title[64] = {};
    ::GetWindowTextA(m_dock->m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, "Vaz Evedudavi");
}

TEST_F(DockingFrameTest, TheGripDragAppliesOrKeepsTheWidth)
{
    const RECT frame = ScreenRect(m_main->m_hWnd);
    const RECT grip = ScreenRect(Grip());
    RECT mainClient;
    ::GetClientRect(m_main->m_hWnd, &mainClient);
    struct Case
    {
        const char* name;
        std::function<void()> script;
        int left;   // the tracked left edge on the screen; kKept: the width stays
    };
    // Measured at the starting width of 200; it stays valid in the loop because each case returns
    // to that width.
    const int inside = grip.left - 60;
    // No real screen coordinate has this value, so it can mark the cancelled cases.
    constexpr int kKept = INT_MIN;
    // The scripts capture locals by reference and post only when Drag calls them, not while the
    // table is built.
    const Case cases[] = {
        {"Escape cancels", [&] { PostMoveTo(inside); PostKey(WM_KEYDOWN, VK_ESCAPE); }, kKept},
        {"Alt cancels", [&] { PostMoveTo(inside); PostKey(WM_SYSKEYDOWN, VK_MENU); }, kKept},
        {"Ctrl cancels", [&] { PostMoveTo(inside); PostKey(WM_KEYDOWN, VK_CONTROL); }, kKept},
        {"other keys are dropped, a release applies",
         [&] { PostMoveTo(inside); PostKey(WM_KEYDOWN, 'A'); PostButton(WM_LBUTTONUP); },
         inside},
        {"a right press applies", [&] { PostMoveTo(inside); PostButton(WM_RBUTTONDOWN); },
         inside},
        {"stops at the frame's left edge",
         [&] { PostMoveTo(frame.left - 300); PostButton(WM_LBUTTONUP); }, frame.left},
        {"stops 20 pixels before the right edge",
         [&] { PostMoveTo(frame.right + 50); PostButton(WM_LBUTTONUP); }, frame.right - 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An applied drag leaves its own width behind, so each case starts again from 200.
        m_dock->SetDockedWidth(200);
        m_main->RecalcLayout();
        // Taken before the drag, since an applied width may resize the grip.
        const RECT before = ScreenRect(Grip());
        POINT right = {before.right, 0};
        ::ScreenToClient(m_main->m_hWnd, &right);
        Drag(c.script);
        EXPECT_EQ(::GetCapture(), nullptr);
        if (c.left == kKept) {
            EXPECT_EQ(m_dock->GetDockedWidth(), 200);
        } else {
            POINT left = {c.left, 0};
            ::ScreenToClient(m_main->m_hWnd, &left);
            const int wanted = right.x - left.x;
            // The tracked edge is limited by the outer frame, the width by the client area. With
            // an 8-pixel border right of the grip, an edge at frame.right - 20 wants 12 and gets
            // 20; an edge at frame.left may want more than the client width and is cut to it.
            EXPECT_EQ(m_dock->GetDockedWidth(), std::max(20, std::min(wanted, int(mainClient.right))));
        }
    }
}

// Takes the capture on a posted message, so the theft happens while Track is running its loop and
// not before.
LRESULT CALLBACK TakeCapture(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        ::SetCapture(window);
    return ::DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(DockingFrameTest, AQuitOrALostCaptureEndsTheDragWithTheWidthKept)
{
    m_dock->SetDockedWidth(150);
    // WM_QUIT is delivered only after the posted messages are used up, so the move is tracked
    // before the quit ends the drag.
    Drag([&] {
        PostMoveTo(ScreenRect(Grip()).left - 40);
        ::PostQuitMessage(7);
    });
    EXPECT_EQ(m_dock->GetDockedWidth(), 150);
    MSG msg;
    // Removing the message also keeps the quit away from later message loops.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is posted again";
    EXPECT_EQ(msg.wParam, 7u);

    WNDCLASSA kind = {};
    kind.lpfnWndProc = TakeCapture;
    kind.hInstance = ::GetModuleHandleA(nullptr);
    kind.lpszClassName = "DockingFrameTestThief";
    ::RegisterClassA(&kind);
    HWND thief = ::CreateWindowA(kind.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, kind.hInstance,
                                 nullptr);
    ASSERT_NE(thief, nullptr);
    Drag([&] {
        PostMoveTo(ScreenRect(Grip()).left - 40);
        ::PostMessageA(thief, WM_APP, 0, 0);
        PostButton(WM_LBUTTONUP);   // never reached: the drag has ended
    });
    EXPECT_EQ(m_dock->GetDockedWidth(), 150);
    // A drag that has lost the capture must not release it from its new owner.
    EXPECT_EQ(::GetCapture(), thief);
    ::ReleaseCapture();
    ::DestroyWindow(thief);
}

TEST_F(DockingFrameTest, RestoredWidthsAreClampedToTheFrame)
{
    RECT client;
    ::GetClientRect(m_main->m_hWnd, &client);
    // Pairs of width asked and width kept: 5 and -40 rise to the minimum of 20, and 100000 falls
    // to the client width.
    const int cases[][2] = {{150, 150}, {5, 20}, {-40, 20}, {100000, int(client.right)}};
    for (const auto& c : cases) {
        m_dock->SetDockedWidth(c[0]);
        EXPECT_EQ(m_dock->GetDockedWidth(), c[1]) << "asked " << c[0];
    }
}

TEST_F(DockingFrameTest, AClickIntoThePaneKeepsTheMainFrameActive)
{
    ::SetActiveWindow(m_main->m_hWnd);
    const LRESULT result = ::SendMessageA(m_dock->m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_main->m_hWnd),
                                          MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // MA_NOACTIVATE refuses the activation but still lets the click through.
    EXPECT_EQ(result, MA_NOACTIVATE);
    EXPECT_EQ(::GetActiveWindow(), m_main->m_hWnd);
}

TEST_F(DockingFrameTest, ItStaysBehindTheStatusBar)
{
    HWND bar = ::CreateWindowA("STATIC", "status", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, m_main->m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR)), nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    ::SetWindowPos(m_dock->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Although the dock was just asked to the top, it must end up directly below the bar in the
    // z-order.
    EXPECT_EQ(::GetWindow(bar, GW_HWNDNEXT), m_dock->m_hWnd);
    ::DestroyWindow(bar);
}

TEST(MDIBackgroundLayout, TilesAndPicturePlaces)
{
    const std::vector<POINT> cells = BackgroundTiles(300, 200);
    std::string placed;
    for (const POINT& p : cells)
        placed += std::to_string(p.x) + "," + std::to_string(p.y) + " ";
    // Tiles step by 128 both ways and the first row starts half a tile to the left: -64 + 3 * 128
    // = 320 covers the width of 300, and two rows cover the height of 200.
    EXPECT_EQ(placed, "-64,0 64,0 192,0 0,128 128,128 256,128 ");
    EXPECT_EQ(BackgroundTiles(0, 0).size(), 1u);
    const POINT small = BackgroundPicturePosition(100, 100);
    // Both x values fit centring a width of 265: (100 - 265) / 2 = -82.5 becomes -82, and (600 -
    // 265) / 2 = 167.5 becomes 167.
    EXPECT_EQ(small.x, -82);   // toward zero
    const POINT large = BackgroundPicturePosition(600, 400);
    EXPECT_EQ(large.x, 167);
    EXPECT_EQ(large.y, 67);
}

class MDIBackgroundTest : public GlobalStateTest
{
protected:
    // The background erased into a 400 by 400 picture first filled grey;
    // the number of pixels of each kind.
    struct Counts
    {
        int unchanged = 0;
        int blue = 0;
    };
    Counts Erase()
    {
        HWND window = ::CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
        CMDIBackground background;
        background.SubclassWindow(window);
        BITMAPINFOHEADER header{sizeof header, 400, 400, 1, 32, BI_RGB};
        void* bits = nullptr;
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP picture =
            ::CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
        // The old bitmap is kept to be selected back, because a bitmap still selected into a DC
        // cannot be deleted.
        HGDIOBJ old = ::SelectObject(dc, picture);
        RECT all = {0, 0, 400, 400};
        HBRUSH grey = ::CreateSolidBrush(RGB(90, 90, 90));
        ::FillRect(dc, &all, grey);
        ::DeleteObject(grey);
        ::SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ::GdiFlush();
        Counts counts;
        // The bits may be read only after GdiFlush, since GDI can batch drawing. At 32 bits a row
        // has no padding, so the picture is one run of 160000 values.
        const auto* pixels = static_cast<const DWORD*>(bits);
        for (int i = 0; i < 400 * 400; ++i) {
            const DWORD p = pixels[i] & 0xFFFFFF;
            // 0x5A is 90, the grey of the fill; its three bytes are equal, so byte order does not
            // matter.
            counts.unchanged += p == 0x5A5A5A;
            counts.blue += p == 0x0000FF;   // BGR in the DIB: pure blue
        }
        ::SelectObject(dc, old);
        ::DeleteObject(picture);
        ::DeleteDC(dc);
        // Detached while the local object still exists and before the window is destroyed.
        background.UnsubclassWindow();
        ::DestroyWindow(window);
        return counts;
    }
    CWinApp m_app{"Background Test"};
};

TEST_F(MDIBackgroundTest, ThePictureIsDrawnWithoutItsBlueAndNothingDuringARestore)
{
    const Counts painted = Erase();
    // More than 1000 of the 160000 pixels must have changed.
    EXPECT_LT(painted.unchanged, 400 * 400 - 1000) << "the picture is drawn";
    EXPECT_EQ(painted.blue, 0) << "pure blue is left out";
    const int restoring = g_bRestoringEnvironment;
    g_bRestoringEnvironment = 1;
    const Counts untouched = Erase();
    g_bRestoringEnvironment = restoring;
    EXPECT_EQ(untouched.unchanged, 400 * 400);
}
}
