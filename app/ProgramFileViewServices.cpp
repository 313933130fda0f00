#include "app/ProgramFileViewServices.h"

#include "app/DockingFrame.h"
#include "app/VexloApp.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "views/CommonView.h"
#include "views/ZipListView.h"

CZipDoc* CProgramFileViewServices::OpenZipDocument(const char* path)
{
    return m_app.OpenZipDocument(path);
}

void CProgramFileViewServices::ReleaseZipDocument(CZipDoc*)
{
    m_app.ReleaseZipDocument();
}

bool CProgramFileViewServices::HasKeenpackData(CZipDoc* doc)
{
    return doc != nullptr && doc->m_bKeenpackValid;
}

bool CProgramFileViewServices::HasKeenpackSources(CZipDoc* doc)
{
    return doc != nullptr && doc->m_bKeenpackValid && doc->m_bSourceRecordsValid;
}

int CProgramFileViewServices::InitialNode()
{
    return g_nInitialNode;
}

void InstallZipListHooks(CVexloApp& app)
{
    CZipListView::SetKeyTargetHook([&app](CWnd* view) {
        if (app.m_pDockingFrame != nullptr)
            app.m_pDockingFrame->SetKeyTarget(dynamic_cast<CCommonView*>(view));
    });
    CZipListView::SetOpenNavigatorHook([&app](int folder) {
        CString path;
        if (g_pComputerDoc != nullptr && folder != -1 &&
            g_pComputerDoc->GetNodePath(folder, path, nullptr, -1, FALSE, FALSE) != 0 && !path.IsEmpty())
            app.NewNavigatorWindow(path);
    });
}
