// CGeneralPage "General": the application's start-up and tray-tool options
// and the tip of the day. They are loaded when the page first becomes
// active (later visits keep what the user set on it) and stored on OK; the
// tip-of-the-day flag is read and written as its own option row.
#pragma once

#include "operations/guides/OptionPage.h"

class CGeneralPage : public COptionPage
{
public:
    CGeneralPage();
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnSetActive() override;
    void OnOK() override;

    int m_nShowTitlePanel = 0;
    int m_nReuseWindows = 0;
    int m_nCloseOnExit = 0;
    int m_nShowTip = 0;
    int m_nEnableTray = 0;
    int m_nOpenZipIn = 0;      // an environment kind
    int m_nTrayOpens = 0;      // an environment kind

private:
    bool m_bLoaded = false;
};
