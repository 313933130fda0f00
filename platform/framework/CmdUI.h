// CCmdUI: the user-interface state of one command, asked of the command
// targets before a menu opens (a menu item) and at idle time (a tool-bar
// button, a control). Tool bars derive their own to set their buttons.
#pragma once

#include "framework/Defs.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);   // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);

    // The handler lets the next targets of the route decide as well.
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks target for the state; when no update handler set the enabling and
    // disableIfNoHandler is set, the item is enabled only when some target
    // handles the command. True when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;          // position in the menu or bar
    UINT m_nIndexMax = 0;       // item count of the menu or bar
    CMenu* m_pMenu = nullptr;   // the menu being updated, or nullptr
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;   // a control being updated, or nullptr
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;
};
