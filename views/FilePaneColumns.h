// The column rules of the file pane and the zip-file lists: how the
// measured widths are raised to their minimum, the total row width and the
// widths reported to the frame's header bar. Plain data: the views measure,
// these rules decide.
#pragma once

#include <string>
#include <vector>

struct PaneColumns
{
    int lead = 0;
    int name = 0;
    int size = 0;
    int date = 0;
    int time = 0;
    int folder = 0;  // the lists of zip files only
};

constexpr int kMinimumColumnWidth = 40;

// Raises each column so that it shows at least 40 pixels with its gaps and
// gives the total row width; withFolder for the lists of zip files.
int FixPaneColumns(PaneColumns& columns, int unit, bool withFolder);

// The header bar's widths: five for the file pane, six with the folder.
std::vector<int> PublishedPaneWidths(const PaneColumns& columns, int unit, bool withFolder);

// Where each detail column starts, right of the name column's end: the size
// column (right-aligned text), the date, the time column (right-aligned)
// and the folder column.
struct DetailPositions
{
    int sizeLeft = 0;
    int sizeRight = 0;
    int dateLeft = 0;
    int timeLeft = 0;
    int timeRight = 0;
    int folderLeft = 0;
};
DetailPositions PlaceDetailColumns(int x, const PaneColumns& columns, int unit);

// The last element of a folder path ("C:\a\b" gives "b", "C:\" gives "C:").
std::string LastPathElement(const std::string& path);
