// The library's entry point and its two exports (qmxshex.def).
#include "shellext/ClassFactory.h"
#include "shellext/ShellExtModule.h"
#include "shellext/ShellExtension.h"

// The handle is stored at process attach, before objects can be created, because the extension's
// constructor loads its bitmap through it.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        SetModuleInstance(instance);
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    if (!IsEqualCLSID(rclsid, CLSID_ShellExtension))
        return CLASS_E_CLASSNOTAVAILABLE;
    return NewObjectInterface<CClassFactory>(riid, ppv);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    // Factories count as well as extensions, so the library stays loaded until the last of either
    // is destroyed.
    return ModuleObjectCount() == 0 ? S_OK : S_FALSE;
}
