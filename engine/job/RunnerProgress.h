// What a running archive job's runner offers the engines besides Step: the
// stages that set its progress dialog's lines and total, and its counters,
// which the quick format borrows and gives back. The zip runner provides it.
#pragma once

#include "engine/job/JobProgress.h"

#include <windows.h>

class RunnerProgress : public JobProgress
{
public:
    enum StageKind : int
    {
        stageCompacting = 1,
        stageFormatting = 2,
        stageProcessing = 3,
        stageMember = 4,
    };

    // A new stage of the run with its own total (amount) and, for a member,
    // its size; the runner writes the stage's lines. Returns the result code.
    virtual int Stage(int kind, const char* text, uint64_t amount, uint64_t size) = 0;
    // Keep and put back the dialog's total and amount finished.
    virtual void SaveCounters() = 0;
    virtual void RestoreCounters() = 0;
    // The progress dialog, nullptr when the run shows none.
    virtual HWND DialogWindow() const = 0;
};
