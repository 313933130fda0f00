// What drag and drop needs from the layers above it: the views' side of the
// drag protocol (a view's selection rendered as a transfer block, its
// feedback while data moves over it), the application's data object and
// check-mark menu items, and OLE's DoDragDrop itself. The program's wiring
// installs the hooks; until then (and in tests that install none) a view
// renders nothing, feedback is skipped, there is no data object and the
// real DoDragDrop runs, so a test can script a drag against the real
// objects by installing only what it needs.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <functional>

class ArchiveActionView;
class CCommonView;

// The views' drag protocol (CCommonView's members of the same names).
struct DragViewHooks
{
    // A view's selection as a transfer block: kind 0 the ID array, 1 the
    // CF_HDROP list; none when it cannot be built.
    std::function<HGLOBAL(CCommonView* view, int kind)> renderTransferData;
    // Where the view's armed drag was pressed, in client coordinates.
    std::function<POINT(CCommonView* view)> pressPoint;
    // Resets the views' ViewDragState and the view's transfer state, then
    // describes its selection as the drag source.
    std::function<void(CCommonView* view)> setAsDragSource;
    // The view's selection repainted at once.
    std::function<void(CCommonView* view)> repaintSelection;
    // The view's window, for the conversion of drop points.
    std::function<HWND(CCommonView* view)> window;
    // Feedback while data is over the view; the point is in its client
    // coordinates. They set the drag manager's drop effect and action.
    std::function<void(CCommonView* view, DWORD keyState, POINT point)> onDropTargetEnter;
    std::function<void(CCommonView* view, DWORD keyState, POINT point, BOOL draw)> onDropTargetMove;
    std::function<void(CCommonView* view)> onDropTargetLeave;
    // A command sent to the view ("Delete from Zip" after a drop on the bin).
    std::function<void(CCommonView* view, UINT command)> sendCommand;
    // The view as the archive actions see it; none without a view.
    std::function<ArchiveActionView*(CCommonView* view)> actionView;
};

namespace DragServices
{
// CVexloApp::CreateDataObject: the application's data object for this
// drag, one reference for the caller, or null; the release hook gives the
// application's own reference back.
using CreateDataObjectHook = std::function<IDataObject*()>;
using ReleaseDataObjectHook = std::function<void()>;
// CVexloApp::InsertMenuSpecial: an item with the program's check-mark bitmap.
using InsertMenuSpecialHook = std::function<void(HMENU menu, UINT position, UINT flags, UINT id, const char* text)>;
// OLE's DoDragDrop, as a seam for a scripted drag.
using DoDragDropHook = std::function<HRESULT(IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect)>;

DragViewHooks SetViewHooks(DragViewHooks hooks);
CreateDataObjectHook SetCreateDataObject(CreateDataObjectHook hook);
ReleaseDataObjectHook SetReleaseDataObject(ReleaseDataObjectHook hook);
InsertMenuSpecialHook SetInsertMenuSpecial(InsertMenuSpecialHook hook);
DoDragDropHook SetDoDragDrop(DoDragDropHook hook);

HGLOBAL RenderTransferData(CCommonView* view, int kind);
void SetAsDragSource(CCommonView* view);
void RepaintSelection(CCommonView* view);
POINT PressPoint(CCommonView* view);
HWND ViewWindow(CCommonView* view);
void OnDropTargetEnter(CCommonView* view, DWORD keyState, POINT point);
void OnDropTargetMove(CCommonView* view, DWORD keyState, POINT point, BOOL draw);
void OnDropTargetLeave(CCommonView* view);
void SendViewCommand(CCommonView* view, UINT command);
ArchiveActionView* ActionView(CCommonView* view);
IDataObject* CreateDataObject();
void ReleaseDataObject();
// Without a hook the item is inserted plainly, checked.
void InsertMenuSpecial(HMENU menu, UINT position, UINT flags, UINT id, const char* text);
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect);
}
