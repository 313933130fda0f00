// CNavOptions "Navigator Panels": the Navigator window-option record's
// action bar style and preferred preview placement; the navigation bar
// combo and the check boxes are exchanged with the page's own members only.
#pragma once

#include "operations/guides/WindowPanelsPage.h"

class CNavOptions : public CWindowPanelsPage
{
public:
    CNavOptions();
    void DoDataExchange(CDataExchange* exchange) override;

    int m_nShowTree = 0;
    int m_nStatisticsOnly = 0;
    int m_nSaveOnExit = 0;
    CString m_strActionBar;
    CString m_strPreview;
    CString m_strNavigationBar;
};
