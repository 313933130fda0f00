// CShellExtension as the drop handler of zip files (ShellExtension.h): the
// shell loads the zip through IPersistFile::Load, then drags over it.
#include "shellext/ShellExtension.h"

#include "shellext/ShellExtModule.h"
#include "shellext/ShellExtRules.h"

// The effect stays NONE unless the data object hands over a CF_HDROP with at least one name; a
// failed GetData is returned as it is. The first name goes to RememberFirstFile while the drag is
// still under way.
STDMETHODIMP CShellExtension::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL, DWORD* pdwEffect)
{
    Trace("In DragEnter \n");
    m_dwKeyState = grfKeyState;
    // Kept for Drop, which chooses its command by this button: by the time of the drop the button
    // is up, so that call's key state no longer tells which one was held.
    m_bLeftButton = (grfKeyState & MK_LBUTTON) != 0;
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    *pdwEffect = DROPEFFECT_NONE;
    if (pDataObj == nullptr)
        return S_OK;
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    const HRESULT hr = pDataObj->GetData(&format, &medium);
    if (FAILED(hr))
        return hr;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        HDROP drop = static_cast<HDROP>(medium.hGlobal);
        m_nFileCount = static_cast<int>(::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0));
        char first[MAX_PATH] = {};
        if (m_nFileCount > 0 && ::DragQueryFileA(drop, 0, first, sizeof first) > 0) {
            RememberFirstFile(first);
            *pdwEffect = DROPEFFECT_COPY;
        }
    }
    ::ReleaseStgMedium(&medium);
    return S_OK;
}

STDMETHODIMP CShellExtension::DragOver(DWORD grfKeyState, POINTL, DWORD*)
{
    Trace("In DragOver \n");
    m_dwKeyState = grfKeyState;
    return S_OK;
}

STDMETHODIMP CShellExtension::DragLeave()
{
    Trace("In DragLeave \n");
    return S_OK;
}

// An undelivered command still returns S_OK; the drag source learns of it from DROPEFFECT_NONE.
// SendZip reads the file names afresh from the data object, not from what DragEnter saw.
STDMETHODIMP CShellExtension::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL, DWORD* pdwEffect)
{
    Trace("In Drop \n");
    m_dwKeyState = grfKeyState;
    if (pdwEffect == nullptr)
        return E_INVALIDARG;
    // Without the zip from Load there is nothing to drop on.
    const BOOL delivered = pDataObj != nullptr && m_szTarget[0] != '\0'
                           && SendZip(pDataObj, DropCommand(m_bLeftButton != FALSE));
    *pdwEffect = delivered ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}
