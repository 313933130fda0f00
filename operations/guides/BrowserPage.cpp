/*
 * Loads the browser options into page members, shows them, and writes them back each time the page
 * is left. OnInitDialog also keeps the stored support flag and folder as a baseline; OnKillActive
 * compares with it, falls back to it and renews it after a successful store. The folder must exist
 * or be creatable before anything is stored, so a refused folder leaves both registrations and
 * options untouched.
 */
#include "operations/guides/BrowserPage.h"

#include "app/base/AppServices.h"
#include "app/base/RegistryTable.h"
#include "operations/guides/OptionChoices.h"
#include "operations/guides/OptionPagesRes.h"
#include "operations/guides/OptionSheetHooks.h"

BEGIN_MESSAGE_MAP(CBrowserPage, COptionPage)
    ON_BN_CLICKED(IDC_BROWSER_ENABLED, OnEnable)
    ON_BN_CLICKED(IDC_FOLDER_BROWSE, OnBrowse)
END_MESSAGE_MAP()

namespace
{
// The options' order in ProgramOptionValues::browser.
enum { browserEnabled, browserOpen, browserOpenFolder, browserMove };
}

CBrowserPage::CBrowserPage() : COptionPage(IDD_OPTIONS_BROWSER, "Internet Browser Support")
{
}

BOOL CBrowserPage::OnInitDialog()
{
    const ProgramOptionValues values = OptionServices::LoadProgramOptions();
    m_nBrowserSupport = values.browser[browserEnabled] != 0;
    m_nOpenFiles = values.browser[browserOpen] != 0;
    m_nOpenFolder = values.browser[browserOpenFolder] != 0;
    m_nMoveFiles = values.browser[browserMove] != 0;
    m_strDownloadFolder = values.downloadFolder.c_str();
    // The baseline for OnKillActive: the flag tells whether registrations must change, the folder
    // replaces one that cannot be created.
    m_nStoredSupport = m_nBrowserSupport;
    m_strStoredFolder = m_strDownloadFolder;
    FillChoices(*this, IDC_BROWSER_OPEN_IN, OptionChoices::kBrowserOpenIn);
    // The members have to be filled before this call, because the dialog's initial data exchange
    // copies them to the controls.
    BOOL result = COptionPage::OnInitDialog();
    EnableItems(m_nBrowserSupport);
    return result;
}

void CBrowserPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_BROWSER_ENABLED, m_nBrowserSupport);
    DDX_Check(exchange, IDC_BROWSER_MOVE, m_nMoveFiles);
    DDX_Check(exchange, IDC_BROWSER_OPEN, m_nOpenFiles);
    DDX_Check(exchange, IDC_BROWSER_OPEN_FOLDER, m_nOpenFolder);
    DDX_Text(exchange, IDC_FOLDER_EDIT, m_strDownloadFolder);
    // MAX_PATH is 260, so at most 259 characters are accepted, which leaves room for the
    // terminating null.
    DDV_MaxChars(exchange, m_strDownloadFolder, MAX_PATH - 1);
}

void CBrowserPage::EnableItems(BOOL enable)
{
    for (int id : {IDC_BROWSER_MOVE, IDC_BROWSER_OPEN, IDC_BROWSER_OPEN_FOLDER, IDC_FOLDER_EDIT, IDC_FOLDER_BROWSE})
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(enable);
}

void CBrowserPage::OnEnable()
{
    // Asks the button itself, since m_nBrowserSupport still holds the value of the last exchange
    // when the click arrives.
    EnableItems(IsDlgButtonChecked(IDC_BROWSER_ENABLED) == BST_CHECKED);
}

void CBrowserPage::OnBrowse()
{
    // What was set on the page stays: only the folder changes.
    if (!UpdateData(TRUE))
        return;
    std::string path = m_strDownloadFolder.GetString();
    // The string carries the start folder in and the chosen one out; on a false result neither
    // member nor edit changes.
    if (OptionServices::BrowseDownloadFolder(this, path)) {
        m_strDownloadFolder = path.c_str();
        UpdateData(FALSE);
    }
}

BOOL CBrowserPage::OnKillActive()
{
    // The base step runs first because it validates the controls and brings the members up to date
    // for the code below.
    if (!COptionPage::OnKillActive())
        return FALSE;
    if (!OptionServices::CreateFolder(m_strDownloadFolder.GetString())) {
        CPromptSeam::MessageBox(m_hWnd, kInvalidFolderText, "Error", MB_OK);
        // Member and edit are both reset to the last stored folder, and FALSE keeps the page
        // active so that the user sees it. The check boxes keep their new state.
        m_strDownloadFolder = m_strStoredFolder;
        SetDlgItemText(IDC_FOLDER_EDIT, m_strStoredFolder);
        return FALSE;
    }
    CRegistryTable& table = AppServices::RegistryTable();
    // Registrations are touched only on a real change: stored 1 and now 0 removes them, 1 and 1
    // does nothing.
    if (m_nBrowserSupport != m_nStoredSupport) {
        if (m_nBrowserSupport)
            table.AddBrowserSupport();
        else
            table.RemoveBrowserSupport();
    }
    // The record is read afresh and only this page's fields are replaced, so values other pages
    // have stored meanwhile survive.
    ProgramOptionValues values = OptionServices::LoadProgramOptions();
    values.browser[browserEnabled] = m_nBrowserSupport ? 1 : 0;
    values.browser[browserOpen] = m_nOpenFiles ? 1 : 0;
    values.browser[browserOpenFolder] = m_nOpenFolder ? 1 : 0;
    values.browser[browserMove] = m_nMoveFiles ? 1 : 0;
    values.downloadFolder = m_strDownloadFolder.GetString();
    OptionServices::StoreProgramOptions(values);
    // Moves the baseline forward; otherwise leaving the page a second time would add or remove the
    // registrations again.
    m_nStoredSupport = m_nBrowserSupport;
    m_strStoredFolder = m_strDownloadFolder;
    return TRUE;
}
