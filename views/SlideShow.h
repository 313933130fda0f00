// SlideShow: the state of the preview frame's slide show, without windows.
// Idle (no timer), running (timer set, bars hidden) or stopped at an end of
// the selection. The frame carries out what each step answers: starting
// or killing its timer, hiding or showing its bars, sending a step to the
// window.
#pragma once

class SlideShow
{
public:
    // The timer ids, one per direction.
    enum Direction { none = 0, backwards = 1, forwards = 2 };

    static constexpr int kMinDelay = 1;
    static constexpr int kMaxDelay = 30;
    // Seconds between slides, whatever was typed.
    static int ClampDelay(long long seconds);
    // The delay from the edit box's text: its digits clamped; no digits at
    // all keep the previous delay.
    static int DelayFromText(const char* text, int previous);

    // A new selection of count items: stops a running show, Forward on,
    // Backwards only with Loop Slides. TRUE when the slide bar shows.
    bool Setup(int count);

    // Forward or Backwards pressed. The answer: the timer to start (the
    // bars are hidden then), or none with the step to send once.
    struct Start
    {
        int timer;      // 0: no show, send `step` once
        Direction step;
    };
    Start Press(Direction direction);

    // The timer fired: the step to send (none when the show no longer runs).
    Direction Fire(int timer);
    // After a step was sent: TRUE when the same timer goes on (it is set
    // again), FALSE when the show was stopped or hit an end meanwhile.
    bool Rearm(int timer);

    // The window found no further selected item in that direction. TRUE
    // when that ended the show.
    bool EndReached(Direction direction);

    // Stop pressed. TRUE when a running show was stopped (the bars show again).
    bool Stop();

    bool StopEnabled() const { return m_nTimer != 0; }
    bool ForwardEnabled() const { return m_nTimer == 0 && m_bNextEnabled; }
    bool BackwardsEnabled() const { return m_nTimer == 0 && m_bPreviousEnabled; }

    bool m_bNextEnabled = false;
    bool m_bPreviousEnabled = false;
    bool m_bLoop = false;
    bool m_bEnabled = true;
    bool m_bRunning = false;
    bool m_bEndReached = false;
    int m_nDelay = kMinDelay;
    int m_nTimer = 0;   // the running timer's id, 0 for none
};
