/*
 * Ties two check boxes directly to the global settings record. The page holds no copy, so a saving
 * exchange changes the settings at once.
 */
#include "operations/guides/ConfirmationsPage.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionPagesRes.h"

CConfirmationsPage::CConfirmationsPage()
    : COptionPage(IDD_OPTIONS_CONFIRMATIONS, "Confirmations", "Options Confirmations")
{
}

void CConfirmationsPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_CONFIRM_FILE_REPLACE, g_ZipObject.m_confirmFileReplace);
    DDX_Check(exchange, IDC_CONFIRM_SYSTEM_FILES, g_ZipObject.m_confirmSystemFiles);
}
