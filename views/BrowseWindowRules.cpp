/*
 * Converts the window-state block to and from a window-option record and works out sizes, bars,
 * placements and sort keys from plain values. No function here touches a window or keeps state, so
 * results depend on the arguments alone. Writing and reading walk the same offsets in the same
 * order, so a field changed in one must be changed in the other. Restored numbers are taken as
 * stored; limiting them to the screen space at hand is left to the separate clamp and limit
 * functions.
 */
#include "views/BrowseWindowRules.h"

#include "engine/catalogue/SortKey.h"

#include <algorithm>
#include <cstring>

namespace
{
// WINDOWPLACEMENT as eleven ints: length, flags, showCmd, the minimised and
// maximised positions, the normal rectangle.
constexpr int kPlacementInts = 11;

// The order of the values is the stored format and must match the indices PlacementFromInts reads.
// Eleven ints of 4 bytes make the block's 44.
void PlacementToInts(const WINDOWPLACEMENT& p, int32_t out[kPlacementInts])
{
    const int32_t values[kPlacementInts] = {static_cast<int32_t>(p.length), static_cast<int32_t>(p.flags),
                                            static_cast<int32_t>(p.showCmd), p.ptMinPosition.x, p.ptMinPosition.y,
                                            p.ptMaxPosition.x, p.ptMaxPosition.y, p.rcNormalPosition.left,
                                            p.rcNormalPosition.top, p.rcNormalPosition.right,
                                            p.rcNormalPosition.bottom};
    std::copy(std::begin(values), std::end(values), out);
}

WINDOWPLACEMENT PlacementFromInts(const int32_t in[kPlacementInts])
{
    WINDOWPLACEMENT p{};
    p.length = static_cast<UINT>(in[0]);
    p.flags = static_cast<UINT>(in[1]);
    p.showCmd = static_cast<UINT>(in[2]);
    p.ptMinPosition = POINT{in[3], in[4]};
    p.ptMaxPosition = POINT{in[5], in[6]};
    p.rcNormalPosition = RECT{in[7], in[8], in[9], in[10]};
    return p;
}

// The splitters' sizes in their order in the block.
constexpr size_t kSplitterCount = 3;
}

void WriteWindowState(const WindowStateBlock& block, WindowOptionRecord& record)
{
    using B = WindowStateBlock;
    record.SetInt(B::kMarkOffset, 6);
    record.SetInt(B::kActionStyleOffset, block.actionStyle);
    record.SetInt(B::kNavigationStyleOffset, block.navigationStyle);
    record.SetByte(B::kReservedOffset, block.reserved);
    record.SetInt(B::kPreferredOffset, block.preferredPlacement);
    record.SetInt(B::kCurrentOffset, block.currentPlacement);
    record.SetByte(B::kTreeOffset, block.treeShown);
    for (size_t i = 0; i < block.sortKeys.size(); ++i)
        record.SetInt(B::kSortKeysOffset + 4 * i, block.sortKeys[i]);
    record.SetPath(block.path.c_str());
    record.SetByte(B::kPathEndOffset, 0);
    int32_t placement[kPlacementInts];
    WINDOWPLACEMENT p = block.placement;
    // The stored length is the block's fixed 44, whatever the caller left in the field.
    p.length = B::kPlacementLength;
    PlacementToInts(p, placement);
    for (int i = 0; i < kPlacementInts; ++i)
        record.SetInt(B::kPlacementOffset + 4 * i, placement[i]);
    const SplitterSize* splitters[kSplitterCount] = {&block.tree, &block.beside, &block.below};
    // Each splitter takes 8 bytes, current before minimum: for i = 2 they land at 0x27E and 0x282,
    // and the view state follows at 0x286.
    for (size_t i = 0; i < kSplitterCount; ++i) {
        record.SetInt(B::kSplittersOffset + 8 * i, splitters[i]->current);
        record.SetInt(B::kSplittersOffset + 8 * i + 4, splitters[i]->minimum);
    }
    for (size_t i = 0; i < B::kViewStateInts; ++i)
        record.SetInt(B::kViewStateOffset + 4 * i, block.viewState[i]);
}

bool ReadWindowState(const WindowOptionRecord& record, WindowStateBlock& block)
{
    using B = WindowStateBlock;
    // Checked before the first assignment, so a refused record leaves the caller's block as it
    // was.
    if (record.Int(0) != 2 || record.Int(4) != static_cast<int32_t>(WindowOptionRecord::kSize))
        return false;
    block.actionStyle = record.Int(B::kActionStyleOffset);
    block.navigationStyle = record.Int(B::kNavigationStyleOffset);
    block.reserved = record.Byte(B::kReservedOffset);
    block.preferredPlacement = record.Int(B::kPreferredOffset);
    block.currentPlacement = record.Int(B::kCurrentOffset);
    block.treeShown = record.Byte(B::kTreeOffset);
    for (size_t i = 0; i < block.sortKeys.size(); ++i)
        block.sortKeys[i] = record.Int(B::kSortKeysOffset + 4 * i);
    // Bounded and terminated within its 260 bytes.
    block.path = record.Path();
    int32_t placement[kPlacementInts];
    for (int i = 0; i < kPlacementInts; ++i)
        placement[i] = record.Int(B::kPlacementOffset + 4 * i);
    block.placement = PlacementFromInts(placement);
    // Windows expects the structure's own size here, so the stored length is not relied on.
    block.placement.length = sizeof(WINDOWPLACEMENT);
    SplitterSize* splitters[kSplitterCount] = {&block.tree, &block.beside, &block.below};
    for (size_t i = 0; i < kSplitterCount; ++i) {
        splitters[i]->current = record.Int(B::kSplittersOffset + 8 * i);
        splitters[i]->minimum = record.Int(B::kSplittersOffset + 8 * i + 4);
    }
    for (size_t i = 0; i < B::kViewStateInts; ++i)
        block.viewState[i] = record.Int(B::kViewStateOffset + 4 * i);
    return true;
}

SplitterSize ClampSplitterSize(SplitterSize size, int extent)
{
    // std::clamp needs its upper bound not below the lower one, so a negative extent counts as 0.
    const int top = std::max(extent, 0);
    size.current = std::clamp<int32_t>(size.current, 0, top);
    // Bounded by the current size just clamped, so the order matters: {900, 700} in an extent of
    // 600 becomes {600, 600}.
    size.minimum = std::clamp<int32_t>(size.minimum, 0, size.current);
    return size;
}

SIZE WindowSizeLimit(const SizeRuleInput& in)
{
    int width;
    if (in.kind == BrowseKind::explorer) {
        // The long navigation bar is tested first, so its 560 wins over the 540 of the action
        // styles below.
        if (in.navigationStyle == NB_LONG)
            width = 560;
        else if (in.navigationStyle == NB_SHORT || in.actionStyle == AB_CAPTIONED || in.actionStyle == AB_SMALL)
            width = 540;
        else
            width = in.contentWidth != 0 ? in.contentWidth + 80 : 0;
    } else if (in.contentWidth != 0) {
        // In the Navigator a measured list decides alone, whatever the bar: a content width of 300
        // gives 380. The fixed widths serve only until then.
        width = in.contentWidth + 80;
    } else {
        width = in.navigationStyle != NB_LONG ? 440 : 560;
    }
    // Ten rows of 17 give 370; an empty list gets 420 rather than a bare 200.
    const int height = in.rowCount > 0 ? 200 + in.rowCount * in.rowHeight : 420;
    return SIZE{width, height};
}

RECT LimitWindowRect(RECT rect, SIZE limit)
{
    // The left and top edges stay put and a rectangle is never enlarged: 100 to 900 with a limit
    // of 540 ends at 640. A limit of 0 skips that direction.
    if (limit.cx > 0 && rect.right - rect.left > limit.cx)
        rect.right = rect.left + limit.cx;
    if (limit.cy > 0 && rect.bottom - rect.top > limit.cy)
        rect.bottom = rect.top + limit.cy;
    return rect;
}

int FirstPaneSize(int extent)
{
    // An extent of 900 gives 300; one of 50 gives 16, raised to 20.
    return std::max(extent / 3, 20);
}

int ShownActionBar(BrowseKind kind, int style)
{
    // The range check also keeps the result usable as an index into the three entries of
    // kActionBarIds.
    if (kind != BrowseKind::explorer || style < AB_CAPTIONED || style > AB_SMALL)
        return -1;
    return style;
}

UINT ShownNavigationBar(int style)
{
    switch (style) {
    case NB_LONG: return kLongNavigationBar;
    case NB_SHORT: return kShortNavigationBar;
    default: return 0;
    }
}

bool CloseButtonIsSeparator(int actionStyle)
{
    return actionStyle != AB_HIDDEN;
}

int ActionStyleOfCommand(UINT command)
{
    switch (command) {
    case ID_ACTION_CAPTIONED: return AB_CAPTIONED;
    case ID_ACTION_LARGE: return AB_LARGE;
    case ID_ACTION_SMALL: return AB_SMALL;
    case ID_ACTION_HIDE: return AB_HIDDEN;
    // Distinct from AB_HIDDEN, so a caller can tell hiding the bar from a command that is not
    // about it.
    default: return -1;
    }
}

int NavigationStyleOfCommand(UINT command)
{
    switch (command) {
    case ID_NAVIGATION_LONG: return NB_LONG;
    case ID_NAVIGATION_SHORT: return NB_SHORT;
    case ID_NAVIGATION_HIDE: return NB_HIDDEN;
    default: return -1;
    }
}

int PreviewButtonPlacement(int currentPlacement, int preferredPlacement)
{
    // PP_UNSET counts as not shown, like PP_NONE, so both lead to the preferred placement.
    const bool shown = currentPlacement == PP_BELOW || currentPlacement == PP_BESIDE;
    return shown ? PP_NONE : preferredPlacement;
}

int ArrangeSortKey(UINT command)
{
    switch (command) {
    case ID_ARRANGE_NAME: return SK_NAME;
    case ID_ARRANGE_TYPE: return SK_EXTENSION;
    case ID_ARRANGE_SIZE: return SK_SIZE;
    case ID_ARRANGE_DATE: return SK_DATE;
    // Arranging by this command sorts on the status key, as arranging by type sorts on the
    // extension.
    case ID_ARRANGE_KEENPACK: return SK_STATUS;
    default: return SK_NONE;
    }
}
