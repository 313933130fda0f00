// CMainStatusBar: the main frame's status bar. A main frame re-created from
// the environment file starts with the bar its record asks for: the bar's
// creation takes WS_VISIBLE from the window-state record's status-bar flag,
// whatever style the caller passes.
#pragma once

#include "framework/StatusBar.h"

class CMainStatusBar : public CStatusBar
{
    DECLARE_DYNAMIC(CMainStatusBar)
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
};
