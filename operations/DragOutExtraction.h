// The extraction behind a drag of archive members out of the program: each
// drag gets a new folder of its own in the temporary folder, the selected
// members are extracted into it with their folders, and the drag lists one
// path per member. Members with the same file-name part in different
// folders therefore keep distinct paths, and no drag overwrites the copies
// of an earlier one that the shell may still be copying. The folders are
// the program's own copies (TemporaryCopies).
#pragma once

#include <string>
#include <vector>

class CProgressBaseDlg;
class CZipDoc;

// A new, empty folder "qmxdrag<n>" under parent; empty when none can be made.
std::string MakeDragFolder(const std::string& parent);

// The paths a drag lists for members stored under these names ('/' or '\'
// separated; a trailing separator marks a folder entry): folder\name for
// each, in order, leaving out names that climb out of the folder or are
// empty, repeats, and members that lie inside a folder entry listed too.
std::vector<std::string> DragOutPaths(const std::string& folder, const std::vector<std::string>& names);

// Extracts the current document's selected members for a drag: 0 and the
// paths, or the extraction's result (paths empty).
int ExtractForDrag(std::vector<std::string>& paths, CProgressBaseDlg* dialog = nullptr);
