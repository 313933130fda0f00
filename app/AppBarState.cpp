/*
 * Converts the app bar's 48-byte record to a struct and back through one shared field visitor, and
 * merges a stored record into the current state. Loading encodes the current state, lays the
 * stored bytes over it and decodes the mix, so a short record leaves the later fields as they
 * were. Each decoded value is then checked before it replaces the current one.
 */
#include "app/AppBarState.h"

#include "zipformat/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// One visit of every field at its offset, shared by the decoder and the
// encoder so the two cannot drift apart.
template <typename State, typename Field>
void VisitFields(State& s, Field field)
{
    field(0, s.size);
    field(4, s.edge);
    field(8, s.autoHide);
    field(12, s.alwaysOnTop);
    for (size_t i = 0; i < s.dockedSize.size(); ++i)
        field(16 + 4 * i, s.dockedSize[i]);
    field(32, s.floating.left);
    field(36, s.floating.top);
    field(40, s.floating.right);
    field(44, s.floating.bottom);
}

bool IsFlag(uint32_t value)
{
    return value == 0 || value == 1;
}

bool Meets(const AppBarState::Rect& a, const AppBarState::Rect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not meet: one ending at
    // x 100 and one starting there give 100 < 100.
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

AppBarState DecodeAppBarState(std::span<const uint8_t, AppBarState::kSize> bytes)
{
    AppBarState state;
    VisitFields(state, [&](size_t offset, auto& value) {
        // Casting to the field's own type restores the sign: 0xFFFFFFFE decodes to -2, the
        // floating edge.
        value = static_cast<std::remove_reference_t<decltype(value)>>(GetU32(bytes.data() + offset));
    });
    return state;
}

std::array<uint8_t, AppBarState::kSize> EncodeAppBarState(const AppBarState& state)
{
    std::array<uint8_t, AppBarState::kSize> bytes{};
    VisitFields(state, [&](size_t offset, const auto& value) { PutU32(bytes.data() + offset, static_cast<uint32_t>(value)); });
    return bytes;
}

AppBarState LoadAppBarState(const AppBarState& current, std::span<const uint8_t> record, const AppBarBounds& bounds)
{
    std::array<uint8_t, AppBarState::kSize> bytes = EncodeAppBarState(current);
    size_t count = record.size() >= 4 ? GetU32(record.data()) : 0;
    // The size field may claim more than there is: a claim of 100 in a 40-byte record copies 40
    // bytes, and floating.right and floating.bottom stay current's.
    count = std::min({count, record.size(), AppBarState::kSize});
    std::memcpy(bytes.data(), record.data(), count);
    const AppBarState read = DecodeAppBarState(bytes);

    AppBarState loaded = current;
    loaded.size = AppBarState::kSize;
    if (read.edge == AppBarState::edgeFloat || IsDockedEdge(read.edge))
        loaded.edge = read.edge;
    if (IsFlag(read.autoHide))
        loaded.autoHide = read.autoHide;
    if (IsFlag(read.alwaysOnTop))
        loaded.alwaysOnTop = read.alwaysOnTop;
    for (size_t edge = 0; edge < read.dockedSize.size(); ++edge) {
        int32_t limit = IsVerticalEdge(static_cast<int>(edge)) ? bounds.screenWidth : bounds.screenHeight;
        if (read.dockedSize[edge] >= 0 && read.dockedSize[edge] <= limit)
            loaded.dockedSize[edge] = read.dockedSize[edge];
    }
    // The rectangle is taken whole or not at all, because one side checked alone says nothing
    // about the others.
    if (!read.floating.IsEmpty() && Meets(read.floating, bounds.workArea))
        loaded.floating = read.floating;
    return loaded;
}
