// The app bar's state record over any bytes, loaded as the bar loads a
// stored value over its defaults.
//
// Properties: the size comes back as 48; every field is the record's own
// (when the size field and the bytes reach it) or the default's; the result
// is sound (edge -2 or 0 to 3, flags 0 or 1, sizes within the screen, a
// floating rectangle that is not empty and meets the work area); 48 bytes
// come back unchanged through decode and encode.
#include "FuzzCheck.h"

#include "app/AppBarState.h"

#include <algorithm>
#include <cstring>

namespace {

bool Sound(const AppBarState& s, const AppBarBounds& b)
{
    bool edge = s.edge == AppBarState::edgeFloat || IsDockedEdge(s.edge);
    bool flags = s.autoHide <= 1 && s.alwaysOnTop <= 1;
    bool sizes = true;
    for (size_t i = 0; i < 4; ++i) {
        int32_t limit = IsVerticalEdge(static_cast<int>(i)) ? b.screenWidth : b.screenHeight;
        sizes = sizes && s.dockedSize[i] >= 0 && s.dockedSize[i] <= limit;
    }
    const auto& f = s.floating;
    bool floating = !f.IsEmpty() && std::max(f.left, b.workArea.left) < std::min(f.right, b.workArea.right) &&
                    std::max(f.top, b.workArea.top) < std::min(f.bottom, b.workArea.bottom);
    return edge && flags && sizes && floating;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    if (size >= AppBarState::kSize) {
        auto chunk = bytes.first<AppBarState::kSize>();
        auto again = EncodeAppBarState(DecodeAppBarState(chunk));
        FUZZ_CHECK(std::memcmp(again.data(), chunk.data(), chunk.size()) == 0);
    }

    AppBarState defaults;
    defaults.edge = AppBarState::edgeLeft;
    defaults.autoHide = 1;
    defaults.alwaysOnTop = 1;
    defaults.dockedSize = {158, 48, 158, 48};
    defaults.floating = AppBarState::Rect{100, 100, 325, 400};
    const AppBarBounds bounds{1024, 768, AppBarState::Rect{0, 0, 1024, 738}};
    const AppBarState loaded = LoadAppBarState(defaults, bytes, bounds);
    FUZZ_CHECK(loaded.size == AppBarState::kSize);
    FUZZ_CHECK(Sound(loaded, bounds));

    // What the record says, over the default's bytes as far as it reaches.
    auto over = EncodeAppBarState(defaults);
    size_t count = size >= 4 ? (data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<size_t>(data[3]) << 24)) : 0;
    count = std::min({count, size, AppBarState::kSize});
    std::memcpy(over.data(), data, count);
    const AppBarState read = DecodeAppBarState(over);
    FUZZ_CHECK(loaded.edge == read.edge || loaded.edge == defaults.edge);
    FUZZ_CHECK(loaded.autoHide == read.autoHide || loaded.autoHide == defaults.autoHide);
    FUZZ_CHECK(loaded.alwaysOnTop == read.alwaysOnTop || loaded.alwaysOnTop == defaults.alwaysOnTop);
    for (size_t i = 0; i < 4; ++i)
        FUZZ_CHECK(loaded.dockedSize[i] == read.dockedSize[i] || loaded.dockedSize[i] == defaults.dockedSize[i]);
    FUZZ_CHECK(loaded.floating == read.floating || loaded.floating == defaults.floating);
    return 0;
}
