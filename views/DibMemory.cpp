/*
 * Allocates with malloc and releases with free; zero bytes yield nullptr.
 */
#include "views/DibMemory.h"

#include <cstdlib>

void* AllocDibMemory(size_t bytes)
{
    return bytes == 0 ? nullptr : std::malloc(bytes);
}

void FreeDibMemory(void* block)
{
    std::free(block);
}
