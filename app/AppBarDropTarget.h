// CAppBarDropTarget: the drop target of an app bar's frame. It accepts
// nothing itself: a drag that enters a hidden auto-hide bar slides it out,
// so that the bar's own views can take the drop. It notes the strip of
// screen the bar then covers; when the bar hides again, the cursor is moved
// 40 pixels off that strip (so the bar does not slide out again at once)
// and the strip is invalidated, so that the windows under it repaint
// themselves with what they show now.
//
// A plain COM object with IUnknown and IDropTarget that counts its own
// references; the bar that makes it holds one and locks it with
// CoLockObjectExternal, and CAppBar holds another while it knows it.
#pragma once

#include <windows.h>
#include <ole2.h>

class CAppBar;

class CAppBarDropTarget : public IDropTarget
{
public:
    explicit CAppBarDropTarget(CAppBar* bar);
    virtual ~CAppBarDropTarget();
    CAppBarDropTarget(const CAppBarDropTarget&) = delete;
    CAppBarDropTarget& operator=(const CAppBarDropTarget&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

    // The bar has hidden: the noted strip, if any, is given back to the
    // windows under it and forgotten.
    void BarHidden();
    // The bar goes away (OLE may hold the target a little longer).
    void ForgetBar() { m_pBar = nullptr; }

    bool HasRevealedArea() const { return m_bAreaNoted; }
    const RECT& RevealedArea() const { return m_rcArea; }

private:
    // Notes the strip a hidden docked auto-hide bar will cover, once.
    void NoteArea();

    CAppBar* m_pBar;
    int m_nRefCount = 0;
    bool m_bAreaNoted = false;
    int m_nAreaEdge = -1;
    RECT m_rcArea{};
};
