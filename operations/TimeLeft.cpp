/*
 * Turns amounts done and elapsed seconds into a percentage, an estimate and a line of text. The
 * functions keep no state, so the caller holds the shown value that ShouldRewriteTimeLeft compares
 * with.
 */
#include "operations/TimeLeft.h"

#include <cstdio>

int ProgressPercent(uint64_t done, uint64_t total)
{
    if (total == 0)
        return 0;
    if (done >= total)
        return 100;
    return static_cast<int>(done * 100.0 / static_cast<double>(total));
}

bool EstimateTotalSeconds(uint64_t total, uint64_t done, int elapsedSeconds, float& estimate)
{
    if (done == 0 || total == 0)
        return false;
    // 200 of 800 bytes done in 10 seconds gives 40.
    estimate = static_cast<float>(static_cast<double>(total) / static_cast<double>(done) * elapsedSeconds);
    return true;
}

int SecondsLeft(float estimatedTotal, int elapsedSeconds)
{
    float left = estimatedTotal - static_cast<float>(elapsedSeconds);
    // The negated test also catches a NaN, which compares false with everything.
    if (!(left > 0.0f))
        return 0;
    // Capped before the cast, because converting a float beyond int's range is undefined.
    if (left >= 2.0e9f)
        return 2000000000 - 1;
    return static_cast<int>(left);
}

bool ShouldRewriteTimeLeft(int secondsLeft, int shownSecondsLeft)
{
    return secondsLeft < shownSecondsLeft || static_cast<double>(secondsLeft) > 1.4 * shownSecondsLeft;
}

std::string FormatTimeLeft(int secondsLeft)
{
    char text[96];
    int n = secondsLeft < 0 ? 0 : secondsLeft;
    // Strictly above: exactly 3600 reads "60 min, 0 sec".
    if (n > 3600)
        std::snprintf(text, sizeof text, "Time left: %d hours , %d min, %d sec approx", n / 3600, (n % 3600) / 60,
                      n % 60);
    else if (n > 60)
        std::snprintf(text, sizeof text, "Time left: %d min, %d sec approx", n / 60, n % 60);
    else
        std::snprintf(text, sizeof text, "Time left: %d seconds approx", n + 1);
    return text;
}
