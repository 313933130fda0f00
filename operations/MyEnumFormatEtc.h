// CMyEnumFormatEtc: the data object's list of formats, walked by a receiver.
// It holds its own copy of the formats (target devices copied too), so it
// may outlive the data object that made it.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <vector>

// A format with its own copy of the target device (CoTaskMemAlloc), and the
// release of that copy.
FORMATETC CopyFormatEtc(const FORMATETC& format);
void FreeFormatEtc(FORMATETC& format);

class CMyEnumFormatEtc : public IEnumFORMATETC
{
public:
    CMyEnumFormatEtc(const FORMATETC* formats, int count, int position = 0);
    virtual ~CMyEnumFormatEtc();
    CMyEnumFormatEtc(const CMyEnumFormatEtc&) = delete;
    CMyEnumFormatEtc& operator=(const CMyEnumFormatEtc&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumFORMATETC** clone) override;

private:
    int m_nRefCount = 0;
    std::vector<FORMATETC> m_Formats;
    int m_nPosition = 0;
    int m_nCount = 0;
};
