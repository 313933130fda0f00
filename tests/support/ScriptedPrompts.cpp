/*
 * Puts a queue of prepared answers behind the program's prompt handler and logs each request. The
 * constructor installs Next as the handler and the destructor restores the one before it, so
 * nested objects must end in reverse order of creation. One mutex guards both queue and log, which
 * lets a prompt arrive on another thread than the test's.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

ScriptedPrompts::ScriptedPrompts(int defaultCode) : m_defaultCode(defaultCode)
{
    m_previous = CPromptSeam::SetHandler([this](const PromptRequest& request) { return Next(request); });
}

ScriptedPrompts::~ScriptedPrompts()
{
    CPromptSeam::SetHandler(m_previous);
}

ScriptedPrompts& ScriptedPrompts::Answer(int code, std::string text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.push_back(PromptAnswer{code, std::move(text)});
    return *this;
}

std::vector<PromptRequest> ScriptedPrompts::Seen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_seen;
}

PromptAnswer ScriptedPrompts::Next(const PromptRequest& request)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.push_back(request);
    // The request is already logged here, so prompts beyond the prepared answers still show up in
    // Seen.
    if (m_answers.empty())
        return PromptAnswer{m_defaultCode, {}};
    PromptAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void InstallUnexpectedPromptGuard()
{
    CPromptSeam::SetHandler([](const PromptRequest& request) {
        ADD_FAILURE() << "unexpected prompt: kind \"" << request.kind << "\", caption \"" << request.caption
                      << "\", text \"" << request.text << "\"";
        return PromptAnswer{IDCANCEL, {}};
    });
}
