/*
 * Edits a settings folder through a page-owned copy and commits it only on leaving. OnInitDialog
 * fills m_strFolder from the referenced setting, typing and browsing change that copy, and
 * OnKillActive writes it back once the folder exists. The setting is held by reference, so it must
 * outlive the page.
 */
#include "operations/guides/FolderOptionsPage.h"

#include "engine/job/ZipObject.h"
#include "operations/guides/OptionPagesRes.h"
#include "operations/guides/OptionSheetHooks.h"

BEGIN_MESSAGE_MAP(CFolderOptionsPage, COptionPage)
    ON_BN_CLICKED(IDC_FOLDER_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CFolderOptionsPage::CFolderOptionsPage(UINT templateId, const char* caption, const char* helpTopic,
                                       CString& folder)
    : COptionPage(templateId, caption, helpTopic), m_rSetting(folder)
{
}

BOOL CFolderOptionsPage::OnInitDialog()
{
    // Has to come before the base call, whose initial exchange fills the edit from m_strFolder.
    m_strFolder = m_rSetting;
    return COptionPage::OnInitDialog();
}

void CFolderOptionsPage::DoDataExchange(CDataExchange* exchange)
{
    COptionPage::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_FOLDER_EDIT, m_strFolder);
    DDV_MaxChars(exchange, m_strFolder, MAX_PATH - 1);
}

void CFolderOptionsPage::OnBrowse()
{
    // The picker starts in the destination folder (the second remembered
    // one): what is typed, not what was there before.
    if (!UpdateData(TRUE))
        return;
    g_ZipObject.m_rememberedFolders[1] = m_strFolder;
    std::string path = m_strFolder.GetString();
    // The path goes in as the typed folder and comes back as the chosen one; after a cancel the
    // edit keeps its text.
    if (OptionServices::BrowseFolder(this, path)) {
        m_strFolder = path.c_str();
        UpdateData(FALSE);
    }
}

BOOL CFolderOptionsPage::OnKillActive()
{
    if (!COptionPage::OnKillActive())
        return FALSE;
    const std::string folder = m_strFolder.GetString();
    // An existing folder passes without a question. Otherwise declining, or a failed creation,
    // returns FALSE, which keeps the page active and the setting unchanged.
    if (!OptionServices::FolderExists(folder)) {
        if (CPromptSeam::MessageBox(m_hWnd, "Folder does not exist - Create it ?   ", folder.c_str(),
                                    MB_YESNO | MB_ICONWARNING) != IDYES)
            return FALSE;
        if (!OptionServices::CreateFolder(folder)) {
            CPromptSeam::MessageBox(m_hWnd, "Cannot create folder !   ", "Error", MB_OK | MB_ICONWARNING);
            return FALSE;
        }
    }
    // The only write to the setting, reached when the folder was found or has just been made.
    m_rSetting = m_strFolder;
    return TRUE;
}
