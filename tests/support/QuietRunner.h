// A run's progress that shows nothing and stops when the result code says so.
#pragma once

#include "engine/ResultCode.h"
#include "engine/RunnerProgress.h"

class QuietRunner : public RunnerProgress
{
public:
    int Step(uint64_t) override { return ResultCode; }
    int Stage(int, const char*, uint64_t, uint64_t) override { return ResultCode; }
    void SaveCounters() override {}
    void RestoreCounters() override {}
    HWND DialogWindow() const override { return nullptr; }
};
