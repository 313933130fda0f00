// What every picture reader may allocate for one picture: sizes are computed
// in 64 bits and refused above this cap, so a hostile header cannot ask for
// more memory than any preview needs.
#pragma once

#include <cstdint>

constexpr uint64_t kMaxPictureBytes = 256ull << 20;
