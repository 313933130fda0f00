// The progress arithmetic of the progress dialogs as plain functions: the
// bar's percentage, the estimate of the total time from the amounts done,
// the seconds left, when the "Time left" line is rewritten and its text.
// Amounts are 64-bit; a total or an amount done of 0 gives no estimate, and
// the time left never goes below 0.
#pragma once

#include <cstdint>
#include <string>

// 0 to 100; 0 for a total of 0.
int ProgressPercent(uint64_t done, uint64_t total);
// total / done x elapsed as a single-precision value; false without an estimate.
bool EstimateTotalSeconds(uint64_t total, uint64_t done, int elapsedSeconds, float& estimate);
// The estimate less the elapsed seconds, truncated toward zero, never negative.
int SecondsLeft(float estimatedTotal, int elapsedSeconds);
// The line changes when the new value is below the shown one or more than 40 % above it.
bool ShouldRewriteTimeLeft(int secondsLeft, int shownSecondsLeft);
// "Time left: %d hours , %d min, %d sec approx" above an hour, "Time left: %d min,
// %d sec approx" above a minute, else "Time left: %d seconds approx" with one more.
std::string FormatTimeLeft(int secondsLeft);
