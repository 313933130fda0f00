// A run's progress that shows nothing and stops when the result code says so.
#pragma once

#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"

class QuietRunner : public RunnerProgress
{
public:
    int Step(uint64_t) override { return ResultCode; }
    int Stage(int, const char*, uint64_t, uint64_t) override { return ResultCode; }
    void SaveCounters() override {}
    void RestoreCounters() override {}
    HWND DialogWindow() const override { return nullptr; }
};
