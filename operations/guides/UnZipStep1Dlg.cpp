/*
 * Takes the archive picked in the list, stores it in g_ZipObject, opens it as the current document
 * and runs the following step on it. RunWithArchive is the point where a derived dialog can put
 * another step in.
 */
#include "operations/guides/UnZipStep1Dlg.h"

#include "engine/job/ZipObject.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/guides/UnZipStep2Dlg.h"

IMPLEMENT_DYNAMIC(CUnZipStep1Dlg, CBrowseDlg)

CUnZipStep1Dlg::CUnZipStep1Dlg(UINT templateId, CWnd* parent) : CBrowseDlg(templateId, parent)
{
    m_strEditText.Empty();
    m_nTyped = 0;
    m_strStartFolder = g_ZipObject.m_rememberedFolders[0];
    m_pszHelpTopic = "UnZip Step 1";
}

BOOL CUnZipStep1Dlg::OnInitDialog()
{
    CBrowseDlg::OnInitDialog();
    FocusList();
    // FALSE tells the dialog manager to leave the focus on the list, where FocusList has put it.
    return FALSE;
}

void CUnZipStep1Dlg::FocusList()
{
    if (CWnd* list = GetDlgItem(IDC_BROWSE_LIST))
        GotoDlgCtrl(list);
}

void CUnZipStep1Dlg::OnListFilled()
{
    // A refilled list makes the earlier pick stale, so the name is dropped.
    m_strEditText.Empty();
    m_nTyped = 0;
    DataToControls();
    UpdateNext(0);
}

void CUnZipStep1Dlg::RunNextStep()
{
    g_ZipObject.m_targetPath = m_strFullPath;
    g_ZipObject.m_archiveFileName = m_strName;
    if (g_ZipObject.m_targetPath.IsEmpty())
        return;
    // The reader has already said why an archive cannot be opened.
    if (ArchiveActionHooks::OpenZipDocument(g_ZipObject.m_targetPath) == nullptr) {
        // The release is made after a failed open too, before the user picks again.
        ArchiveActionHooks::ReleaseZipDocument();
        FocusList();
        return;
    }
    RunWithArchive();
    ArchiveActionHooks::ReleaseZipDocument();
}

INT_PTR CUnZipStep1Dlg::RunWithArchive()
{
    CUnZipStep2Dlg next(this);
    next.SetFromStep1(1);
    return RunStep(next);
}
