// CDropSource: the source side of the program's own drags. It ends the drag
// when the drag's button is released and cancels it on Escape or when the
// other button is pressed too.
#pragma once

#include <windows.h>
#include <ole2.h>

class CDropSource : public IDropSource
{
public:
    CDropSource() = default;
    virtual ~CDropSource();
    CDropSource(const CDropSource&) = delete;
    CDropSource& operator=(const CDropSource&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    STDMETHODIMP GiveFeedback(DWORD effect) override;

private:
    int m_nRefCount = 0;
};
