// CModalBracket: the steps shared by the program's modal runs of dialogs
// and sheets around their loop. Opening turns modeless operation off,
// disables the program's top windows (remembering whether this run did)
// and the owner when it is enabled; Close hides the window, enables what
// Open disabled, hands the activation back to the owner and destroys the
// window; the destructor turns modeless operation back on.
#pragma once

#include "framework/framework.h"

class CModalBracket
{
public:
    explicit CModalBracket(CWnd* owner);
    ~CModalBracket();
    CModalBracket(const CModalBracket&) = delete;
    CModalBracket& operator=(const CModalBracket&) = delete;

    HWND Owner() const { return m_owner; }
    void Close(CWnd& wnd);

private:
    HWND m_owner = nullptr;
    BOOL m_topWindowsDisabled = FALSE;
    bool m_ownerDisabled = false;
};
