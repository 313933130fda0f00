/*
 * Answers the file list view's requests by passing them to the application, the archive document's
 * flags, and the Keenpack and zip guides. Results of a Keenpack run travel through the global
 * ResultCode, and the guide's kind through GuideMode. The list hooks installed at the end hold the
 * application by reference, so it must outlive them.
 */
#include "app/ProgramFileViewServices.h"

#include "app/DockingFrame.h"
#include "app/VexloApp.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ResultCode.h"
#include "operations/GuideMode.h"
#include "operations/guides/KeenpackGuideDlg.h"
#include "operations/guides/KeenpackNoticeDlg.h"
#include "operations/guides/KeenpackRun.h"
#include "operations/guides/ZipGuideStart.h"
#include "views/CommonView.h"
#include "views/ZipListView.h"

CZipDoc* CProgramFileViewServices::OpenZipDocument(const char* path)
{
    return m_app.OpenZipDocument(path);
}

void CProgramFileViewServices::ReleaseZipDocument(CZipDoc*)
{
    // The argument is ignored: the application releases the document it holds as current.
    m_app.ReleaseZipDocument();
}

bool CProgramFileViewServices::HasKeenpackData(CZipDoc* doc)
{
    return doc != nullptr && doc->m_bKeenpackValid;
}

bool CProgramFileViewServices::HasKeenpackSources(CZipDoc* doc)
{
    // The source records count only when the Keenpack data is valid too.
    return doc != nullptr && doc->m_bKeenpackValid && doc->m_bSourceRecordsValid;
}

int CProgramFileViewServices::InitialNode()
{
    return g_nInitialNode;
}

int CProgramFileViewServices::ShowKeenpackNotice(CWnd* owner, const char* path, const char* text)
{
    // Without the leading colons this method would call itself without end.
    return ::ShowKeenpackNotice(owner, path, text);
}

int CProgramFileViewServices::RunKeenpackZip(CWnd* owner, CZipDoc*, int jobKind)
{
    // 1 (cancelled) ends the views' batch; a run that did not start does not.
    ResultCode = 0;
    // The job runs before ResultCode is read. A return of -1 gives 0 whatever the code holds;
    // otherwise a cancelled job's 1 reaches the view.
    return RunKeenpackJob(owner, jobKind) == -1 ? 0 : ResultCode;
}

void CProgramFileViewServices::RunKeenpackGuide(CWnd* owner, CZipDoc*)
{
    // The mode is set before the dialog is constructed and run.
    GuideMode = kGuideKeenpack;
    CKeenpackGuideDlg guide(owner);
    guide.m_pOwnerWnd = owner;
    guide.DoModalEx();
}

void CProgramFileViewServices::RunZipGuide(CWnd* owner, const char* /*folder: the view has remembered it*/)
{
    StartZipGuideInFolder(owner);
}

void InstallZipListHooks(CVexloApp& app)
{
    // A view that is not a CCommonView casts to null, which clears the key target.
    CZipListView::SetKeyTargetHook([&app](CWnd* view) {
        if (app.m_pDockingFrame != nullptr)
            app.m_pDockingFrame->SetKeyTarget(dynamic_cast<CCommonView*>(view));
    });
    CZipListView::SetOpenNavigatorHook([&app](int folder) {
        CString path;
        // A folder of -1, a failed path lookup or an empty path opens no window.
        if (g_pComputerDoc != nullptr && folder != -1 &&
            g_pComputerDoc->GetNodePath(folder, path, nullptr, -1, FALSE, FALSE) != 0 && !path.IsEmpty())
            app.NewNavigatorWindow(path);
    });
}
