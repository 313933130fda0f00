// CDataObject: the one data object the program offers for a drag or a
// menu action. It holds up to five formats with the media given to it
// through SetData (the application offers "Shell IDList Array" and CF_HDROP,
// both as empty global blocks) and renders the drag source's selection
// afresh for every GetData, so the receiver always owns what it gets. Held
// media are the object's own: released when replaced and when it goes.
#pragma once

#include <windows.h>
#include <ole2.h>

class CDataObject : public IDataObject
{
public:
    static constexpr int kMaxFormats = 5;

    CDataObject();
    virtual ~CDataObject();
    CDataObject(const CDataObject&) = delete;
    CDataObject& operator=(const CDataObject&) = delete;

    // The registered "Shell IDList Array" clipboard format.
    static CLIPFORMAT ShellIdListFormat();

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) override;
    STDMETHODIMP SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    STDMETHODIMP DUnadvise(DWORD connection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** advises) override;

    int FormatCount() const { return m_nFormats; }

private:
    int m_nRefCount = 0;
    int m_nFormats = 0;
    FORMATETC m_Formats[kMaxFormats];
    STGMEDIUM m_Media[kMaxFormats];
};
