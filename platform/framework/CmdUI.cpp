/*
 * Carries the state of one command to the place that shows it. Each setter writes to the menu item
 * at m_nIndex when m_pMenu gives a handle, and otherwise to the control m_pOther, if there is one.
 * DoUpdate hands this object to the target, whose update handler calls the setters; if none of
 * them set the enabling, DoUpdate can derive it from whether the command has a handler.
 */
#include "framework/CmdUI.h"

#include "framework/CmdTarget.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"

namespace
{
HMENU MenuOf(const CCmdUI& ui)
{
    return ui.m_pMenu != nullptr ? ui.m_pMenu->GetSafeHmenu() : nullptr;
}

bool IsButton(HWND control)
{
    char name[16] = {};
    // A name longer than 15 characters is cut, which cannot make it equal to Button.
    GetClassNameA(control, name, sizeof name);
    return lstrcmpiA(name, "Button") == 0;
}
}

void CCmdUI::Enable(BOOL on)
{
    if (HMENU menu = MenuOf(*this)) {
        EnableMenuItem(menu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    } else if (m_pOther != nullptr) {
        // A control that loses the enabling must not keep the focus.
        HWND parent = ::GetParent(m_pOther->m_hWnd);
        if (!on && parent != nullptr && GetFocus() == m_pOther->m_hWnd)
            ::SendMessageA(parent, WM_NEXTDLGCTL, 0, FALSE);
        m_pOther->EnableWindow(on);
    }
    // Records that a choice was made, even for FALSE, so that DoUpdate does not replace it.
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    if (HMENU menu = MenuOf(*this)) {
        CheckMenuItem(menu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr && IsButton(m_pOther->GetSafeHwnd())) {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
    }
}

void CCmdUI::SetRadio(BOOL on)
{
    if (HMENU menu = MenuOf(*this)) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE;
        // Type and state are read first so that the write below changes just the radio and check
        // bits.
        GetMenuItemInfoA(menu, m_nIndex, TRUE, &info);
        info.fType = on ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
        info.fState = on ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
        SetMenuItemInfoA(menu, m_nIndex, TRUE, &info);
    } else {
        SetCheck(on ? 1 : 0);
    }
}

void CCmdUI::SetText(const char* text)
{
    if (HMENU menu = MenuOf(*this)) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<char*>(text);
        SetMenuItemInfoA(menu, m_nIndex, TRUE, &info);
    } else if (m_pOther != nullptr) {
        m_pOther->SetWindowText(text);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (m_nID == 0 || target == nullptr)
        return TRUE;
    m_bEnableChanged = false;
    BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // A handler that enabled the item and then asked for further routing leaves handled FALSE, so
    // m_bEnableChanged is tested as well.
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // With info given, OnCmdMsg looks the command up without running it.
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    m_bContinueRouting = false;
    return handled;
}
