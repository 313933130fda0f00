/*
 * Edits the zip settings directly in g_ZipObject, with no copy held by the page. DoDataExchange
 * binds the check boxes and combos to the record's fields, so saving the controls changes the
 * record at once. The Keenpack button stands outside that exchange: its click handler flips the
 * field and ShowKeenpackState brings button and label into line.
 */
#include "operations/guides/ZipOptionsPage.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionChoices.h"
#include "operations/guides/OptionPagesRes.h"

BEGIN_MESSAGE_MAP(CZipOptionsPage, COptionPage)
    ON_BN_CLICKED(IDC_ZIPOPT_KEENPACK, OnKeenpack)
END_MESSAGE_MAP()

CZipOptionsPage::CZipOptionsPage() : COptionPage(IDD_OPTIONS_ZIP, "Zip Options", "Options Zip")
{
}

const char* CZipOptionsPage::KeenpackLabel(BOOL keenpackOff)
{
    // The argument is the "off" flag, so TRUE gives the "Do not use" text.
    return keenpackOff ? "Do not use Keenpack" : "Use Keenpack";
}

BOOL CZipOptionsPage::OnInitDialog()
{
    // The choices go in before the base call, so a data exchange made there can select among them.
    FillChoices(*this, IDC_ZIPOPT_JOB_KIND, OptionChoices::kZipJobKind);
    FillChoices(*this, IDC_ZIPOPT_LEVEL, OptionChoices::kCompression);
    FillChoices(*this, IDC_ZIPOPT_DATE, OptionChoices::kZipDate);
    FillChoices(*this, IDC_ZIPOPT_PATH_MODE, OptionChoices::kPathMode);
    BOOL result = COptionPage::OnInitDialog();
    m_keenpackButton.AutoLoad(IDC_ZIPOPT_KEENPACK, this);
    // Follows AutoLoad, because the button's state can be set only once the button is attached to
    // its window.
    ShowKeenpackState();
    return result;
}

void CZipOptionsPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    CZipObject& settings = g_ZipObject;
    DDX_Check(exchange, IDC_ZIPOPT_KEEP_TREE, settings.m_keepTree);
    DDX_Check(exchange, IDC_ZIPOPT_SUBFOLDERS, settings.m_subfoldersZip);
    DDX_Check(exchange, IDC_ZIPOPT_FOLDER_ENTRIES, settings.m_includeFolderEntries);
    DDX_Check(exchange, IDC_ZIPOPT_NO_REPLACE, settings.m_noReplacePrompt);
    DDX_Check(exchange, IDC_ZIPOPT_BEEP, settings.m_beepWhenDone);
    DDX_Check(exchange, IDC_ZIPOPT_OPEN_ZIP, settings.m_openZipWhenDone);
    DDX_Check(exchange, IDC_ZIPOPT_CONFIRM_ERASE, settings.m_confirmDisketteErase);
    DDX_Choice(exchange, IDC_ZIPOPT_JOB_KIND, OptionChoices::kZipJobKind, settings.m_jobKind);
    DDX_Choice(exchange, IDC_ZIPOPT_LEVEL, OptionChoices::kCompression, settings.m_compressionLevel);
    // The field is 16 bits wide, so the exchange works on an int and the result is narrowed back.
    // In the direction towards the controls, the local starts with the field's own value.
    int date = settings.m_archiveDate;
    DDX_Choice(exchange, IDC_ZIPOPT_DATE, OptionChoices::kZipDate, date);
    settings.m_archiveDate = static_cast<uint16_t>(date);
    DDX_Choice(exchange, IDC_ZIPOPT_PATH_MODE, OptionChoices::kPathMode, settings.m_pathMode);
}

void CZipOptionsPage::ShowKeenpackState()
{
    // Skips the button while it has no window; the label is still set.
    if (m_keenpackButton.m_hWnd != nullptr) {
        // The field says "off" and the button shows "on", hence the negation.
        m_keenpackButton.SetState(!g_ZipObject.m_keenpackOff);
        m_keenpackButton.Invalidate();
    }
    SetDlgItemText(IDC_ZIPOPT_KEENPACK_LABEL, KeenpackLabel(g_ZipObject.m_keenpackOff));
    if (CWnd* label = GetDlgItem(IDC_ZIPOPT_KEENPACK_LABEL))
        label->UpdateWindow();
}

void CZipOptionsPage::OnKeenpack()
{
    // The record changes at the click and does not wait for a data exchange.
    g_ZipObject.m_keenpackOff = !g_ZipObject.m_keenpackOff;
    ShowKeenpackState();
}
