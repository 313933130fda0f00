// Answers the program's prompts during a test and records what they asked.
// Answers are taken in order; when they run out, the default answer is given.
// While no ScriptedPrompts is alive, any prompt fails the test (see TestMain).
#pragma once

#include "framework/PromptSeam.h"

#include <deque>
#include <mutex>
#include <vector>

class ScriptedPrompts
{
public:
    explicit ScriptedPrompts(int defaultCode = IDCANCEL);
    ~ScriptedPrompts();
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    ScriptedPrompts& Answer(int code, std::string text = {});
    std::vector<PromptRequest> Seen() const;

private:
    PromptAnswer Next(const PromptRequest& request);

    mutable std::mutex m_mutex;
    std::deque<PromptAnswer> m_answers;
    std::vector<PromptRequest> m_seen;
    int m_defaultCode;
    CPromptSeam::Handler m_previous;
};

// The handler in place while no script is: every prompt is a test failure
// (nothing may wait for a person) and is answered with Cancel.
void InstallUnexpectedPromptGuard();
