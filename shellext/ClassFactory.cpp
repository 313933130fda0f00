/*
 * Creates CShellExtension objects for COM clients. A factory starts with one reference, held by
 * its creator, and deletes itself when the last is released; its constructor and destructor keep
 * the module's object count in step.
 */
#include "shellext/ClassFactory.h"

#include "shellext/ShellExtModule.h"
#include "shellext/ShellExtension.h"

CClassFactory::CClassFactory()
{
    ModuleObjectCreated();
}

CClassFactory::~CClassFactory()
{
    ModuleObjectDestroyed();
}

STDMETHODIMP CClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CClassFactory::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_cRef));
}

STDMETHODIMP_(ULONG) CClassFactory::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const LONG left = ::InterlockedDecrement(&m_cRef);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

STDMETHODIMP CClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // Outer objects are refused, since the extension has no separate inner IUnknown.
    if (pUnkOuter != nullptr)
        return CLASS_E_NOAGGREGATION;
    return NewObjectInterface<CShellExtension>(riid, ppv);
}

STDMETHODIMP CClassFactory::LockServer(BOOL)
{
    return E_NOTIMPL;
}
