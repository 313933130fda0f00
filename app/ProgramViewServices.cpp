/*
 * Carries out what the views ask for during a drag or a menu command, by writing into the one
 * global dragger and borrowing the application's drop target and data object. The menu commands
 * create the drop target first, then the data object where a file list is needed, and release them
 * at the end. In the other direction, InstallDragViewHooks hands the drag code a table of small
 * functions that call back into a view. Both directions share g_Dragger, so a source or target
 * written by one call stays there until another call changes it.
 */
#include "app/ProgramViewServices.h"

#include "app/DockingFrame.h"
#include "app/VexloApp.h"
#include "operations/DragServices.h"
#include "operations/Dragger.h"
#include "operations/DropActions.h"
#include "operations/DropTarget.h"
#include "operations/OleGlobals.h"
#include "views/CommonView.h"
#include "views/ViewDragState.h"

#include "operations/ArchiveActionRequest.h"

#include <cstring>
#include <new>

namespace
{
// The source view as the archive actions see it; they run one at a time.
class CViewActionAdapter : public ArchiveActionView
{
public:
    ArchiveActionView* For(CCommonView* view)
    {
        // The hook below hands out a single adapter, so asking for another view also redirects a
        // pointer obtained earlier.
        m_pView = view;
        return this;
    }
    int GetSelectedCount() override { return m_pView->GetSelectedCount(); }
    void SelectMembersForAction() override { m_pView->SelectMembersForAction(); }
    void SetActionArchive() override { m_pView->SetActionArchive(); }
    int MarkSelectionForDelete() override
    {
        // The count is read after the marking, so it includes whatever the marking did to the
        // selection.
        m_pView->MarkSelectionForDelete();
        return m_pView->GetSelectedCount();
    }

private:
    CCommonView* m_pView = nullptr;
};
}

IDropTarget* CProgramViewServices::CreateDropTarget(CCommonView* view)
{
    // The non-throwing form makes a failed allocation a null result for the caller instead of an
    // exception.
    auto* target = new (std::nothrow) CDropTarget;
    if (target == nullptr)
        return nullptr;
    target->m_pOwnerView = view;
    // This reference goes to the caller together with the pointer, as COM expects of a returned
    // interface.
    target->AddRef();
    return target;
}

void CProgramViewServices::SetSourceView(CCommonView* view)
{
    g_Dragger.m_pSourceView = view;
}

void CProgramViewServices::SetDragSourceType(int type)
{
    // The dragger keeps the type in one byte, so values must stay within 0 to 255; 256 would be
    // stored as 0.
    g_Dragger.DragSourceType = static_cast<BYTE>(type);
}

void CProgramViewServices::SetDropTargetType(int type)
{
    g_Dragger.DropTargetType = static_cast<BYTE>(type);
}

// Resets the target half of the description only: the source view, the source type, the drop
// effect and the target window keep their values.
void CProgramViewServices::ClearDropTarget()
{
    std::memset(g_Dragger.m_szTargetPath, 0, sizeof g_Dragger.m_szTargetPath);
    std::memset(g_Dragger.m_szTargetFile, 0, sizeof g_Dragger.m_szTargetFile);
    g_Dragger.DropTargetType = 0;
    g_Dragger.m_nTargetDrive = 0xFFFF;
    g_Dragger.m_nTargetFolder = -1;
    g_Dragger.m_nTargetFile = -1;
}

void CProgramViewServices::SetDropEffect(DWORD effect)
{
    g_Dragger.m_nDropEffect = static_cast<int>(effect);
}

void CProgramViewServices::StartDrag(CCommonView* view, int button, int x, int y)
{
    g_Dragger.StartDrag(view, button, x, y);
}

void CProgramViewServices::RunArchiveAction(CCommonView*, int action)
{
    // Without a drop target the action does not run and there is nothing to release. The view
    // argument is not used; only the action number is passed on.
    if (!m_app.CreateDropTarget())
        return;
    ::RunArchiveAction(action);
    m_app.ReleaseDropTarget();
}

HDROP CProgramViewServices::SelectionList()
{
    if (g_pDataObject == nullptr)
        return nullptr;
    // Asks for the whole content (index -1) in a global memory block, because the callers free the
    // list with GlobalFree.
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(g_pDataObject->GetData(&format, &medium)) || medium.tymed != TYMED_HGLOBAL)
        return nullptr;
    // The rendered block is the caller's; no one else holds the medium.
    return static_cast<HDROP>(medium.hGlobal);
}

void CProgramViewServices::ZipSelection(CCommonView*, int mode)
{
    // The data object is tried only once the drop target exists, and SelectionList needs it
    // because it renders the list from the global data object.
    if (m_app.CreateDropTarget() && m_app.CreateDataObject()) {
        if (HDROP list = SelectionList()) {
            g_Dragger.m_bInProgram = 1;
            g_pDropTarget->ZipDroppedFiles(list, mode);
            ::GlobalFree(list);
        }
    }
    // Reached on every path, so both releases also run when a create failed or no list could be
    // rendered.
    m_app.ReleaseDataObject();
    m_app.ReleaseDropTarget();
}

void CProgramViewServices::DeleteSelection(CCommonView*)
{
    // Follows the order of ZipSelection. The list is freed right after the shell operation, which
    // therefore must not hold on to it.
    if (m_app.CreateDropTarget() && m_app.CreateDataObject()) {
        if (HDROP list = SelectionList()) {
            g_pDropTarget->ShellFileOperation(kShellDelete, list);
            ::GlobalFree(list);
        }
    }
    m_app.ReleaseDataObject();
    m_app.ReleaseDropTarget();
}

CWnd* CProgramViewServices::KeyTarget()
{
    // Null both when there is no docking frame and when the frame has no key target, so callers
    // cannot tell the two apart.
    return m_app.m_pDockingFrame != nullptr ? m_app.m_pDockingFrame->GetKeyTarget() : nullptr;
}

void CProgramViewServices::ClearKeyTarget()
{
    if (m_app.m_pDockingFrame != nullptr)
        m_app.m_pDockingFrame->SetKeyTarget(nullptr);
}

CWnd* CProgramViewServices::KeyTargetFrame()
{
    return m_app.m_pDockingFrame;
}

void InstallDragViewHooks()
{
    // The table is filled completely before it is handed over in one call at the end.
    DragViewHooks hooks;
    hooks.renderTransferData = [](CCommonView* view, int kind) { return view->RenderTransferData(kind); };
    // There is one press point for all views, so the view asked does not matter.
    hooks.pressPoint = [](CCommonView*) { return ViewDragPressPoint; };
    hooks.setAsDragSource = [](CCommonView* view) {
        // Both states are cleared before the view becomes the source, so that nothing from an
        // earlier drag is carried into the new one.
        ViewDragState = 0;
        view->m_nTransferState = 0;
        view->SetAsDragSource();
    };
    hooks.repaintSelection = [](CCommonView* view) { view->RepaintSelection(); };
    hooks.window = [](CCommonView* view) { return view->m_hWnd; };
    // The view under the drag is the target window, which a drop brings to
    // the front; once the drag has left it, no window of the program is.
    hooks.onDropTargetEnter = [](CCommonView* view, DWORD keyState, POINT point) {
        // Key state and target window are stored before the view is called, so its handler already
        // finds the current values in the dragger.
        g_Dragger.m_nKeyState = static_cast<int>(keyState);
        g_Dragger.m_pTargetWnd = view;
        view->OnDropTargetEnter(CPoint(point.x, point.y));
    };
    hooks.onDropTargetMove = [](CCommonView* view, DWORD keyState, POINT point, BOOL draw) {
        g_Dragger.m_nKeyState = static_cast<int>(keyState);
        g_Dragger.m_pTargetWnd = view;
        view->OnDropTargetMove(CPoint(point.x, point.y), draw);
    };
    hooks.onDropTargetLeave = [](CCommonView* view) {
        // If another view has already entered as the target, its entry must survive this late
        // leave, so only the view's own entry is cleared.
        if (g_Dragger.m_pTargetWnd == view)
            g_Dragger.m_pTargetWnd = nullptr;
        view->OnDropTargetLeave();
    };
    // Sent, not posted: the command has been handled by the time the hook returns.
    hooks.sendCommand = [](CCommonView* view, UINT command) { view->SendMessage(WM_COMMAND, command, 0); };
    hooks.actionView = [](CCommonView* view) {
        // Static, so that the returned pointer stays valid after the hook returns.
        static CViewActionAdapter adapter;
        return adapter.For(view);
    };
    DragServices::SetViewHooks(hooks);
}
