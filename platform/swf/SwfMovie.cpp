/*
 * Looks up labels and characters in a parsed movie, with -1 or null for a miss, and turns its rate
 * into a timer interval.
 */
#include "SwfMovie.h"

#include <algorithm>

bool SwfNamesEqual(const std::string& a, const std::string& b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

int SwfTimeline::FindLabel(const std::string& label) const
{
    // The first matching frame wins. Skipping empty labels keeps an empty search from matching an
    // unlabelled frame.
    for (size_t i = 0; i < frames.size(); ++i)
        if (!frames[i].label.empty() && SwfNamesEqual(frames[i].label, label))
            return static_cast<int>(i);
    return -1;
}

const SwfCharacter* SwfMovie::Find(uint16_t id) const
{
    auto it = characters.find(id);
    return it == characters.end() ? nullptr : &it->second;
}

int SwfMovie::FrameInterval() const
{
    // Shorter than 10 ms would starve the message loop; longer than a
    // second makes a paused-looking movie.
    if (frameRate == 0)
        return 1000;
    // Twelve frames a second is stored as 3072, and 256000 / 3072 gives 83 ms.
    int interval = static_cast<int>(1000 * 256 / frameRate);
    return std::clamp(interval, 10, 1000);
}
