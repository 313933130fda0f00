// The window procedure of every framework window and the dispatch of its
// messages: window messages through the message map, WM_COMMAND and
// WM_NOTIFY through OnCmdMsg (after the control that sent them had its
// reflected turn), owner-drawn items to their control or menu.
#include "framework/Wnd.h"

#include "framework/CmdUI.h"
#include "framework/Exception.h"
#include "framework/Menu.h"
#include "framework/PromptSeam.h"
#include "framework/ThreadState.h"

// The map has no entries of its own, so CWnd's OnDrawItem and OnMeasureItem are not reachable
// through it; DispatchOwnerDraw calls them directly.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The permanent lookup makes no temporary wrapper, so a window without an object gets the
    // system's default handling.
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (wnd == nullptr)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return AfxCallWndProc(wnd, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ThreadState& state = GetThreadState();
    // Handlers that send messages re-enter this function. Each level keeps the outer message on
    // its stack and puts it back at the end; otherwise Default() called after a nested send would
    // replay the inner message.
    MSG saved = state.current;
    state.current = MSG{hWnd, message, wParam, lParam, 0, {}};
    LRESULT result = 0;
    // Exceptions must not unwind through the system's frames: they are reported here.
    try {
        // If this throws, the error is reported, result stays 0, and the steps after the handlers
        // still run.
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (const CException& e) {
        e.ReportError(MB_OK | MB_ICONEXCLAMATION);
    } catch (const std::exception& e) {
        CPromptSeam::MessageBox(hWnd, e.what(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
    // This waits until WindowProc has returned, because handlers of the last message still need
    // the object. A self-deleting window may be gone afterwards, so wnd must not be touched below.
    if (message == WM_NCDESTROY)
        wnd->FinishNcDestroy();
    state.current = saved;
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A previous procedure may be a system handle rather than a plain function address, so it has
    // to go through CallWindowProc.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Replays the message as it arrived, so changes a handler made to its own arguments have no
    // effect here. It makes sense only while a message is being handled.
    const MSG& current = GetThreadState().current;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

namespace
{
bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The state a command's update handlers give, to refuse a disabled command
// that still arrives (an accelerator).
class ProbeCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        enabled = on != FALSE;
        m_bEnableChanged = true;
    }
    // The probe stands for no real menu item, so check marks, radio marks and text have nothing to
    // act on.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
    // Starts true, so a command without an update handler counts as enabled.
    bool enabled = true;
};

// The menu of this thread's objects that holds an owner-drawn item.
CMenu* MenuHoldingItem(UINT id)
{
    // MF_BYCOMMAND also searches submenus, so the menu found may be an ancestor of the one showing
    // the item. If several menus hold the id, the first in the map wins.
    for (auto& [handle, menu] : GetThreadState().menus.Permanent())
        if (::GetMenuState(handle, id, MF_BYCOMMAND) != static_cast<UINT>(-1))
            return menu;
    return nullptr;
}
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT answer = 0;
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 0;
        return TRUE;
    case WM_NOTIFY:
        if (!OnNotify(wParam, lParam, &answer))
            return FALSE;
        *result = answer;
        return TRUE;
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
        if (DispatchOwnerDraw(message, wParam, lParam, result))
            return TRUE;
        // Not taken by a control or menu: the message map gets its turn next.
        break;
    default:
        break;
    }

    UINT mapped = message;
    UINT ctlType = 0;
    if (IsCtlColor(message)) {
        // A null brush from the control counts as no answer, and the parent's own handler is
        // asked.
        if (SendChildNotify(reinterpret_cast<HWND>(lParam), message, wParam, lParam, &answer) && answer != 0) {
            *result = answer;
            return TRUE;
        }
        mapped = WM_CTLCOLOR;
        // The seven colour messages share one map entry and differ by this type:
        // WM_CTLCOLORSTATIC, 0x0138 - 0x0132, gives 6.
        ctlType = message - WM_CTLCOLORMSGBOX;
    }
    const MessageMapEntry* entry = FindMessageEntry(mapped);
    if (entry == nullptr)
        return FALSE;
    MessageArgs args{message, wParam, lParam, ctlType, nullptr, 0, true};
    if (!CallEntry(entry, args))
        return FALSE;
    *result = args.result;
    return TRUE;
}

bool CWnd::DispatchOwnerDraw(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (item->CtlType != ODT_MENU)
            return SendChildNotify(item->hwndItem, message, wParam, lParam, result);
        // A handler in the map takes precedence: returning false sends OnWndMsg on to run it.
        if (FindMessageEntry(WM_DRAWITEM) != nullptr)
            return false;
        OnDrawItem(static_cast<int>(wParam), item);
        *result = TRUE;
        return true;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        // The measure structure carries no window handle, so the control is looked up by its id.
        // If none is found, SendChildNotify gets null and returns FALSE.
        if (item->CtlType != ODT_MENU)
            return SendChildNotify(::GetDlgItem(m_hWnd, static_cast<int>(item->CtlID)), message, wParam, lParam,
                                   result);
        if (FindMessageEntry(WM_MEASUREITEM) != nullptr)
            return false;
        OnMeasureItem(static_cast<int>(wParam), item);
        *result = TRUE;
        return true;
    }
    case WM_COMPAREITEM:
        return SendChildNotify(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem, message, wParam, lParam,
                               result);
    case WM_DELETEITEM:
        return SendChildNotify(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem, message, wParam, lParam,
                               result);
    default:
        return false;
    }
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    if (item->CtlType == ODT_MENU) {
        // For menu items, hwndItem holds the menu's handle instead of a window's.
        if (CMenu* menu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(item->hwndItem))) {
            menu->DrawItem(item);
            return;
        }
    }
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT item)
{
    if (item->CtlType == ODT_MENU) {
        // Unlike a draw request, a measure request doesn't name the menu, so the item id has to
        // find it.
        if (CMenu* menu = MenuHoldingItem(item->itemID)) {
            menu->MeasureItem(item);
            return;
        }
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    // A null lParam means a menu or accelerator. With wParam 0x00010064 the id is 100, and the
    // high word 1 is replaced by CN_COMMAND, so both sources reach the same handlers.
    if (control != nullptr) {
        if (SendChildNotify(control, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    } else {
        code = CN_COMMAND;   // a menu (0) or an accelerator (1)
        ProbeCmdUI probe;
        probe.m_nID = id;
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        // TRUE swallows the disabled command, so neither a handler nor the default procedure sees
        // it.
        if (!probe.enabled)
            return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The reflected message carries wParam 0; the sender's id is in the header.
    if (header->hwndFrom != nullptr && SendChildNotify(header->hwndFrom, WM_NOTIFY, 0, lParam, result))
        return TRUE;
    CmdNotify extra{header, result};
    // The high word marks the code as a notification, apart from WM_COMMAND codes. NM_CLICK (-2)
    // keeps its low word 0xFFFE and becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(MAKELONG(header->code, WM_NOTIFY)), &extra,
                    nullptr);
}

BOOL CWnd::SendChildNotify(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* wnd = child != nullptr ? FromHandlePermanent(child) : nullptr;
    if (wnd == nullptr)
        return FALSE;
    // OnCommand passes no result pointer, but the reflection code writes through it
    // unconditionally.
    LRESULT ignored = 0;
    return wnd->OnChildNotify(message, wParam, lParam, result != nullptr ? result : &ignored);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The offset keeps a control's reflected entries apart from its entries for the same message
    // sent by its own children.
    UINT reflected = WM_REFLECT_BASE + message;
    UINT code = 0;
    UINT ctlType = 0;
    if (message == WM_COMMAND) {
        code = HIWORD(wParam);
    } else if (message == WM_NOTIFY) {
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    } else if (IsCtlColor(message)) {
        reflected = WM_REFLECT_BASE + WM_CTLCOLOR;
        ctlType = message - WM_CTLCOLORMSGBOX;
    } else if (message != WM_DRAWITEM && message != WM_MEASUREITEM && message != WM_COMPAREITEM &&
               message != WM_DELETEITEM) {
        // Other messages have no reflected form, so the parent goes on handling them.
        return FALSE;
    }
    const MessageMapEntry* entry = FindMessageEntry(reflected, code);
    if (entry == nullptr)
        return FALSE;
    MessageArgs args{reflected, wParam, lParam, ctlType, nullptr, 0, true};
    if (!CallEntry(entry, args))
        return FALSE;
    *result = args.result;
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    // Windows without an object are passed over but the climb continues. A thread message has a
    // null hwnd, so the loop doesn't run and the answer is FALSE.
    for (HWND h = msg->hwnd; h != nullptr; h = ::GetParent(h)) {
        if (CWnd* wnd = FromHandlePermanent(h); wnd != nullptr && wnd->PreTranslateMessage(msg))
            return TRUE;
        // Tested after the call, so stop itself still gets its turn. If stop isn't on the path,
        // the walk ends at the top; GetParent also leads from a popup to its owner.
        if (h == stop)
            break;
    }
    return FALSE;
}
