/*
 * Forwards drag-and-drop calls to replaceable hooks held in globals under one mutex. Each setter
 * swaps the new hook in and returns the old one, so a caller can put it back later. Each call
 * copies its hook under the lock and runs the copy after the lock is released. With no hook, a
 * call gives an empty result or does nothing, except that the menu item and DoDragDrop fall back
 * to the system functions.
 */
#include "operations/DragServices.h"

#include <mutex>
#include <utility>

namespace {

// This mutex is not recursive: a hook run while it is held could deadlock by calling back into
// DragServices.
std::mutex g_lock;
DragViewHooks g_views;
DragServices::CreateDataObjectHook g_createDataObject;
DragServices::ReleaseDataObjectHook g_releaseDataObject;
DragServices::InsertMenuSpecialHook g_insertMenuSpecial;
DragServices::DoDragDropHook g_doDragDrop;

template <typename T>
T Swap(T& slot, T value)
{
    // The old hook leaves as the return value, so its destructor, and whatever its captures
    // release, runs in the caller after the lock is gone.
    std::lock_guard<std::mutex> guard(g_lock);
    std::swap(slot, value);
    return value;
}

template <typename T>
T Copy(const T& slot)
{
    std::lock_guard<std::mutex> guard(g_lock);
    return slot;
}

// One view hook, copied out of the table so that it runs without the lock.
template <typename Member>
auto ViewHook(Member member)
{
    std::lock_guard<std::mutex> guard(g_lock);
    // The plain auto return type makes this a copy, so a SetViewHooks on another thread cannot
    // change the hook while it runs.
    return g_views.*member;
}

} // namespace

// The table is replaced as a whole: a hook left empty in the new one does not fall back to the one
// before.
DragViewHooks DragServices::SetViewHooks(DragViewHooks hooks) { return Swap(g_views, std::move(hooks)); }

DragServices::CreateDataObjectHook DragServices::SetCreateDataObject(CreateDataObjectHook hook)
{
    return Swap(g_createDataObject, std::move(hook));
}

DragServices::ReleaseDataObjectHook DragServices::SetReleaseDataObject(ReleaseDataObjectHook hook)
{
    return Swap(g_releaseDataObject, std::move(hook));
}

DragServices::InsertMenuSpecialHook DragServices::SetInsertMenuSpecial(InsertMenuSpecialHook hook)
{
    return Swap(g_insertMenuSpecial, std::move(hook));
}

DragServices::DoDragDropHook DragServices::SetDoDragDrop(DoDragDropHook hook)
{
    return Swap(g_doDragDrop, std::move(hook));
}

HGLOBAL DragServices::RenderTransferData(CCommonView* view, int kind)
{
    auto hook = ViewHook(&DragViewHooks::renderTransferData);
    return hook && view != nullptr ? hook(view, kind) : nullptr;
}

void DragServices::SetAsDragSource(CCommonView* view)
{
    if (auto hook = ViewHook(&DragViewHooks::setAsDragSource); hook && view != nullptr)
        hook(view);
}

void DragServices::RepaintSelection(CCommonView* view)
{
    if (auto hook = ViewHook(&DragViewHooks::repaintSelection); hook && view != nullptr)
        hook(view);
}

POINT DragServices::PressPoint(CCommonView* view)
{
    auto hook = ViewHook(&DragViewHooks::pressPoint);
    // The point {0, 0} is also a real client position, so it does not tell the caller that the
    // hook or the view is missing.
    return hook && view != nullptr ? hook(view) : POINT{0, 0};
}

HWND DragServices::ViewWindow(CCommonView* view)
{
    auto hook = ViewHook(&DragViewHooks::window);
    return hook && view != nullptr ? hook(view) : nullptr;
}

void DragServices::OnDropTargetEnter(CCommonView* view, DWORD keyState, POINT point)
{
    if (auto hook = ViewHook(&DragViewHooks::onDropTargetEnter); hook && view != nullptr)
        hook(view, keyState, point);
}

void DragServices::OnDropTargetMove(CCommonView* view, DWORD keyState, POINT point, BOOL draw)
{
    if (auto hook = ViewHook(&DragViewHooks::onDropTargetMove); hook && view != nullptr)
        hook(view, keyState, point, draw);
}

void DragServices::OnDropTargetLeave(CCommonView* view)
{
    if (auto hook = ViewHook(&DragViewHooks::onDropTargetLeave); hook && view != nullptr)
        hook(view);
}

void DragServices::SendViewCommand(CCommonView* view, UINT command)
{
    if (auto hook = ViewHook(&DragViewHooks::sendCommand); hook && view != nullptr)
        hook(view, command);
}

ArchiveActionView* DragServices::ActionView(CCommonView* view)
{
    auto hook = ViewHook(&DragViewHooks::actionView);
    return hook && view != nullptr ? hook(view) : nullptr;
}

IDataObject* DragServices::CreateDataObject()
{
    auto hook = Copy(g_createDataObject);
    return hook ? hook() : nullptr;
}

void DragServices::ReleaseDataObject()
{
    if (auto hook = Copy(g_releaseDataObject))
        hook();
}

void DragServices::InsertMenuSpecial(HMENU menu, UINT position, UINT flags, UINT id, const char* text)
{
    // Only the fallback adds MF_CHECKED. A hook gets the flags as passed and has to see to the
    // check mark itself.
    if (auto hook = Copy(g_insertMenuSpecial))
        hook(menu, position, flags, id, text);
    else
        ::InsertMenuA(menu, position, flags | MF_CHECKED, id, text);
}

HRESULT DragServices::DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect)
{
    if (auto hook = Copy(g_doDragDrop))
        return hook(data, source, allowed, effect);
    return ::DoDragDrop(data, source, allowed, effect);
}
