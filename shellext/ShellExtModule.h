// The library's module-wide state: its instance handle, kept by the entry
// point, and the count of live objects (class factories and extensions)
// that DllCanUnloadNow answers from. The shell may create and release
// objects on several threads, so the count is changed interlocked.
#pragma once

#include <windows.h>

#include <new>

HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

void ModuleObjectCreated();
void ModuleObjectDestroyed();
LONG ModuleObjectCount();

// The one-line trace of each method.
inline void Trace(const char* text)
{
    ::OutputDebugStringA(text);
}

// A new object (reference 1) asked for the interface and released: the
// caller holds the interface, or nothing when the object lacks it.
template <class T>
HRESULT NewObjectInterface(REFIID riid, void** ppv)
{
    T* object = new (std::nothrow) T;
    if (object == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}
