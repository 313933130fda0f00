// The owner of one packed DIB from the picture readers' heap (DibMemory.h).
#pragma once

#include <cstdint>
#include <memory>

struct DibDeleter
{
    void operator()(uint8_t* dib) const;   // FreeDibMemory
};

// release() hands the block to an owner that frees it with FreeDibMemory.
using DibBlock = std::unique_ptr<uint8_t, DibDeleter>;
