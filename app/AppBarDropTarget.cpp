/*
 * Slides a hidden app bar out when an OLE drag enters it and tidies the screen once the bar has
 * gone back. DragEnter notes the strip the bar will cover and then shows the bar;
 * CAppBar::AnimateTo calls BarHidden after hiding it, which uses the noted strip and forgets it.
 * The object deletes itself when its reference count falls to 0.
 */
#include "app/AppBarDropTarget.h"

#include "app/AppBar.h"
#include "operations/ComInterface.h"

CAppBarDropTarget::CAppBarDropTarget(CAppBar* bar) : m_pBar(bar)
{
}

CAppBarDropTarget::~CAppBarDropTarget()
{
    if (m_nRefCount != 0)
        OutputDebugStringA("Deleting CAppBarDropTarget object too early \n");
}

STDMETHODIMP CAppBarDropTarget::QueryInterface(REFIID iid, void** object)
{
    OutputDebugStringA("CAppBarDropTarget::QueryInterface()\n");
    return AnswerInterface(static_cast<IDropTarget*>(this), iid, IID_IDropTarget, object);
}

STDMETHODIMP_(ULONG) CAppBarDropTarget::AddRef()
{
    OutputDebugStringA("CAppBarDropTarget::AddRef()\n");
    return static_cast<ULONG>(++m_nRefCount);
}

STDMETHODIMP_(ULONG) CAppBarDropTarget::Release()
{
    OutputDebugStringA("CAppBarDropTarget::Release()\n");
    // Kept in a local because the member is gone after delete this.
    const int count = --m_nRefCount;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP CAppBarDropTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect)
{
    OutputDebugStringA("CAppBarDropTarget::DragEnter()\n");
    if (effect != nullptr)
        *effect = DROPEFFECT_NONE;
    NoteArea();
    if (m_pBar != nullptr && m_pBar->m_bShown == 0)
        m_pBar->SetShown(TRUE);
    return S_OK;
}

STDMETHODIMP CAppBarDropTarget::DragOver(DWORD, POINTL, DWORD* effect)
{
    OutputDebugStringA("CAppBarDropTarget::DragOver()\n");
    // With DROPEFFECT_NONE OLE would end a release here in DragLeave; this answer leads it to
    // Drop, which then reports that nothing was taken.
    if (effect != nullptr)
        *effect = DROPEFFECT_COPY;
    return S_OK;
}

STDMETHODIMP CAppBarDropTarget::DragLeave()
{
    OutputDebugStringA("CAppBarDropTarget::DragLeave()\n");
    return S_OK;
}

STDMETHODIMP CAppBarDropTarget::Drop(IDataObject*, DWORD, POINTL, DWORD* effect)
{
    OutputDebugStringA("CAppBarDropTarget::Drop()\n");
    // Nothing was taken, so the source must not think anything was copied.
    if (effect != nullptr)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

void CAppBarDropTarget::NoteArea()
{
    if (m_bAreaNoted || m_pBar == nullptr)
        return;
    const AppBarState& state = m_pBar->State();
    if (::RevealedArea(state, CAppBar::Metrics(), m_rcArea)) {
        m_bAreaNoted = true;
        // The edge is kept with the strip, since the bar may stand at another one by the time it
        // hides.
        m_nAreaEdge = state.edge;
    }
}

void CAppBarDropTarget::BarHidden()
{
    if (!m_bAreaNoted)
        return;
    m_bAreaNoted = false;
    const POINT cursor = CAppBar::CursorPos();
    const POINT away = CursorAwayFromArea(m_nAreaEdge, m_rcArea, cursor);
    if (away.x != cursor.x || away.y != cursor.y)
        CAppBar::MoveCursor(away);
    // What lay under the bar may have changed while it was out: the windows
    // there paint themselves anew rather than getting an old picture back.
    ::RedrawWindow(nullptr, &m_rcArea, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
