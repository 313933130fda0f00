// The progress and poll point of a running job (the runner's Step): the
// engines report how far they are and learn whether to go on.
#pragma once

#include <cstdint>

class JobProgress
{
public:
    virtual ~JobProgress() = default;

    // amount: the running count for the current item. Returns the job's
    // result code: 0 to go on, anything else (1 after Cancel) to stop.
    virtual int Step(uint64_t amount) = 0;
};
