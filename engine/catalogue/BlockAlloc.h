// Small allocation operations shared by the sorts and several views. They
// share one failure latch: once an allocation through them fails, every
// further one fails at once until some block is freed through them, so a
// caller that is out of memory stops asking instead of thrashing.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>

extern std::atomic<bool> g_bAllocFailed;

// 0 and a heap block of size bytes; 1 without allocating when size is 0 or
// the latch is set; 1 and the latch set when the heap refuses.
int AllocBlock(void** block, size_t size);
// Frees the block if there is one, clears the pointer and the latch.
void FreeBlock(void** block);
// The same for the application's list of open frames.
int AllocNodeBlock(void** block, size_t size);
void FreeNodeBlock(void** block);
// As AllocBlock, with a movable global memory block.
int AllocGlobalBlock(HGLOBAL* block, size_t size);
void FreeGlobalBlock(HGLOBAL* block);
