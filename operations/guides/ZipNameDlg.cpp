/*
 * Takes an archive name, checks it and runs the archive progress dialog on it. OnNameChange keeps
 * the Zip now button off while the name is empty; OnZipNow passes the name through TakeZipName,
 * which fills the shared job record that the job works from. The encryption buttons change that
 * same record through the helpers shared with the guide's naming step.
 */
#include "operations/guides/ZipNameDlg.h"

#include "app/base/AppServices.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/guides/ZipEncryption.h"
#include "operations/guides/ZipNaming.h"

IMPLEMENT_DYNAMIC(CZipNameDlg, CAppDialog)

BEGIN_MESSAGE_MAP(CZipNameDlg, CAppDialog)
    ON_EN_CHANGE(IDC_BROWSE_NAME, OnNameChange)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnZipNow)
    ON_BN_CLICKED(IDC_STEP_CANCEL, OnNameCancel)
    ON_BN_CLICKED(IDC_ZIP_ENCRYPT_PICTURE, OnEncryptPicture)
    ON_BN_CLICKED(IDC_ZIP_ENCRYPT_TEXT, OnEncryptPassword)
    ON_BN_CLICKED(IDC_STEP_HELP, OnHelpButton)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{
constexpr char kHelpTopic[] = "Zip Step 1";
}

CZipNameDlg::CZipNameDlg(CWnd* parent) : CAppDialog(IDD_ZIP_NAME, parent)
{
    g_bSkipActivation = 1;
}

void CZipNameDlg::DoDataExchange(CDataExchange* exchange)
{
    CAppDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_BROWSE_NAME, m_strName);
}

BOOL CZipNameDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    m_helpButton.AutoLoad(IDC_STEP_HELP, this);
    m_encryptPicture.AutoLoad(IDC_ZIP_ENCRYPT_PICTURE, this);
    m_encryptPassword.AutoLoad(IDC_ZIP_ENCRYPT_TEXT, this);
    CZipObject& z = g_ZipObject;
    // An archive that can already be opened at the target path is updated; otherwise a new one is
    // made. The choice uses the path in the job record when the dialog opens.
    z.m_jobKind = CanOpenFile(z.m_targetPath) ? CZipObject::jobUpdate : CZipObject::jobAdd;
    // This must come before OnNameChange, which reads the edit back into m_strName and would
    // otherwise pick up whatever the edit held.
    UpdateData(FALSE);
    OnNameChange();
    if (m_pPreviousStep != nullptr && ::IsWindow(m_pPreviousStep->m_hWnd))
        CenterWindow(m_pPreviousStep);
    else
        CenterWindow();
    if (CWnd* edit = GetDlgItem(IDC_BROWSE_NAME))
        GotoDlgCtrl(edit);
    // FALSE keeps the dialog manager from moving the focus away from the name edit.
    return FALSE;
}

void CZipNameDlg::OnNameChange()
{
    UpdateData(TRUE);
    if (CWnd* zip = GetDlgItem(IDC_STEP_NEXT))
        zip->EnableWindow(!m_strName.IsEmpty());
}

void CZipNameDlg::OnZipNow()
{
    UpdateData(TRUE);
    // The node serves the short display path. If it stays -1, TakeZipName shows the full target
    // path instead.
    int node = -1;
    const CString& destination = g_ZipObject.m_rememberedFolders[1];
    if (g_pComputerDoc != nullptr && !destination.IsEmpty() && destination.GetLength() < MAX_PATH)
        g_pComputerDoc->FindPathNode(destination, node, "*.*", FALSE, nullptr);
    // After a refusal the dialog stays open with the focus in the name edit, and the job's name
    // and path are unchanged.
    if (!TakeZipName(this, m_strName, node))
        return;
    ShowWindow(SW_HIDE);
    CArchiveProgressDlg progress(this);
    progress.m_nMode = CArchiveProgressDlg::modeAdd;
    progress.m_pWindowToHide = this;
    progress.m_pOwnerWnd = this;
    progress.DoModalEx();
    // The end code is STEP_DONE whatever the progress dialog returned.
    EndDialog(STEP_DONE);
}

void CZipNameDlg::OnNameCancel()
{
    EndDialog(STEP_CANCELLED);
}

void CZipNameDlg::OnEncryptPicture()
{
    // The picture always asks for a password, even while encryption is on; the text button
    // toggles.
    AskZipPassword(this);
}

void CZipNameDlg::OnEncryptPassword()
{
    ToggleZipEncryption(this);
}

void CZipNameDlg::OnHelpButton()
{
    AppServices::ShowHelp(kHelpTopic);
}

LRESULT CZipNameDlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp(kHelpTopic);
    // TRUE marks the help request as handled, so the framework does not look further for a
    // handler.
    return TRUE;
}
