/*
 * Finishes a newly created archive or Finder frame: it settles the active view, sends the initial
 * update, sets the title and then shows the frame with a show command chosen from up to three
 * sources.
 */
#include "app/QxDocTemplate.h"

#include "app/base/FrameStateRecord.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkMessages.h"
#include "framework/View.h"
#include "framework/WinApp.h"

int g_nHiddenOpen = 0;

IMPLEMENT_DYNAMIC(CQxDocTemplate, CMultiDocTemplate)

CQxDocTemplate::CQxDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                               const CRuntimeClass* viewClass)
    : CMultiDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CQxDocTemplate::~CQxDocTemplate() = default;

void CQxDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    // Stays null when the frame already had an active view; the focus is then left alone at the
    // end.
    CView* focusView = nullptr;
    if (frame->GetActiveView() == nullptr) {
        CWnd* pane = frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            focusView = static_cast<CView*>(pane);
            frame->SetActiveView(focusView, FALSE);
        }
    }
    if (!makeVisible)
        return;
    frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (doc != nullptr)
        doc->UpdateFrameCounts();
    frame->OnUpdateFrameTitle(TRUE);

    // A window re-created from the environment file opens as the restore
    // left it.
    int showCommand = -1;
    // Later sources win: -1 is the default, the main window takes the application's start-up
    // command, and a restore record overrides both.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == frame)
        showCommand = app->m_nCmdShow;
    if (g_FrameState.type != 0)
        showCommand = g_FrameState.placement.showCmd;
    // Tested only after the update and the title, so a hidden frame is complete except for being
    // shown.
    if (g_nHiddenOpen == 1)
        return;
    frame->ActivateFrame(showCommand);
    if (focusView != nullptr)
        focusView->SetFocus();
}
