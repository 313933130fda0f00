/*
 * Holds the header and title pane tables and computes pane sizes from a saved window record or a
 * given width. The size arrays are writable and shared, while the button arrays are fixed and
 * match them index by index.
 */
#include "views/ListFrameRules.h"

#include "app/base/FrameStateRecord.h"
#include "app/controls/SplitFrameCommands.h"
#include "app/controls/SplitLayout.h"

#include <cmath>

const std::array<UINT, kHeaderPaneCount> kListHeaderButtons = {ID_SORT_BY_TYPE, ID_SORT_BY_NAME, ID_SORT_BY_SIZE,
                                                               ID_SORT_BY_DATE, ID_SORT_BY_TIME, ID_SORT_BY_FOLDER};
std::array<SIZE, kHeaderPaneCount> g_listHeaderPanes = {
    SIZE{40, 20}, SIZE{40, 20}, SIZE{40, 20}, SIZE{40, 20}, SIZE{40, 20}, SIZE{40, 20}};

const std::array<UINT, kTitlePaneCount> kZipListTitleButtons = {32987, 32794, 32941};
std::array<SIZE, kTitlePaneCount> g_zipListTitlePanes = {SIZE{29, 22}, SIZE{29, 22}, SIZE{29, 22}};

// A saved rectangle 800 wide with a resulting ratio of 0.25 gives a tree 200 wide, at the
// rectangle's full height.
SIZE RestoredTreePane(const FrameStateRecord& record)
{
    const float ratio = RestoredSplitRatio(SplitRatioFromBits(record.splitterState));
    // Widened before subtracting, as extreme saved coordinates could overflow a LONG.
    const long long width = static_cast<long long>(record.listRect.right) - record.listRect.left;
    const long long height = static_cast<long long>(record.listRect.bottom) - record.listRect.top;
    // A rectangle turned inside out in the file gives no pane rather than a negative one.
    const double tree = std::trunc(static_cast<double>(width) * ratio);
    const auto clamp = [](double v) { return static_cast<LONG>(v <= 0 ? 0 : v >= 0x7fffffff ? 0x7fffffff : v); };
    return SIZE{clamp(tree), clamp(static_cast<double>(height))};
}

// A cx of 200 gives 31, 140 and 31. From 90 down the middle pane stays at 30, so a narrow or zero
// width cannot make it negative.
std::array<int, kTitlePaneCount> ZipListTitleWidths(int cx)
{
    return {31, cx <= 90 ? 30 : cx - 60, 31};
}
