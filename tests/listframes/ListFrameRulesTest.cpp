// The list frames' plain rules: title-bar widths, reported header widths,
// the restored tree column and the update rules.
#include "app/base/FrameStateRecord.h"
#include "app/controls/SplitLayout.h"
#include "views/ListFrameRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
// The restore record holds the splitter ratio as the raw bits of a float in an integer field.
// Copying the bytes keeps the value, where a plain conversion would turn 0.25f into 0.
int32_t Bits(float ratio)
{
    int32_t bits = 0;
    std::memcpy(&bits, &ratio, sizeof bits);
    return bits;
}
}

TEST(ZipListTitleWidths, TwoButtonsOf31AroundAStretchedMiddle)
{
    // The middle pane gets cx less 60, but not under 30: 200 gives 140, 91 gives 31, and 60 or -5
    // end at the floor of 30. The sides keep 31 throughout.
    const struct
    {
        int cx;
        int middle;
    } cases[] = {{0, 30}, {60, 30}, {90, 30}, {91, 31}, {200, 140}, {-5, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cx);
        const auto widths = ZipListTitleWidths(c.cx);
        EXPECT_EQ(widths[0], 31);
        EXPECT_EQ(widths[1], c.middle);
        EXPECT_EQ(widths[2], 31);
    }
}

TEST(TakeReportedWidths, FillsOnlyTheReportedPanesAndReadsNoFurther)
{
    // One entry more than there are panes, so the case with a count of 7 shows that the surplus
    // width is dropped.
    const int reported[] = {10, 20, 30, 40, 50, 60, 70};
    const struct
    {
        int count;
        const int* widths;
        int expected[kHeaderPaneCount];
    } cases[] = {
        {6, reported, {10, 20, 30, 40, 50, 60}},
        {5, reported, {10, 20, 30, 40, 50, 99}},
        {7, reported, {10, 20, 30, 40, 50, 60}},
        {0, reported, {99, 99, 99, 99, 99, 99}},
        {6, nullptr, {99, 99, 99, 99, 99, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::array<SIZE, kHeaderPaneCount> panes;
        // The values 99 and 7 mark a pane as untouched. A pane past the count, or all panes when
        // the pointer is null, must keep both.
        panes.fill(SIZE{99, 7});
        TakeReportedWidths(panes, c.widths, c.count, kHeaderPaneHeight);
        for (int i = 0; i < kHeaderPaneCount; ++i) {
            EXPECT_EQ(panes[i].cx, c.expected[i]) << i;
            EXPECT_EQ(panes[i].cy, c.expected[i] == 99 ? 7 : kHeaderPaneHeight) << i;
        }
    }
}

TEST(RestoredTreePane, RecordedWidthTimesTheRatioTruncated)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float ratio;
        FrameStateRecord::Rect rect;
        SIZE expected;
    } cases[] = {
        {0.25f, {0, 0, 800, 600}, {200, 600}},
        {0.25f, {10, 20, 813, 420}, {200, 400}},   // 200.75 truncated
        {1.0f, {0, 0, 640, 480}, {640, 480}},
        {nan, {0, 0, 1000, 100}, {400, 100}},      // the default ratio
        {2.5f, {0, 0, 1000, 100}, {400, 100}},
        {0.5f, {800, 600, 0, 0}, {0, 0}},          // turned inside out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        FrameStateRecord record;
        record.splitterState = Bits(c.ratio);
        record.listRect = c.rect;
        const SIZE got = RestoredTreePane(record);
        EXPECT_EQ(got.cx, c.expected.cx);
        EXPECT_EQ(got.cy, c.expected.cy);
    }
}

TEST(ListUpdateRules, NothingWithoutAFilterElseTheModeRule)
{
    EXPECT_FALSE(ListCommandEnabled(true));
    EXPECT_TRUE(ListCommandEnabled(false));
    // All nine pairs are tried. With a filter, the command for the mode already showing is the one
    // refused.
    for (int mode : {splitTreeOnly, splitBoth, splitFilesOnly})
        for (int command : {splitTreeOnly, splitBoth, splitFilesOnly}) {
            SCOPED_TRACE(testing::Message() << mode << " " << command);
            EXPECT_FALSE(ListPaneCommandEnabled(true, mode, command));
            EXPECT_EQ(ListPaneCommandEnabled(false, mode, command), mode != command);
        }
}
