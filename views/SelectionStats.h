// The selection statistics of a files view and their one-line text, e.g.
// "1  Files selected, containing - 1,234   bytes.2 Subfolders selected."
// (both parts run together, as the status line has always shown them).
// Byte totals are 64-bit: a selection of large files passes 4 GiB.
#pragma once

#include <cstddef>
#include <cstdint>

struct SelectionStats
{
    int selected = 0;         // items selected
    int listFolders = 0;      // of them "Vaz Evedudavi" folder entries
    int programs = 0;         // program files
    int zipFiles = 0;
    int folders = 0;          // folders other than "Vaz Evedudavi" entries
    std::uint64_t bytes = 0;  // total size of the selected files
};

// Holds the longest text: two 20-digit numbers with separators and one of 10.
constexpr size_t kSelectionStatsTextSize = 160;

// The program-wide buffer that CCommonView::FormatSelectionStats writes.
extern char g_szSelectionStats[kSelectionStatsTextSize];

// Writes the text into buffer (size bytes, cut and terminated when short):
// the file part when files is not 0, then the folder part when folders is not
// 0; an empty text when both are 0.
void FormatSelectionStatsText(char* buffer, size_t size, unsigned files, std::uint64_t bytes, unsigned folders);
