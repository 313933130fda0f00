/*
 * Sets up the shared panels page for the control panel's record, with the placement choices that
 * list "below" first, and adds two check boxes of its own.
 */
#include "operations/guides/ControlPanelOptions.h"

#include "app/base/WindowOptionRecord.h"
#include "operations/guides/OptionPagesRes.h"

CControlPanelOptions::CControlPanelOptions()
    : CWindowPanelsPage(IDD_OPTIONS_ZIP_WINDOWS, "Zip Windows", g_ControlPanelWindowOptions,
                        OptionChoices::kPreviewBelowFirst)
{
}

void CControlPanelOptions::DoDataExchange(CDataExchange* exchange)
{
    CWindowPanelsPage::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_PANELS_STATS_ONLY, m_nStatisticsOnly);
    DDX_Check(exchange, IDC_PANELS_SAVE_ON_EXIT, m_nSaveOnExit);
}
