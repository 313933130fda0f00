/*
 * Proposes a destination, lets the user edit it or browse for one, and passes an accepted path on
 * to step 4 through g_ZipObject. The path is stored twice there: m_extractFolder for the job and
 * m_stepStrings[0] as the text step 4 shows.
 */
#include "operations/guides/UnZipStep3Dlg.h"

#include "app/base/AppServices.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/guides/SelectDestDlg.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipGuideRules.h"
#include "operations/guides/UnZipStep4Dlg.h"

IMPLEMENT_DYNAMIC(CUnZipStep3Dlg, CGuideStepDlg)

BEGIN_MESSAGE_MAP(CUnZipStep3Dlg, CGuideStepDlg)
    ON_BN_CLICKED(IDC_UNZIP_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnNextClicked)
    ON_BN_CLICKED(IDC_STEP_HELP, OnHelpButton)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{
constexpr char kInvalidName[] = "Invalid Filename specified !     ";
constexpr char kError[] = "Error";
}

CUnZipStep3Dlg::CUnZipStep3Dlg(CWnd* parent) : CGuideStepDlg(IDD_UNZIP_STEP3, parent) {}

void CUnZipStep3Dlg::DoDataExchange(CDataExchange* exchange)
{
    CGuideStepDlg::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_UNZIP_DEST, m_strDestination);
}

BOOL CUnZipStep3Dlg::OnInitDialog()
{
    CGuideStepDlg::OnInitDialog();
    m_picture.Attach(IDC_STEP_PICTURE, this);
    m_helpButton.AutoLoad(IDC_STEP_HELP, this);
    const CZipObject& z = g_ZipObject;
    // With the remembered folder "C:\Out" and the archive "data.zip" the proposal is
    // "C:\Out\data"; with "C:\" it is "C:\data".
    m_strDestination = ProposedDestination(z.m_rememberedFolders[1].GetString(), z.m_archiveFileName.GetString()).c_str();
    UpdateData(FALSE);
    if (CWnd* edit = GetDlgItem(IDC_UNZIP_DEST))
        GotoDlgCtrl(edit);
    CenterOverPreviousStep();
    return FALSE;
}

void CUnZipStep3Dlg::FocusNext()
{
    if (CWnd* next = GetDlgItem(IDC_STEP_NEXT))
        GotoDlgCtrl(next);
}

void CUnZipStep3Dlg::OnBrowse()
{
    CZipObject& z = g_ZipObject;
    // Slot 1 is also what OnInitDialog builds its proposal from. It is set to the default unzip
    // folder before the picker runs and again when the picker is left by Cancel or Back, so an
    // abandoned pick leaves no trace in it.
    z.m_rememberedFolders[1] = z.m_defaultUnzipFolder;
    CSelectDestDlg next(this);
    const INT_PTR code = RunStep(next);
    if (code == IDCANCEL || code == STEP_BACK) {
        z.m_rememberedFolders[1] = z.m_defaultUnzipFolder;
        FocusNext();
    }
}

void CUnZipStep3Dlg::OnNextClicked()
{
    UpdateData(TRUE);
    // Trimmed before the test, so that stray blanks around a good path do not get it refused. A
    // relative "out\data" is refused and the focus returns to the edit.
    m_strDestination.Trim();
    if (!IsFullDestinationPath(m_strDestination.GetString())) {
        CPromptSeam::MessageBox(m_hWnd, kInvalidName, kError, MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IDC_UNZIP_DEST))
            GotoDlgCtrl(edit);
        return;
    }
    CZipObject& z = g_ZipObject;
    z.m_extractFolder = m_strDestination;
    // Only this copy is lower-cased; the extraction folder keeps the case the user typed.
    CString shown = m_strDestination;
    shown.MakeLower();
    z.m_stepStrings[0] = shown;
    CUnZipStep4Dlg next(this);
    const INT_PTR code = RunStep(next);
    if (code == IDCANCEL || code == STEP_BACK)
        FocusNext();
}

void CUnZipStep3Dlg::OnHelpButton()
{
    AppServices::ShowHelp("UnZip Step 3");
}

LRESULT CUnZipStep3Dlg::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp("UnZip Step 3");
    return TRUE;
}
