// The app bar frame (the Zip List bar): a top-level frame over the list
// document, owner of the tray icon's notifications. A stand-in until the
// app bar is written: it is created hidden, docks on request, hands
// WM_USER+29 to the tray icon and opens or closes the window kinds that
// the icon's menu and clicks ask for (Exit is the application's).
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
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);

    BOOL m_bDocked = FALSE;
    CTrayIcon* m_pTrayIcon = nullptr;
};
