/*
 * Keeps the slide show's state while the caller owns the real timer. Press starts a show or
 * answers with a single step; after that each tick goes through Fire, the step itself, and Rearm.
 * EndReached or Stop may come during the step, which is why Rearm checks the state again.
 */
#include "views/SlideShow.h"

#include <cctype>

int SlideShow::ClampDelay(long long seconds)
{
    if (seconds < kMinDelay)
        return kMinDelay;
    if (seconds > kMaxDelay)
        return kMaxDelay;
    return static_cast<int>(seconds);
}

int SlideShow::DelayFromText(const char* text, int previous)
{
    long long value = 0;
    bool digits = false;
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        if (!std::isdigit(static_cast<unsigned char>(*c)))
            continue;
        digits = true;
        // Anything past the largest delay is the largest delay.
        if (value <= kMaxDelay)
            value = value * 10 + (*c - '0');
    }
    return ClampDelay(digits ? value : previous);
}

bool SlideShow::Setup(int count)
{
    // Stays set until Press clears it, so Rearm refuses in between.
    m_bEndReached = true;
    m_bRunning = false;
    m_nTimer = 0;
    m_bNextEnabled = true;
    m_bPreviousEnabled = m_bLoop;
    return count >= 2;
}

SlideShow::Start SlideShow::Press(Direction direction)
{
    m_bEndReached = false;
    if (direction == forwards)
        m_bPreviousEnabled = true;
    else
        m_bNextEnabled = true;
    if (!m_bEnabled)
        return {0, direction};
    m_bRunning = true;
    m_nTimer = direction;
    return {m_nTimer, none};
}

SlideShow::Direction SlideShow::Fire(int timer)
{
    // The timer counts as spent until Rearm sets it again.
    m_nTimer = 0;
    if (!m_bRunning)
        return none;
    return timer == backwards ? backwards : forwards;
}

bool SlideShow::Rearm(int timer)
{
    if (!m_bRunning || !m_bEnabled || m_bEndReached)
        return false;
    m_nTimer = timer;
    return true;
}

bool SlideShow::EndReached(Direction direction)
{
    // With looping on, an end changes nothing and the show goes on.
    if (m_bLoop)
        return false;
    m_bEndReached = true;
    const bool wasRunning = m_bRunning;
    m_bRunning = false;
    m_nTimer = 0;
    // At the forward end just the way back stays enabled, and the reverse at the other end.
    m_bNextEnabled = direction == backwards;
    m_bPreviousEnabled = direction == forwards;
    return wasRunning;
}

bool SlideShow::Stop()
{
    m_nTimer = 0;
    if (!m_bRunning)
        return false;
    m_bRunning = false;
    return true;
}
