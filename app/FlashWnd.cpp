/*
 * Hosts one movie player in a window and turns window messages into player calls. OnCreate fetches
 * the player and OnDestroy deletes it, so the handlers have to allow for a null m_pPlayer. Input
 * and timer calls go through WithWindowDC, which lends the player a device context while they run.
 * The label and wait methods let derived windows steer the movie while messages keep flowing, so a
 * wait can end with the window gone.
 */
#include "app/FlashWnd.h"

#include "app/PlayerWindow.h"
#include "app/PlayerRegistry.h"
#include "app/base/ProgramMessages.h"
#include "platform/swf/SwfPalette.h"

#include <algorithm>

namespace
{
// How long past the movie's own length a wait may last.
constexpr ULONGLONG kWaitSlackMs = 3000;
constexpr DWORD kWaitSliceMs = 50;
}

// A zero marks a code that no key produces. VK_LEFT at index 0 gives code 1, VK_BACK at index 7
// gives 8.
const BYTE PlayerKeyTable[19] = {
    VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_INSERT, VK_DELETE, 0, VK_BACK, 0, 0, 0, 0, VK_RETURN,
    VK_UP,   VK_DOWN,  VK_PRIOR, VK_NEXT, VK_TAB, VK_ESCAPE,
};

int PlayerKeyCode(UINT virtualKey)
{
    // Without this test key 0 would match the first zero in the table, at index 6, and come back
    // as code 7.
    if (virtualKey == 0)
        return 0;
    for (int i = 0; i < static_cast<int>(sizeof PlayerKeyTable); ++i) {
        if (PlayerKeyTable[i] == virtualKey)
            return i + 1;
    }
    return 0;
}

IMPLEMENT_DYNAMIC(CFlashWnd, CWnd)

BEGIN_MESSAGE_MAP(CFlashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_SIZE()
    ON_WM_ACTIVATEAPP()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_MESSAGE(WM_FSCOMMAND, OnFSCommand)
END_MESSAGE_MAP()

CFlashWnd::CFlashWnd() = default;

// The handlers of a derived class no longer run at this point, only those of this class. OnDestroy
// leaves m_pPlayer null, and the delete then does nothing.
CFlashWnd::~CFlashWnd()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    delete m_pPlayer;
}

BOOL CFlashWnd::Create()
{
    return FALSE;
}

BOOL CFlashWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    CWnd::PreCreateWindow(cs);
    return TRUE;
}

CSwfClip* CFlashWnd::GotoLabel(const char* label)
{
    if (m_pPlayer == nullptr)
        return nullptr;
    CSwfClip* clip = nullptr;
    int frame = -1;
    if (!m_pPlayer->ResolveLabel(label, &clip, &frame) || clip == nullptr || frame < 0)
        return nullptr;
    m_pPlayer->GotoClipFrame(clip, frame);
    return clip;
}

BOOL CFlashWnd::GotoLabelAndPlay(const char* label)
{
    if (GotoLabel(label) == nullptr)
        return FALSE;
    if (m_pPlayer != nullptr)
        m_pPlayer->Play();
    return TRUE;
}

void CFlashWnd::WaitWhilePlaying()
{
    if (m_pPlayer != nullptr && m_pPlayer->HasMovie())
        PumpWhilePlaying(m_pPlayer->Stage().Movie()->root.frames.size(), -1);
}

// Dispatches the messages of the whole thread, not just this window's, so other handlers may run
// before it returns. The time-out ends the wait for a movie that loops: 100 frames of 50 ms give
// 5000 ms plus 3000 of slack.
void CFlashWnd::PumpWhilePlaying(size_t frameCount, int untilFrame)
{
    if (m_pPlayer == nullptr || !m_pPlayer->HasMovie())
        return;
    const SwfMovie* movie = m_pPlayer->Stage().Movie();
    ULONGLONG length = static_cast<ULONGLONG>(movie->FrameInterval()) * frameCount;
    ULONGLONG deadline = ::GetTickCount64() + length + kWaitSlackMs;
    HWND self = m_hWnd;
    // The window is checked first: once it is gone this object may be too.
    while (::IsWindow(self) && m_pPlayer != nullptr && m_pPlayer->HasMovie() && m_pPlayer->Playing() &&
           (untilFrame < 0 || GetCurrentFrame() < untilFrame)) {
        ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return;
        MSG msg;
        // With an empty queue the loop sleeps until input comes, but at most 50 ms at a time, so
        // that its conditions and the deadline are looked at again.
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                        static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, kWaitSliceMs)),
                                        QS_ALLINPUT);
            continue;
        }
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

int CFlashWnd::GetCurrentFrame() const
{
    return m_pPlayer != nullptr ? m_pPlayer->GetCurrentFrame() : -1;
}

int CFlashWnd::OnCreate(LPCREATESTRUCTA cs)
{
    if (Default() == -1)
        return -1;
    m_pPlayer = GetWindowPlayer(m_hWnd);
    if (m_pPlayer != nullptr) {
        m_pPlayer->AttachWindow(cs->hInstance, m_hWnd);
        SMenuState state;
        m_pPlayer->GetMenuState(&state);
        m_pPlayer->UpdateMenuState(&state);
    }
    // Without a player the window shows nothing, but it exists.
    return 0;
}

// The player goes before the queue is emptied, so it can post no further commands afterwards. Each
// command taken out carries a text that must be freed.
void CFlashWnd::OnDestroy()
{
    Default();
    delete m_pPlayer;
    m_pPlayer = nullptr;
    // Commands the movie posted and nobody will read now.
    MSG msg;
    while (::PeekMessageA(&msg, m_hWnd, WM_FSCOMMAND, WM_FSCOMMAND, PM_REMOVE))
        TakeFSCommand(msg.wParam);
}

void CFlashWnd::OnPaint()
{
    // Called even without a player: a window whose paint region is not validated is sent WM_PAINT
    // again and again.
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_pPlayer != nullptr && dc != nullptr) {
        m_pPlayer->SetCurrentDC(dc);
        if (!m_bSlidePaint) {
            m_pPlayer->Draw(dc, ps.rcPaint);
        } else if (const CBitBuffer* buffer = m_pPlayer->DrawingBuffer()) {
            // During a slide the picture is copied, not drawn. With m_ptSlide at (30, 0), buffer
            // column 30 lands at the window's left edge, which has itself moved 30 to the right,
            // so the picture stands still on the screen.
            const RECT& fixed = m_pPlayer->m_rcFixed;
            POINT from = m_pPlayer->m_ptSlide;
            RECT part{from.x, from.y, from.x + (fixed.right - fixed.left), from.y + (fixed.bottom - fixed.top)};
            buffer->Blit(dc, part, fixed.left, fixed.top);
        }
        m_pPlayer->SetCurrentDC(nullptr);
    }
    ::EndPaint(m_hWnd, &ps);
}

template <class Call>
void CFlashWnd::WithWindowDC(Call call)
{
    if (m_pPlayer == nullptr)
        return;
    HDC dc = ::GetDC(m_hWnd);
    m_pPlayer->SetCurrentDC(dc);
    call(*m_pPlayer);
    // The call may have left the window without its player.
    if (m_pPlayer != nullptr)
        m_pPlayer->SetCurrentDC(nullptr);
    if (dc != nullptr)
        ::ReleaseDC(m_hWnd, dc);
}

void CFlashWnd::OnTimer(UINT_PTR id)
{
    if (id == 1)
        WithWindowDC([](PlayerWindow& player) { player.FrameAdvance(); });
    else if (id == 2)
        WithWindowDC([](PlayerWindow& player) { player.BlinkCaret(); });
    else
        Default();
}

void CFlashWnd::OnMouseMove(UINT flags, CPoint point)
{
    WithWindowDC([&](PlayerWindow& player) { player.MouseMove(point.x, point.y, (flags & MK_LBUTTON) != 0); });
}

// The capture brings the button's release here even when the mouse has left the window.
void CFlashWnd::OnLButtonDown(UINT, CPoint point)
{
    ::SetCapture(m_hWnd);
    WithWindowDC([&](PlayerWindow& player) { player.MouseDown(point.x, point.y); });
}

void CFlashWnd::OnLButtonUp(UINT, CPoint point)
{
    ::ReleaseCapture();
    WithWindowDC([&](PlayerWindow& player) { player.MouseUp(point.x, point.y); });
}

BOOL CFlashWnd::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    if (hitTest == HTCLIENT && m_pPlayer != nullptr && m_pPlayer->UpdateCursor())
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CFlashWnd::OnKeyDown(UINT key, UINT, UINT)
{
    int code = PlayerKeyCode(key);
    if (code != 0) {
        // Shift counts 1 and control 2, so both together give 3. A negative key state means that
        // the key is down.
        int modifiers = (::GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (::GetKeyState(VK_CONTROL) < 0 ? 2 : 0);
        WithWindowDC([&](PlayerWindow& player) { player.Key(code, modifiers); });
    }
    Default();
}

void CFlashWnd::OnChar(UINT key, UINT, UINT)
{
    // Backspace, tab and return come through WM_KEYDOWN.
    if (key == 8 || key == 9 || key == 13)
        return;
    WithWindowDC([&](PlayerWindow& player) { player.Key(static_cast<int>(key), 0); });
}

// A new size makes the buffers stale, but during a slide they are kept because OnPaint copies from
// them.
void CFlashWnd::OnSize(UINT, int, int)
{
    Default();
    if (!m_bSlidePaint && m_pPlayer != nullptr)
        m_pPlayer->DropBuffers();
}

UINT CFlashWnd::RealizeHalftonePalette()
{
    HDC dc = ::GetDC(m_hWnd);
    if (dc == nullptr)
        return 0;
    UINT changed = 0;
    if (HPALETTE palette = CreateSwfHalftonePalette()) {
        // The old palette is kept to be selected back before the delete, because a palette must
        // not be deleted while a device context holds it.
        HPALETTE old = ::SelectPalette(dc, palette, FALSE);
        changed = ::RealizePalette(dc);
        if (old != nullptr)
            ::SelectPalette(dc, old, TRUE);
        ::DeleteObject(palette);
    }
    ::ReleaseDC(m_hWnd, dc);
    return changed == GDI_ERROR ? 0 : changed;
}

void CFlashWnd::OnActivateApp(BOOL active, DWORD)
{
    Default();
    if (active && m_pPlayer != nullptr)
        RealizeHalftonePalette();
}

BOOL CFlashWnd::OnQueryNewPalette()
{
    if (m_pPlayer != nullptr && RealizeHalftonePalette() != 0)
        m_pPlayer->DropBuffers();
    return 0;
}

// Realising a palette can itself cause this message, so answering our own change could go round
// without end.
void CFlashWnd::OnPaletteChanged(CWnd* focusWnd)
{
    if (CWnd::HandleOf(focusWnd) != m_hWnd)
        OnQueryNewPalette();
}

LRESULT CFlashWnd::OnFSCommand(WPARAM wParam, LPARAM)
{
    // A window that does not answer its movie's commands still frees them.
    TakeFSCommand(wParam);
    return 0;
}
