// The list frames' layout and update rules as plain functions over data:
// the shared header and title-bar tables, the restored tree column, the
// Vaz Evedudavi title bar's widths, and which commands a list with no
// filter text leaves unavailable.
#pragma once

#include <windows.h>

#include <array>

struct FrameStateRecord;

constexpr int kHeaderPaneCount = 6;
constexpr int kHeaderPaneHeight = 20;
constexpr int kTitlePaneCount = 3;
constexpr int kTitlePaneHeight = 22;

// The header bar's buttons, left to right: type, name, size, date, time, folder.
extern const std::array<UINT, kHeaderPaneCount> kListHeaderButtons;
// The header panes every list frame starts with: the widths the last list
// frame was told of (40 at first).
extern std::array<SIZE, kHeaderPaneCount> g_listHeaderPanes;
// The Vaz Evedudavi title bar's buttons and the panes it starts with.
extern const std::array<UINT, kTitlePaneCount> kZipListTitleButtons;
extern std::array<SIZE, kTitlePaneCount> g_zipListTitlePanes;

// Puts count reported widths into the first panes of the table, heights
// set to height; panes past count keep their size. At most the table's size
// is read.
template <size_t N>
void TakeReportedWidths(std::array<SIZE, N>& panes, const int* widths, int count, int height)
{
    for (int i = 0; i < static_cast<int>(N) && i < count && widths != nullptr; ++i)
        panes[i] = SIZE{widths[i], height};
}

// The tree column a list frame starts with while windows are restored: the
// recorded client rectangle's width times the recorded ratio (truncated,
// never below 0), and that rectangle's height.
SIZE RestoredTreePane(const FrameStateRecord& record);

// The three title-bar panes for a bar cx wide: two 31-pixel buttons with
// the middle one stretched between them (30 at 90 pixels or less).
std::array<int, kTitlePaneCount> ZipListTitleWidths(int cx);

// Search subfolders and Clear List: only a list with a filter text.
inline bool ListCommandEnabled(bool filterEmpty)
{
    return !filterEmpty;
}
// A pane-mode command: the splitter frame's rule, but never while the list
// has no filter text.
inline bool ListPaneCommandEnabled(bool filterEmpty, int mode, int commandMode)
{
    return !filterEmpty && mode != commandMode;
}
