// The app bar frame (the Zip List bar): a top-level frame over the list
// document, owner of the tray icon's notifications. A stand-in until the
// app bar is written: it is created hidden, docks on request and hands
// WM_USER+29 to the tray icon.
#pragma once

#include "framework/FrameWnd.h"

class CTrayIcon;

class CAppBarFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CAppBarFrame)
public:
    CAppBarFrame();
    ~CAppBarFrame() override;

    BOOL IsDocked() const { return m_bDocked; }
    void Dock() { m_bDocked = TRUE; }
    // Refreshes the bar and updates its list (a no-op for now).
    void RefreshList();
    void SetTrayIcon(CTrayIcon* tray) { m_pTrayIcon = tray; }

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);

    BOOL m_bDocked = FALSE;
    CTrayIcon* m_pTrayIcon = nullptr;
};
