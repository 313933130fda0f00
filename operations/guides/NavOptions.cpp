/*
 * Specialises the shared panels page for the Navigator: the constructor binds the base to
 * g_NavigatorWindowOptions, and the exchange adds three check boxes and three combo box texts.
 */
#include "operations/guides/NavOptions.h"

#include "app/base/WindowOptionRecord.h"
#include "operations/guides/OptionPagesRes.h"

CNavOptions::CNavOptions()
    : CWindowPanelsPage(IDD_OPTIONS_NAVIGATOR, "Navigator Panels", g_NavigatorWindowOptions,
                        OptionChoices::kPreviewBesideFirst)
{
}

void CNavOptions::DoDataExchange(CDataExchange* exchange)
{
    CWindowPanelsPage::DoDataExchange(exchange);
    // These three are exchanged both ways, so their members must hold the current values before
    // the page loads, unlike the texts below.
    DDX_Check(exchange, IDC_PANELS_TREE, m_nShowTree);
    DDX_Check(exchange, IDC_PANELS_STATS_ONLY, m_nStatisticsOnly);
    DDX_Check(exchange, IDC_PANELS_SAVE_ON_EXIT, m_nSaveOnExit);
    // Read only: written back, an empty text would clear the selections the record gave.
    if (exchange->m_bSaveAndValidate) {
        DDX_CBString(exchange, IDC_PANELS_ACTION_BAR, m_strActionBar);
        DDX_CBString(exchange, IDC_PANELS_PREVIEW, m_strPreview);
        DDX_CBString(exchange, IDC_PANELS_NAVIGATION_BAR, m_strNavigationBar);
    }
}
