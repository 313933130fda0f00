// For tests that drive the real prompt dialogs: no prompt handler while it
// lives, so the dialogs show (the dialog driver ends them).
#pragma once

#include "framework/PromptSeam.h"

class RealPrompts
{
public:
    RealPrompts() : m_saved(CPromptSeam::SetHandler({})) {}
    ~RealPrompts() { CPromptSeam::SetHandler(m_saved); }
    RealPrompts(const RealPrompts&) = delete;
    RealPrompts& operator=(const RealPrompts&) = delete;

private:
    CPromptSeam::Handler m_saved;
};
