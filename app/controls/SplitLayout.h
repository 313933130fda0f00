// The splitter frames' layout and folder rules as plain functions: the tree
// column's width per view mode, the fixed header-bar row, the restored
// ratio and mode, the sort key of each sort command, and which catalogue
// folder Goto Parent shows.
#pragma once

#include <windows.h>

#include <cstdint>

class CComputerDoc;

// View modes of a splitter frame.
enum SplitViewMode : int
{
    splitTreeOnly = 0,
    splitBoth = 1,
    splitFilesOnly = 2,
};

// The tree pane's share of the width in split mode, until one is restored.
constexpr float kDefaultSplitRatio = 0.4f;
// The header bar's row under the files view.
constexpr int kHeaderRowHeight = 23;

// Tree column width for a frame width: all of it, ratio × width
// (truncated), or none; never below 0.
int TreeColumnWidth(int mode, int frameWidth, float ratio);
// The files view's row in a splitter of that inside height whose panes are
// gap pixels apart: what the header bar's row leaves, not below 0.
int FilesRowHeight(int insideHeight, int gap);
// A ratio from the environment file: one outside 0 … 1 (or not a number)
// would put the bar outside the frame, so it becomes the default.
float RestoredSplitRatio(float ratio);
// The ratio stored as the 4 bytes at offset 608 of a window record.
float SplitRatioFromBits(int32_t bits);
// A view mode from the environment file; an unknown one gives files only.
int RestoredViewMode(int mode);

// The sort key of a sort command (32776 … 32783), 0 for none.
int SortKeyForCommand(UINT id);

// A folder index that names a live folder of the catalogue.
bool IsCatalogueFolder(const CComputerDoc* doc, int folder);
// The folder that Goto Parent shows from folder, or -1: a drive root's
// parent is "My Computer", which is no folder to list.
int ParentFolderToShow(const CComputerDoc* doc, int folder);
