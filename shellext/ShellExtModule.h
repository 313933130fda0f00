// The library's module-wide state: its instance handle, kept by the entry
// point, and the count of live objects (class factories and extensions)
// that DllCanUnloadNow answers from. The shell may create and release
// objects on several threads, so the count is changed interlocked.
#pragma once

#include <windows.h>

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
