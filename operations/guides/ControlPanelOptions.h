// CControlPanelOptions "Zip Windows": the control panel's window-option
// record's action bar style and preferred preview placement; the hidden
// check boxes are exchanged with the page's own members only.
#pragma once

#include "operations/guides/WindowPanelsPage.h"

class CControlPanelOptions : public CWindowPanelsPage
{
public:
    CControlPanelOptions();
    void DoDataExchange(CDataExchange* exchange) override;

    int m_nStatisticsOnly = 0;
    int m_nSaveOnExit = 0;
};
