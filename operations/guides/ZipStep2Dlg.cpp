/*
 * Lets the user name the archive and choose its folder, then passes both on. OnInitDialog turns
 * the remembered folder into a catalogue node and the text shown; OnNext gives the typed name and
 * that node to TakeZipName and opens step 3 only if it accepts. OnBrowse runs the destination
 * dialog instead, with the typed name left in g_ZipObject. Both paths end in AfterStep, which
 * shows this step again when the later one was cancelled or went back.
 */
#include "operations/guides/ZipStep2Dlg.h"

#include "app/base/AppServices.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/guides/BrowseDlg.h"
#include "operations/guides/ZipNaming.h"
#include "operations/guides/ZipStep3Dlg.h"

IMPLEMENT_DYNAMIC(CZipStep2Dlg, CGuideStepDlg)

BEGIN_MESSAGE_MAP(CZipStep2Dlg, CGuideStepDlg)
    ON_EN_CHANGE(IDC_BROWSE_NAME, OnNameChange)
    ON_BN_CLICKED(IDC_ZIP_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnNext)
    ON_BN_CLICKED(IDC_STEP_HELP, OnHelpButton)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{
constexpr char kHelpTopic[] = "Zip Step 2";
}

CZipStep2Dlg::CZipStep2Dlg(CWnd* parent) : CGuideStepDlg(IDD_ZIP_STEP2, parent)
{
}

void CZipStep2Dlg::DoDataExchange(CDataExchange* exchange)
{
    CGuideStepDlg::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_ZIP_DESTINATION_TEXT, m_strDestination);
    DDX_Text(exchange, IDC_BROWSE_NAME, m_strName);
}

BOOL CZipStep2Dlg::OnInitDialog()
{
    CGuideStepDlg::OnInitDialog();
    CZipObject& z = g_ZipObject;
    CComputerDoc* catalogue = g_pComputerDoc;
    // A folder text too long for a path is no folder to create.
    if (catalogue != nullptr && z.m_rememberedFolders[1].GetLength() < MAX_PATH) {
        int node = -1;
        // Success needs both a result of 0 and a node other than -1; TRUE lets a missing folder be
        // created.
        if (catalogue->FindPathNode(z.m_rememberedFolders[1], node, "*.*", TRUE, nullptr) == 0 && node != -1) {
            m_nDestinationNode = node;
            CString path;
            if (catalogue->GetNodePath(node, path, nullptr, -1, FALSE, FALSE) != 0)
                z.m_rememberedFolders[1] = path;
            catalogue->GetShortPath(node, m_strDestination, nullptr);
        }
    }
    // Without a node the remembered text is shown unchanged, and OnNext hands -1 to TakeZipName.
    if (m_nDestinationNode == -1)
        m_strDestination = z.m_rememberedFolders[1];
    UpdateData(FALSE);
    if (::GetDlgItem(m_hWnd, IDC_STEP_PICTURE) != nullptr)
        m_picture.Attach(IDC_STEP_PICTURE, this);
    m_helpButton.AutoLoad(IDC_STEP_HELP, this);
    // Called directly so that Next starts disabled while the name is empty. It reads the controls
    // back, so it must follow UpdateData(FALSE).
    OnNameChange();
    CenterOverPreviousStep();
    FocusName();
    // FALSE keeps the focus FocusName has set; TRUE would let Windows give it to the first
    // control.
    return FALSE;
}

void CZipStep2Dlg::FocusName()
{
    if (CWnd* edit = GetDlgItem(IDC_BROWSE_NAME))
        GotoDlgCtrl(edit);
}

void CZipStep2Dlg::OnNameChange()
{
    UpdateData(TRUE);
    if (CWnd* next = GetDlgItem(IDC_STEP_NEXT))
        next->EnableWindow(!m_strName.IsEmpty());
}

void CZipStep2Dlg::AfterStep(INT_PTR code)
{
    if (code == IDCANCEL || code == STEP_BACK) {
        FocusName();
        ShowWindow(SW_SHOWNORMAL);
    }
}

void CZipStep2Dlg::OnBrowse()
{
    UpdateData(TRUE);
    g_ZipObject.m_archiveFileName = m_strName;
    CBrowseDlg destination(IDD_ZIP_DESTINATION, this);
    destination.m_bHideBackWithoutPrevious = TRUE;
    AfterStep(RunStep(destination));
}

void CZipStep2Dlg::OnNext()
{
    UpdateData(TRUE);
    if (!TakeZipName(this, m_strName, m_nDestinationNode))
        return;
    CZipStep3Dlg next(this);
    AfterStep(RunStep(next));
}

void CZipStep2Dlg::OnHelpButton()
{
    AppServices::ShowHelp(kHelpTopic);
}

LRESULT CZipStep2Dlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp(kHelpTopic);
    return TRUE;
}
