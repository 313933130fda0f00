/*
 * Wraps malloc and GlobalAlloc behind one template that tests the latch, calls the given allocator
 * and sets the latch on a null result, so a failure of one kind also stops the other.
 */
#include "engine/catalogue/BlockAlloc.h"

#include <cstdlib>

std::atomic<bool> g_bAllocFailed{false};

namespace
{
template <typename Block, typename Allocate>
int AllocLatched(Block* block, size_t size, Allocate allocate)
{
    if (size == 0 || g_bAllocFailed)
        return 1;
    *block = allocate(size);
    if (*block == nullptr) {
        g_bAllocFailed = true;
        return 1;
    }
    return 0;
}
}

int AllocBlock(void** block, size_t size)
{
    return AllocLatched(block, size, [](size_t n) { return std::malloc(n); });
}

void FreeBlock(void** block)
{
    if (*block != nullptr)
        std::free(*block);
    *block = nullptr;
    // Cleared even when the pointer was null, so freeing nothing also lets allocation start again.
    g_bAllocFailed = false;
}

int AllocNodeBlock(void** block, size_t size)
{
    return AllocBlock(block, size);
}

void FreeNodeBlock(void** block)
{
    FreeBlock(block);
}

int AllocGlobalBlock(HGLOBAL* block, size_t size)
{
    return AllocLatched(block, size, [](size_t n) { return GlobalAlloc(GMEM_MOVEABLE, n); });
}

void FreeGlobalBlock(HGLOBAL* block)
{
    if (*block != nullptr)
        GlobalFree(*block);
    *block = nullptr;
    g_bAllocFailed = false;
}
