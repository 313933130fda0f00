/*
 * Finishes a newly created frame without showing it: an active view is chosen first, then the
 * windows get their initial update, and the document's frame counts and the title follow.
 */
#include "app/QMXSingleDocTemplate.h"

#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkMessages.h"
#include "framework/View.h"

IMPLEMENT_DYNAMIC(CQMXSingleDocTemplate, CSingleDocTemplate)

CQMXSingleDocTemplate::CQMXSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                             const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CSingleDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CQMXSingleDocTemplate::~CQMXSingleDocTemplate() = default;

// The frame is never shown here: the window registry shows the app bar.
void CQMXSingleDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    // A view made active during creation is kept. Otherwise the first pane is taken, but only
    // after the class check, because the cast itself checks nothing.
    if (frame->GetActiveView() == nullptr) {
        CWnd* pane = frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView)))
            frame->SetActiveView(static_cast<CView*>(pane), FALSE);
    }
    // Without makeVisible only the initial update is skipped; counts and title are still set.
    if (makeVisible)
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (doc != nullptr)
        doc->UpdateFrameCounts();
    frame->OnUpdateFrameTitle(TRUE);
}
