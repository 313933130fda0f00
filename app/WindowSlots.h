// The slots of the window registry: a fixed array of frame pointers with
// gaps where windows have closed. A search for the window of an archive
// must look at every slot, not stop at the first gap, or a window past a
// gap is missed and a second one opened for the same archive.
#pragma once

#include <array>
#include <cstddef>

struct SlotScan
{
    int match = -1;   // the first used slot whose frame matches, -1 none
    int free = -1;    // the first empty slot, -1 when all are used
};

template <typename Frame, size_t N, typename Matches>
SlotScan ScanSlots(const std::array<Frame*, N>& slots, Matches matches)
{
    SlotScan scan;
    for (size_t i = 0; i < N; ++i) {
        if (slots[i] == nullptr) {
            if (scan.free == -1)
                scan.free = static_cast<int>(i);
        } else if (scan.match == -1 && matches(slots[i])) {
            scan.match = static_cast<int>(i);
        }
    }
    return scan;
}

// The slot that holds frame; -1 for none or nullptr.
template <typename Frame, size_t N>
int SlotOf(const std::array<Frame*, N>& slots, const Frame* frame)
{
    if (frame == nullptr)
        return -1;
    for (size_t i = 0; i < N; ++i)
        if (slots[i] == frame)
            return static_cast<int>(i);
    return -1;
}
