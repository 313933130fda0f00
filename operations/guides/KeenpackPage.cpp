/*
 * Binds eleven check boxes straight to fields of g_ZipObject, with no copies held in the page.
 */
#include "operations/guides/KeenpackPage.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionPagesRes.h"

CKeenpackPage::CKeenpackPage() : COptionPage(IDD_OPTIONS_KEENPACK, "Keenpack", "Options Keenpack")
{
}

void CKeenpackPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    CZipObject& settings = g_ZipObject;
    // DDX_Check works in both directions: a load sets the box from the field, a save writes the
    // box into the shared record at once, with no later step to commit it.
    DDX_Check(exchange, IDC_KPOPTIONS_UNCHANGED, settings.m_showUnchanged);
    DDX_Check(exchange, IDC_KPOPTIONS_CHANGED, settings.m_showChanged);
    DDX_Check(exchange, IDC_KPOPTIONS_NEW, settings.m_showNew);
    DDX_Check(exchange, IDC_KPOPTIONS_ORPHANED, settings.m_showOrphaned);
    DDX_Check(exchange, IDC_KPOPTIONS_ABANDONED, settings.m_showAbandoned);
    DDX_Check(exchange, IDC_KPOPTIONS_NON_KEENPACK, settings.m_showNonKeenpack);
    DDX_Check(exchange, IDC_KPOPTIONS_KEEP_OLD, settings.m_keepOldEditions);
    DDX_Check(exchange, IDC_KPOPTIONS_KEEP_ORPHANS, settings.m_keepOrphans);
    DDX_Check(exchange, IDC_KPOPTIONS_REMOVE_OLD, settings.m_removeOldEditions);
    DDX_Check(exchange, IDC_KPOPTIONS_REMOVE_ORPHANS, settings.m_removeOrphans);
    // The Keenpack guide reads this field again after its options hook returns.
    DDX_Check(exchange, IDC_KPOPTIONS_ADVANCED, settings.m_showAdvancedButtons);
}
