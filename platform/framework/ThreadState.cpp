/*
 * Keeps one ThreadState per thread in a TLS slot shared by the process: GetThreadState creates it
 * on first use, and after FreeThreadState the next call starts with a fresh one.
 */
#include "framework/ThreadState.h"

#include <windows.h>

ThreadState::ThreadState() = default;

ThreadState::~ThreadState() = default;

namespace
{
DWORD StateSlot()
{
    static const DWORD slot = ::TlsAlloc();
    return slot;
}
}

ThreadState& GetThreadState()
{
    auto* state = static_cast<ThreadState*>(::TlsGetValue(StateSlot()));
    if (state == nullptr) {
        state = new ThreadState;
        ::TlsSetValue(StateSlot(), state);
    }
    return *state;
}

void FreeThreadState()
{
    auto* state = static_cast<ThreadState*>(::TlsGetValue(StateSlot()));
    ::TlsSetValue(StateSlot(), nullptr);
    delete state;
}
