/*
 * Steers the program's own drag while DoDragDrop runs, using the button that CDragger::StartDrag
 * stored in g_Dragger. The count starts at 0, the first reference comes from QueryInterface, and
 * the last Release deletes the object.
 */
#include "operations/DropSource.h"

#include "operations/ComInterface.h"
#include "operations/Dragger.h"

CDropSource::~CDropSource()
{
    if (m_nRefCount != 0)
        OutputDebugStringA("Deleting the object too early \n");
}

STDMETHODIMP CDropSource::QueryInterface(REFIID iid, void** object)
{
    OutputDebugStringA("CDropSource::QueryInterface()\n");
    return AnswerInterface(static_cast<IDropSource*>(this), iid, IID_IDropSource, object);
}

STDMETHODIMP_(ULONG) CDropSource::AddRef()
{
    OutputDebugStringA("CDropSource::AddRef()\n");
    return static_cast<ULONG>(++m_nRefCount);
}

STDMETHODIMP_(ULONG) CDropSource::Release()
{
    OutputDebugStringA("CDropSource::Release()\n");
    const int count = --m_nRefCount;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP CDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    DWORD dragging = 0;
    DWORD other = 0;
    if (g_Dragger.m_nDragButton == 1) {
        dragging = MK_LBUTTON;
        other = MK_RBUTTON;
    } else if (g_Dragger.m_nDragButton == 2) {
        dragging = MK_RBUTTON;
        other = MK_LBUTTON;
    } else {
        // Without a known drag button no release could ever be detected, so the drag ends.
        return DRAGDROP_S_CANCEL;
    }
    // Tested before the other button: with a left drag, right alone still drops, while both
    // together cancel.
    if (!(keyState & dragging)) {
        g_Dragger.m_bButtonHeld = 0;
        return DRAGDROP_S_DROP;
    }
    return keyState & other ? DRAGDROP_S_CANCEL : S_OK;
}

STDMETHODIMP CDropSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
