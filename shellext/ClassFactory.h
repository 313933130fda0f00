// The class factory of CShellExtension, with its own reference count; each
// factory alive counts as one of the module's objects.
#pragma once

#include <windows.h>
#include <unknwn.h>

class CClassFactory final : public IClassFactory
{
public:
    CClassFactory();
    CClassFactory(const CClassFactory&) = delete;
    CClassFactory& operator=(const CClassFactory&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override;
    STDMETHODIMP LockServer(BOOL fLock) override;

private:
    ~CClassFactory();

    LONG m_cRef = 1;
};
