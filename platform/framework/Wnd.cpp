/*
 * Ties C++ objects to system windows and wraps the calls made on them. CreateEx installs a thread
 * hook that attaches the object and puts AfxWndProc in place while the window is being created, so
 * its early messages already reach the object. At the other end FinishNcDestroy undoes both and
 * calls PostNcDestroy, where an object may delete itself. Handles are looked up in the calling
 * thread's map, as permanent objects or temporary wrappers. RunModalLoop pumps messages through
 * the current thread object until EndModalLoop or WM_QUIT.
 */
#include "framework/Wnd.h"

#include "framework/DataExchange.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/ThreadState.h"
#include "framework/UserException.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::~CWnd()
{
    // An object that dies before its window takes the window with it.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // The handle is still set if the window was not destroyed or the map names another object for
    // it; the map must not keep a pointer to a dead object.
    if (m_hWnd != nullptr)
        Detach();
}

// --- handle maps ------------------------------------------------------------

BOOL CWnd::Attach(HWND hWnd)
{
    // An object holds one window at a time; Detach must come before another Attach.
    ASSERT(m_hWnd == nullptr);
    if (hWnd == nullptr)
        return FALSE;
    m_hWnd = hWnd;
    // The map belongs to the calling thread, so FromHandlePermanent finds this object only on the
    // thread that attached it.
    GetThreadState().windows.Add(hWnd, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        GetThreadState().windows.Remove(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return GetThreadState().windows.FindPermanent(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return GetThreadState().windows.FromHandle(hWnd);
}

void CWnd::DeleteTempMap()
{
    GetThreadState().windows.DeleteTemporary();
}

void CWnd::HookProcedure()
{
    auto previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC));
    // Hooking twice would record AfxWndProc as its own previous procedure and lose the real one.
    if (previous == AfxWndProc)
        return;
    m_pfnSuper = previous;
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    HookProcedure();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = ::GetDlgItem(HandleOf(parent), static_cast<int>(id));
    return control != nullptr && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    // m_pfnSuper is null when the window had AfxWndProc from the start or was only attached; then
    // there is no procedure to put back.
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// --- creation ---------------------------------------------------------------

LRESULT CALLBACK CreationHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadState& state = GetThreadState();
    // The hook runs for each window the thread creates, and HCBT_CREATEWND comes before the new
    // window's WM_NCCREATE, with its handle in wParam.
    if (code == HCBT_CREATEWND && state.creating != nullptr) {
        CWnd* wnd = state.creating;
        // Cleared at once, so that a plain window created during this one's WM_CREATE is not
        // attached to the same object.
        state.creating = nullptr;
        wnd->Attach(reinterpret_cast<HWND>(wParam));
        wnd->HookProcedure();
    }
    return CallNextHookEx(state.creationHook, code, wParam, lParam);
}

// Must be paired with AfxUnhookWindowCreate, which takes the returned pointer back. A nested
// creation raises the depth from 1 to 2 without a second hook, and the hook goes when the depth
// falls back to 0.
CWnd* AfxHookWindowCreate(CWnd* wnd)
{
    ThreadState& state = GetThreadState();
    if (state.creationDepth++ == 0)
        state.creationHook = SetWindowsHookExA(WH_CBT, CreationHookProc, nullptr, GetCurrentThreadId());
    CWnd* previous = state.creating;
    state.creating = wnd;
    return previous;
}

void AfxUnhookWindowCreate(CWnd* previous)
{
    ThreadState& state = GetThreadState();
    // Puts back the outer creation's waiting object, or null if the hook has already attached it.
    state.creating = previous;
    if (--state.creationDepth == 0) {
        UnhookWindowsHookEx(state.creationHook);
        state.creationHook = nullptr;
    }
}

namespace
{
// The hook stays in place while creations nest (a window made in another's WM_CREATE).
struct CreationHook
{
    explicit CreationHook(CWnd* wnd) : previous(AfxHookWindowCreate(wnd)) {}
    ~CreationHook() { AfxUnhookWindowCreate(previous); }
    CWnd* previous;
};

const char* DefaultWindowClass()
{
    static const char* name = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return name;
}
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Callers may pass a null class name to get the framework's default class; an override can set
    // its own first.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = DefaultWindowClass();
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU idOrMenu, void* param)
{
    CREATESTRUCTA cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = param;
    // An override may change any field of cs, which is why the window is created from cs and not
    // from the arguments. FALSE stops here, before a window exists.
    if (!PreCreateWindow(cs))
        return FALSE;
    HWND hWnd;
    {
        // The hook attaches the object, so the returned handle only tells success. It is kept in a
        // local because a failed creation may already have run PostNcDestroy, which can delete
        // this object.
        CreationHook hook(this);
        hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    // A failed WM_CREATE has destroyed the window and detached the object already.
    return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param)
{
    // A rectangle from 10 to 110 gives a width of 100. For a child window the system reads the
    // menu argument as the control's id.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, HandleOf(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    param);
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// Empty here; CView overrides it to delete itself. When ~CWnd destroys the window, virtual calls
// resolve to this version, so the object is not deleted a second time.
void CWnd::PostNcDestroy()
{
}

void CWnd::FinishNcDestroy()
{
    // The main window of a thread ends the thread's message loop.
    if (CWinThread* thread = AfxGetThread(); thread != nullptr && thread->m_pMainWnd == this) {
        // Cleared so that the thread does not keep a pointer to an object that may delete itself
        // below.
        thread->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    // This clears m_hWnd, so if PostNcDestroy deletes the object, ~CWnd finds no window left to
    // destroy or detach. PostNcDestroy comes last, since no member may be touched after it.
    UnsubclassWindow();
    PostNcDestroy();
}

// --- family -----------------------------------------------------------------

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // The search starts above this window, so a frame does not find itself. GetParent gives the
    // owner of a popup, so a dialog owned by a frame finds that frame.
    for (HWND h = ::GetParent(m_hWnd); h != nullptr; h = ::GetParent(h))
        if (CWnd* wnd = FromHandlePermanent(h); wnd != nullptr && wnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(wnd);
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* frame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    // Climbs through nested frames until one has no frame above it.
    while (frame != nullptr) {
        CFrameWnd* parent = frame->GetParentFrame();
        if (parent == nullptr)
            break;
        frame = parent;
    }
    return frame;
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND top = m_hWnd;
    // Stops at the first window without WS_CHILD and so does not go on to its owner: a button in a
    // dialog owned by a frame yields the dialog.
    while ((::GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD) != 0 && ::GetParent(top) != nullptr)
        top = ::GetParent(top);
    return FromHandle(top);
}

CWnd* CWnd::GetDescendantWindow(int id, BOOL onlyPermanent) const
{
    // Depth first: a child's own id is tested before its descendants, and those before the next
    // sibling. With onlyPermanent, a match that has no permanent object is passed over and the
    // search goes on.
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id) {
            CWnd* wnd = onlyPermanent ? FromHandlePermanent(child) : FromHandle(child);
            if (wnd != nullptr)
                return wnd;
        }
        // FromHandle rather than FromHandlePermanent, so that the search also passes through
        // windows that have no object of their own.
        CWnd* childWnd = FromHandle(child);
        if (CWnd* found = childWnd->GetDescendantWindow(id, onlyPermanent))
            return found;
    }
    return nullptr;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL onlyPermanent)
{
    for (HWND child = ::GetTopWindow(m_hWnd); child != nullptr; child = ::GetNextWindow(child, GW_HWNDNEXT)) {
        // Permanent objects are called directly through AfxCallWndProc; otherwise the message goes
        // to each child window, with or without an object.
        if (onlyPermanent) {
            if (CWnd* wnd = FromHandlePermanent(child))
                AfxCallWndProc(wnd, child, message, wParam, lParam);
        } else {
            ::SendMessageA(child, message, wParam, lParam);
        }
        if (deep && ::GetTopWindow(child) != nullptr)
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, deep, onlyPermanent);
    }
}

// --- style, text, geometry --------------------------------------------------

namespace
{
BOOL ModifyLong(HWND hWnd, int index, DWORD remove, DWORD add, UINT swpFlags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hWnd, index));
    // Bits in add win over bits in remove. Style 5 with remove 4 and add 2 becomes 3.
    DWORD changed = (style & ~remove) | add;
    // FALSE means that nothing had to change, not that the call failed.
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrA(hWnd, index, static_cast<LONG_PTR>(changed));
    // The system caches frame data, so a changed border or caption shows only after a SetWindowPos
    // with SWP_FRAMECHANGED, which callers pass in swpFlags.
    if (swpFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, remove, add, swpFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, remove, add, swpFlags);
}

void CWnd::GetWindowText(CString& text) const
{
    int length = GetWindowTextLength();
    // One more than the length, for the terminator. The reported length can exceed the real one,
    // so the text is taken up to the first null.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
    text = buffer.c_str();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font->GetSafeHandle() : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// Mapping both corners in one call lets the system keep left and right in order for mirrored
// windows.
void CWnd::ClientToScreen(LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    return ::SetWindowPos(m_hWnd, HandleOf(insertAfter), x, y, width, height, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    // An alternate owner comes first; without one, a child is centred on its parent and another
    // window on its owner.
    HWND owner = alternateOwner != nullptr ? alternateOwner->m_hWnd
                 : (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd)
                                           : ::GetWindow(m_hWnd, GW_OWNER);
    RECT self;
    ::GetWindowRect(m_hWnd, &self);
    RECT area;
    RECT limit;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoA(::MonitorFromWindow(owner != nullptr ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    limit = monitor.rcWork;
    // A child is positioned in its parent's client coordinates, so the client area replaces the
    // screen work area as both the target and the limit.
    if (GetStyle() & WS_CHILD) {
        ::GetClientRect(owner, &area);
        limit = area;
    } else if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
    } else {
        // With no owner, or a hidden or minimized one, the window is centred in the monitor's work
        // area.
        area = limit;
    }
    int width = self.right - self.left;
    int height = self.bottom - self.top;
    // An area from 0 to 1000 and a width of 300 give x = 350.
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    // Keep the window inside the work area (or the parent's client area).
    if (x + width > limit.right)
        x = limit.right - width;
    // Tested after the right edge so that the left wins when the window is too wide: a width of
    // 1000 in a limit of 0 to 800 gives -200, then 0. The vertical tests work the same way.
    if (x < limit.left)
        x = limit.left;
    if (y + height > limit.bottom)
        y = limit.bottom - height;
    if (y < limit.top)
        y = limit.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::RedrawWindow(LPCRECT rect, CRgn* region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region != nullptr ? static_cast<HRGN>(region->GetSafeHandle()) : nullptr,
                          flags);
}

// The caller sets fMask and the fields it names; cbSize is filled in here. The system call returns
// the scroll box position, where 0 is a normal value, so it is not used as a success flag.
BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw)
{
    info->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, bar, info, redraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const
{
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::GetScrollLimit(int bar) const
{
    SCROLLINFO info{};
    if (!GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The highest position the scroll box can reach is less than nMax when a page size is set:
    // nMax 99 and nPage 10 give 99 - 9 = 90.
    int page = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
    return info.nMax - page;
}

// --- menus ------------------------------------------------------------------

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* menu)
{
    return ::SetMenu(m_hWnd, menu != nullptr ? menu->m_hMenu : nullptr);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

// --- modal loop -------------------------------------------------------------

int CWnd::RunModalLoop(DWORD flags)
{
    m_bContinueModal = true;
    // The result if the loop ends without EndModalLoop having set another.
    m_nModalResult = -1;
    bool idle = true;
    LONG idleCount = 0;
    // Showing the window is put off until the queue is first empty, so that pending messages are
    // handled before it appears.
    bool showOnIdle = (flags & MLF_SHOWONIDLE) != 0 && !(GetStyle() & WS_VISIBLE);
    HWND parent = ::GetParent(m_hWnd);
    MSG msg;
    CWinThread* thread = AfxGetThread();
    while (m_bContinueModal) {
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showOnIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showOnIdle = false;
            }
            // Sent at the first idle step of a period only; an idle message further down sets
            // idleCount back to 0 and starts a new period.
            if (!(flags & MLF_NOIDLEMSG) && parent != nullptr && idleCount == 0)
                ::SendMessageA(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // Idle work goes to this window as WM_KICKIDLE with a rising count, instead of to the
            // thread's OnIdle, and goes on until the window answers 0.
            if ((flags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = false;
        }
        do {
            // The thread's own PumpMessage is used, so its message translation and thread messages
            // keep working during the modal run.
            BOOL got = thread != nullptr ? thread->PumpMessage() : FALSE;
            if (!got) {
                // WM_QUIT ends the loop and goes on to the thread's own loop.
                PostQuitMessage(0);
                return -1;
            }
            // The message just handled may have called EndModalLoop, so the flag is tested before
            // the loop can wait for another.
            if (!ContinueModal())
                break;
            if (CWinThread::IsIdleMessage(&thread->m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return m_bContinueModal;
}

void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    // WM_NULL wakes the loop if it would next block in GetMessage, as after a call from a
    // WM_KICKIDLE handler; without it the loop would end only when some other message came.
    if (m_bContinueModal) {
        m_bContinueModal = false;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        // A CUserException leaves the exchange at once, so fields handled before the failing one
        // keep their new values. Other exceptions pass on to the caller.
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        // The failed exchange has told the user and put the focus on the control.
        return FALSE;
    }
    return TRUE;
}

// With nothing to exchange, UpdateData succeeds; classes with fields override this.
void CWnd::DoDataExchange(CDataExchange*)
{
}
