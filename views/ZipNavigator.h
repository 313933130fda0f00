// CZipNavigator: the Navigator window, an MDI child of the main frame made
// by the Navigator template (menu 4) over one archive document. The window
// logic is CBrowseFrame's; this class adds the MDI activation and, on its
// destruction, clears the frame's active view and tells the window
// registry.
#pragma once

#include "framework/MDIChildWnd.h"
#include "views/BrowseFrame.h"

class CZipNavigator : public CBrowseFrame<CMDIChildWnd>
{
    DECLARE_DYNCREATE(CZipNavigator)
public:
    CZipNavigator();
    ~CZipNavigator() override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    void OnDestroy();
    LRESULT RouteMDIActivate(WPARAM wParam, LPARAM lParam);
};
