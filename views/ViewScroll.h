// Scrolling arithmetic of the common view base: the delta of a scroll-bar
// request in rows or columns, and the sweep's auto-scroll decision. Plain
// functions; the view applies them to its window.
#pragma once

#include <windows.h>

struct ScrollPosition
{
    int pos = 0;     // first row (or column) on screen
    int max = 0;     // the largest position
    int page = 0;    // rows (or columns) of a page
};

// The delta of a WM_VSCROLL code, already clamped so that pos + delta stays
// within 0 ... max; 0 for a code that does not scroll here.
int VerticalScrollDelta(UINT code, int thumb, const ScrollPosition& state);
// The same for WM_HSCROLL: a page is two columns less than the page width,
// and at least one column.
int HorizontalScrollDelta(UINT code, int thumb, const ScrollPosition& state);

// The thumb position of a WM_VSCROLL or WM_HSCROLL: the message carries only
// its low 16 bits, the scroll bar (when there is one) the full track
// position. The track position is taken when its low word is the message's,
// so that lists of more than 65,535 rows scroll right and a position sent by
// code without a scroll bar drag still counts as sent.
int ThumbFromMessage(UINT word, bool haveTrack, int trackPos);

// The sweep's auto-scroll timer: 0 none, 1 scrolling up, 2 scrolling down.
// Timers tick every 25 ms, one line a tick: fast enough to cross a long
// list, slow enough to stop on the row the user wants.
constexpr UINT kAutoScrollTimerMs = 25;

struct AutoScrollStep
{
    int timer = 0;        // the timer to run after the check
    bool kill = false;    // the running timer is killed
    bool start = false;   // a timer is started for 'timer'
    bool actNow = false;  // no timer ran before: one line is scrolled at once
};

// y against the client rectangle remembered at the press.
AutoScrollStep PlanAutoScroll(int runningTimer, int y, const RECT& client);
