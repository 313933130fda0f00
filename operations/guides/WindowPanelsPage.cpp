/*
 * Carries two ints between a window-option record and two combos. The first OnSetActive reads them
 * from the record, DoDataExchange moves them to and from the combos, and OnOK writes them back.
 */
#include "operations/guides/WindowPanelsPage.h"

#include "app/base/WindowOptionRecord.h"
#include "operations/guides/OptionPagesRes.h"

CWindowPanelsPage::CWindowPanelsPage(UINT templateId, const char* caption, WindowOptionRecord& record,
                                     std::span<const OptionChoice> previewChoices)
    : COptionPage(templateId, caption), m_record(record), m_previewChoices(previewChoices)
{
}

BOOL CWindowPanelsPage::OnInitDialog()
{
    // The combos are filled before the base call, so a data exchange made there finds their items.
    FillChoices(*this, IDC_PANELS_ACTION_BAR, OptionChoices::kActionToolbar);
    FillChoices(*this, IDC_PANELS_PREVIEW, m_previewChoices);
    FillChoices(*this, IDC_PANELS_NAVIGATION_BAR, OptionChoices::kNavigatorToolbar);
    return COptionPage::OnInitDialog();
}

void CWindowPanelsPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    DDX_Choice(exchange, IDC_PANELS_ACTION_BAR, OptionChoices::kActionToolbar, m_nToolbarStyle);
    DDX_Choice(exchange, IDC_PANELS_PREVIEW, m_previewChoices, m_nPreviewPosition);
}

BOOL CWindowPanelsPage::OnSetActive()
{
    // Later activations skip the load, which would replace choices not yet stored with the
    // record's old values.
    if (m_bLoaded)
        return COptionPage::OnSetActive();
    m_bLoaded = true;
    m_nToolbarStyle = m_record.Int(kActionStyleOffset);
    m_nPreviewPosition = m_record.Int(kPreviewOffset);
    COptionPage::OnSetActive();
    UpdateData(FALSE);
    return TRUE;
}

void CWindowPanelsPage::OnOK()
{
    // A page that was never activated still holds the initial zeros, and storing those would
    // overwrite the record.
    if (!m_bLoaded)
        return;
    m_record.SetInt(kActionStyleOffset, m_nToolbarStyle);
    m_record.SetInt(kPreviewOffset, m_nPreviewPosition);
}
