/*
 * Offers the drag source's selection to other programs as an OLE data object. SetData registers
 * which formats are on offer, and queries and enumeration answer from that list. GetData uses the
 * list only to match the request and then renders the selection of g_Dragger's source view at that
 * moment, so the view must still be set when a receiver asks. Lifetime follows the reference
 * count, which starts at zero.
 */
#include "operations/DataObject.h"

#include "operations/ComInterface.h"
#include "operations/DragServices.h"
#include "operations/Dragger.h"
#include "operations/MyEnumFormatEtc.h"

#include <new>

CDataObject::CDataObject() : m_Formats(), m_Media() {}

CDataObject::~CDataObject()
{
    if (m_nRefCount != 0)
        OutputDebugStringA("Deleting the object too early \n");
    // Only the first m_nFormats slots are in use; each owns its format copy and its medium.
    for (int i = 0; i < m_nFormats; ++i) {
        FreeFormatEtc(m_Formats[i]);
        ReleaseStgMedium(&m_Media[i]);
    }
}

CLIPFORMAT CDataObject::ShellIdListFormat()
{
    // Registered once, on the first call; later calls reuse the value.
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Shell IDList Array"));
    return format;
}

STDMETHODIMP CDataObject::QueryInterface(REFIID iid, void** object)
{
    OutputDebugStringA("CDataObject::QueryInterface()\n");
    return AnswerInterface(static_cast<IDataObject*>(this), iid, IID_IDataObject, object);
}

STDMETHODIMP_(ULONG) CDataObject::AddRef()
{
    OutputDebugStringA("CDataObject::AddRef()\n");
    // The first reference is the creator's to add, since construction leaves the count at 0.
    return static_cast<ULONG>(++m_nRefCount);
}

STDMETHODIMP_(ULONG) CDataObject::Release()
{
    OutputDebugStringA("CDataObject::Release()\n");
    // The count is kept in a local because the member is gone after the delete.
    const int count = --m_nRefCount;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP CDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    OutputDebugStringA("CDataObject::GetData()\n");
    // Cleared before the checks, so that a failed call leaves the caller an empty medium with
    // nothing to release.
    if (medium != nullptr)
        *medium = STGMEDIUM{};
    if (format == nullptr || medium == nullptr)
        return E_INVALIDARG;
    for (int i = 0; i < m_nFormats; ++i) {
        const FORMATETC& held = m_Formats[i];
        // Format and aspect must be equal, but one common storage bit is enough.
        if (!(held.tymed & format->tymed) || held.dwAspect != format->dwAspect || held.cfFormat != format->cfFormat)
            continue;
        int kind = -1;
        if (held.cfFormat == ShellIdListFormat())
            kind = 0;
        else if (held.cfFormat == CF_HDROP)
            kind = 1;
        // Only the shell ID list and CF_HDROP can be rendered; any other format held here is
        // refused.
        if (kind < 0)
            return DV_E_FORMATETC;
        HGLOBAL block = DragServices::RenderTransferData(g_Dragger.m_pSourceView, kind);
        OutputDebugStringA(kind == 0 ? "CreateShellIdList Done\n" : "CreateHDrop Done\n");
        // A selection that could not be rendered is a failure, not an empty medium.
        if (block == nullptr)
            return E_OUTOFMEMORY;
        // Names just the storage both sides know: held TYMED_HGLOBAL (1) and asked TYMED_HGLOBAL
        // with TYMED_ISTREAM (5) give 1.
        medium->tymed = held.tymed & format->tymed;
        medium->hGlobal = block;
        // With no release object, the receiver's ReleaseStgMedium frees the block itself.
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    return DV_E_FORMATETC;
}

STDMETHODIMP CDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium)
{
    OutputDebugStringA("CDataObject::GetDataHere()\n");
    return format != nullptr && medium != nullptr ? E_NOTIMPL : E_INVALIDARG;
}

STDMETHODIMP CDataObject::QueryGetData(FORMATETC* format)
{
    OutputDebugStringA("CDataObject::QueryGetData()\n");
    if (format == nullptr)
        return S_FALSE;
    if (!(format->dwAspect & DVASPECT_CONTENT))
        return DV_E_DVASPECT;
    HRESULT result = DV_E_FORMATETC;
    for (int i = 0; i < m_nFormats; ++i) {
        const FORMATETC& held = m_Formats[i];
        if (held.cfFormat != format->cfFormat || held.dwAspect != format->dwAspect)
            continue;
        if (held.tymed & format->tymed)
            return S_OK;
        // Remembers that format and aspect did match, so the caller learns that only the storage
        // was wrong, unless a later slot fits.
        result = DV_E_TYMED;
    }
    return result;
}

STDMETHODIMP CDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical)
{
    OutputDebugStringA("CDataObject::GetCanonicalFormatEtc()\n");
    if (canonical != nullptr)
        canonical->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP CDataObject::SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release)
{
    OutputDebugStringA("CDataObject::SetData()\n");
    // The medium is kept without being copied, so it is accepted only when the caller gives up
    // ownership.
    if (!release)
        return E_FAIL;
    if (format == nullptr || medium == nullptr)
        return E_INVALIDARG;
    int slot = 0;
    // Slots are found by clipboard format alone; a second call with the same format but another
    // aspect replaces the first.
    while (slot < m_nFormats && m_Formats[slot].cfFormat != format->cfFormat)
        ++slot;
    if (slot == m_nFormats) {
        // A sixth distinct format is refused and its medium stays with the caller. Replacing a
        // held format still works when all slots are taken.
        if (m_nFormats == kMaxFormats)
            return E_OUTOFMEMORY;
        ++m_nFormats;
    } else {
        FreeFormatEtc(m_Formats[slot]);
        // The old medium has to be released before the slot is overwritten, or its storage would
        // be lost.
        ReleaseStgMedium(&m_Media[slot]);
    }
    m_Formats[slot] = CopyFormatEtc(*format);
    m_Media[slot] = *medium;
    return S_OK;
}

STDMETHODIMP CDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    OutputDebugStringA("CDataObject::EnumFormatEtc()\n");
    // Only the formats that can be fetched are listed here; for the other direction OLE is told to
    // use the registry.
    if (direction != DATADIR_GET)
        return OLE_S_USEREG;
    if (formats == nullptr)
        return E_INVALIDARG;
    auto* made = new (std::nothrow) CMyEnumFormatEtc(m_Formats, m_nFormats);
    *formats = made;
    if (made == nullptr)
        return E_OUTOFMEMORY;
    // This is the reference the caller receives and has to release.
    made->AddRef();
    return S_OK;
}

STDMETHODIMP CDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataObject::DUnadvise(DWORD)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDataObject::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
