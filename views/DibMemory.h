// The one heap of packed DIBs: every picture reader allocates its picture
// here and the picture view frees it here, whoever made it.
#pragma once

#include <cstddef>

// nullptr when the block cannot be had (or bytes is 0).
void* AllocDibMemory(size_t bytes);
// Accepts nullptr.
void FreeDibMemory(void* block);
