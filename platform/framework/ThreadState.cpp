#include "framework/ThreadState.h"

ThreadState::ThreadState() = default;

ThreadState::~ThreadState() = default;

ThreadState& GetThreadState()
{
    thread_local ThreadState state;
    return state;
}
