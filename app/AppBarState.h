// AppBarState: the 48-byte state record of an app bar, kept by the bar that
// derives from CAppBar (the Zip List bar writes it to the registry). Encoded
// and decoded field by field, little-endian, at these offsets:
//   0 u32 size of the record (48); 4 i32 edge (0 left, 1 top, 2 right,
//   3 bottom, -2 floating); 8 u32 auto-hide (0/1); 12 u32 always on top
//   (0/1); 16 4 x i32 docked size per edge, indexed by the edge (the width
//   for left and right, the height for top and bottom); 32 4 x i32 floating
//   rectangle (left, top, right, bottom, screen pixels).
// Standard C++ only, so that the host-native fuzz build compiles it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct AppBarState
{
    static constexpr size_t kSize = 48;

    enum Edge : int32_t
    {
        edgeUnknown = -1,
        edgeFloat = -2,
        edgeLeft = 0,
        edgeTop = 1,
        edgeRight = 2,
        edgeBottom = 3,
    };

    struct Rect
    {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        int32_t Width() const { return right - left; }
        int32_t Height() const { return bottom - top; }
        bool IsEmpty() const { return right <= left || bottom <= top; }
        bool operator==(const Rect&) const = default;
    };

    uint32_t size = kSize;
    int32_t edge = edgeFloat;
    uint32_t autoHide = 0;
    uint32_t alwaysOnTop = 0;
    std::array<int32_t, 4> dockedSize{};
    Rect floating;

    bool operator==(const AppBarState&) const = default;
};

inline bool IsDockedEdge(int edge)
{
    return edge >= AppBarState::edgeLeft && edge <= AppBarState::edgeBottom;
}
// Left and right bars are sized by their width, top and bottom ones by their height.
inline bool IsVerticalEdge(int edge)
{
    return edge == AppBarState::edgeLeft || edge == AppBarState::edgeRight;
}

AppBarState DecodeAppBarState(std::span<const uint8_t, AppBarState::kSize> bytes);
std::array<uint8_t, AppBarState::kSize> EncodeAppBarState(const AppBarState& state);

// What a loaded record may hold: the screen (its width bounds left and right
// sizes, its height top and bottom ones) and the work area a floating bar
// must meet.
struct AppBarBounds
{
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    AppBarState::Rect workArea;
};

// Loads a stored record over current: as many bytes as the record's size
// field says are copied, at most 48 and no more than there are; the size
// becomes 48. A field of the result keeps current's value unless the
// record's is sound: edge -2 or 0 to 3; auto-hide and always on top 0 or 1;
// each size from 0 to the screen's size in its direction; a floating
// rectangle that is not empty and meets the work area. So a stray value can
// never put the bar off the screen.
AppBarState LoadAppBarState(const AppBarState& current, std::span<const uint8_t> record, const AppBarBounds& bounds);
