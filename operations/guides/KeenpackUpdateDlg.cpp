/*
 * Takes the archive picked in the browse list, opens and classifies it, then runs the Keenpack
 * guide on it as the next step of the chain. RunNextStep publishes the name and paths in
 * g_ZipObject first and releases the document once the guide is gone.
 */
#include "operations/guides/KeenpackUpdateDlg.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/GuideMode.h"
#include "operations/guides/KeenpackGuideDlg.h"

IMPLEMENT_DYNAMIC(CKeenpackUpdateDlg, CBrowseDlg)

CKeenpackUpdateDlg::CKeenpackUpdateDlg(CWnd* parent) : CBrowseDlg(IDD_KEENPACK_UPDATE, parent)
{
    m_strEditText.Empty();
    m_strName.Empty();
    m_nTyped = 0;
    m_strStartFolder = g_ZipObject.m_rememberedFolders[0];
    m_pszHelpTopic = "Contents";
}

BOOL CKeenpackUpdateDlg::OnInitDialog()
{
    CBrowseDlg::OnInitDialog();
    FocusList();
    // FALSE keeps the focus that FocusList has just set.
    return FALSE;
}

void CKeenpackUpdateDlg::FocusList()
{
    if (CWnd* list = GetDlgItem(IDC_BROWSE_LIST))
        GotoDlgCtrl(list);
}

void CKeenpackUpdateDlg::RunNextStep()
{
    CZipObject& z = g_ZipObject;
    GuideMode = kGuideKeenpack;
    CString name = m_strName;
    CString path = m_strFullPath;
    CString display = m_strDisplayPath;
    // An empty path must not gain an extension, or the test below would no longer stop the step.
    if (!path.IsEmpty()) {
        CZipObject::AddZipExtension(name);
        CZipObject::AddZipExtension(path);
        CZipObject::AddZipExtension(display);
    }
    z.m_archiveFileName = name;
    z.m_targetPath = path;
    z.m_stepStrings[0] = display;
    if (path.IsEmpty())
        return;
    CZipDoc* doc = ArchiveActionHooks::OpenZipDocument(path);
    if (doc == nullptr) {
        // The reader has told why; the user picks another.
        FocusList();
        return;
    }
    doc->ResetKeenpackState();
    // The order matters: each test guards the next, so sources are rescanned only for valid
    // Keenpack data, successfully classified members and valid source records.
    if (doc->m_bKeenpackValid && doc->ClassifyKeenpackMembers() && doc->m_bSourceRecordsValid)
        doc->RescanKeenpackSources();

    GuideMode = kGuideKeenpackFromUpdate;
    {
        // The inner block destroys the guide, whose destructor restores the job options, before
        // the document is released.
        CKeenpackGuideDlg guide(this);
        // RunStep shows this step again on 2 and 1050 and ends it on 102 and 1071.
        RunStep(guide);
    }
    ArchiveActionHooks::ReleaseZipDocument();
}

INT_PTR RunKeenpackUpdateDialog(CWnd* owner)
{
    CKeenpackUpdateDlg dialog(owner);
    dialog.m_pOwnerWnd = owner;
    return dialog.DoModalEx();
}
