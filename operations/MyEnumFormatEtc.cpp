/*
 * Walks a private list of clipboard formats for a COM receiver. The constructor deep-copies the
 * formats, Next hands out further deep copies from the current position, and Clone makes a second
 * enumerator at the same position. The reference count starts at 0, so whoever creates an object
 * must call AddRef before using it, and the last Release deletes it.
 */
#include "operations/MyEnumFormatEtc.h"

#include "operations/ComInterface.h"

#include <cstring>
#include <new>

FORMATETC CopyFormatEtc(const FORMATETC& format)
{
    FORMATETC copy = format;
    if (format.ptd != nullptr) {
        // If this allocation fails, the copy carries a null target device and not a pointer shared
        // with the source.
        copy.ptd = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(format.ptd->tdSize));
        if (copy.ptd != nullptr)
            std::memcpy(copy.ptd, format.ptd, format.ptd->tdSize);
    }
    return copy;
}

void FreeFormatEtc(FORMATETC& format)
{
    if (format.ptd != nullptr)
        CoTaskMemFree(format.ptd);
    format.ptd = nullptr;
}

CMyEnumFormatEtc::CMyEnumFormatEtc(const FORMATETC* formats, int count, int position)
    : m_nPosition(position), m_nCount(count > 0 ? count : 0)
{
    for (int i = 0; i < m_nCount; ++i)
        m_Formats.push_back(CopyFormatEtc(formats[i]));
    // A position equal to the count is valid and means the walk is finished; anything outside the
    // range starts again at 0.
    if (m_nPosition < 0 || m_nPosition > m_nCount)
        m_nPosition = 0;
}

CMyEnumFormatEtc::~CMyEnumFormatEtc()
{
    if (m_nRefCount != 0)
        OutputDebugStringA("Deleting the object too early \n");
    for (FORMATETC& format : m_Formats)
        FreeFormatEtc(format);
}

STDMETHODIMP CMyEnumFormatEtc::QueryInterface(REFIID iid, void** object)
{
    OutputDebugStringA("CMyEnumFormatEtc::QueryInterface()\n");
    return AnswerInterface(static_cast<IEnumFORMATETC*>(this), iid, IID_IEnumFORMATETC, object);
}

STDMETHODIMP_(ULONG) CMyEnumFormatEtc::AddRef()
{
    OutputDebugStringA("CMyEnumFormatEtc::AddRef()\n");
    return static_cast<ULONG>(++m_nRefCount);
}

STDMETHODIMP_(ULONG) CMyEnumFormatEtc::Release()
{
    OutputDebugStringA("CMyEnumFormatEtc::Release()\n");
    // The count is kept in a local because the member is gone after the delete.
    const int count = --m_nRefCount;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

STDMETHODIMP CMyEnumFormatEtc::Next(ULONG count, FORMATETC* formats, ULONG* fetched)
{
    OutputDebugStringA("CMyEnumFormatEtc::Next()\n");
    if (fetched != nullptr)
        *fetched = 0;
    // COM lets the receiver omit the fetched count only when asking for a single format.
    if (count == 0 || formats == nullptr || m_nPosition >= m_nCount || (fetched == nullptr && count > 1))
        return S_FALSE;
    ULONG copied = 0;
    // Each target device handed out belongs to the receiver, who frees it. With two formats left
    // and three asked for, two are copied and the answer is S_FALSE.
    while (copied < count && m_nPosition < m_nCount)
        formats[copied++] = CopyFormatEtc(m_Formats[m_nPosition++]);
    if (fetched != nullptr)
        *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
}

STDMETHODIMP CMyEnumFormatEtc::Skip(ULONG count)
{
    OutputDebugStringA("CMyEnumFormatEtc::Skip()\n");
    // The sum is made in 64 bits so that a huge count cannot wrap. Skipping 3 from position 1 of 3
    // gives 4, so the position stays put.
    if (static_cast<unsigned long long>(m_nPosition) + count > static_cast<unsigned long long>(m_nCount))
        return S_FALSE;
    m_nPosition += static_cast<int>(count);
    return S_OK;
}

STDMETHODIMP CMyEnumFormatEtc::Reset()
{
    OutputDebugStringA("CMyEnumFormatEtc::Reset()\n");
    m_nPosition = 0;
    return S_OK;
}

STDMETHODIMP CMyEnumFormatEtc::Clone(IEnumFORMATETC** clone)
{
    OutputDebugStringA("CMyEnumFormatEtc::Clone()\n");
    if (clone == nullptr)
        return S_FALSE;
    auto* copy = new (std::nothrow) CMyEnumFormatEtc(m_Formats.data(), m_nCount, m_nPosition);
    if (copy == nullptr) {
        *clone = nullptr;
        return E_OUTOFMEMORY;
    }
    // Raises the count from 0 to 1, the reference the caller receives.
    copy->AddRef();
    *clone = copy;
    return S_OK;
}
