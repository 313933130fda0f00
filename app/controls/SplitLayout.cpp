/*
 * Calculations that turn view modes, window sizes, stored bits, command ids and folder indexes
 * into values a splitter frame can use directly. Out-of-range input gets a fallback value rather
 * than an error. ParentFolderToShow puts both the folder and its parent through IsCatalogueFolder
 * before reading their nodes.
 */
#include "app/controls/SplitLayout.h"

#include "app/controls/SplitFrameCommands.h"

#include "engine/catalogue/ComputerDoc.h"

#include <algorithm>
#include <cstring>

int TreeColumnWidth(int mode, int frameWidth, float ratio)
{
    int width = 0;
    switch (mode) {
    case splitTreeOnly:
        width = frameWidth;
        break;
    case splitBoth:
        // The cast truncates: 1001 pixels at 0.4 make 400.4, so the column gets 400.
        width = static_cast<int>(static_cast<float>(frameWidth) * ratio);
        break;
    default:
        break;
    }
    return std::max(0, width);
}

int FilesRowHeight(int insideHeight, int gap)
{
    // With a gap of 1, a height of 300 leaves 276; a height of 20 would leave -4 and gives 0.
    return std::max(0, insideHeight - kHeaderRowHeight - gap);
}

float RestoredSplitRatio(float ratio)
{
    // The comparison is false for NaN, which falls to the default too.
    if (ratio >= 0.0f && ratio <= 1.0f)
        return ratio;
    return kDefaultSplitRatio;
}

float SplitRatioFromBits(int32_t bits)
{
    float ratio = 0;
    static_assert(sizeof ratio == sizeof bits);
    // Copies the bit pattern; a cast would convert the integer's value instead.
    std::memcpy(&ratio, &bits, sizeof ratio);
    return ratio;
}

int RestoredViewMode(int mode)
{
    return mode >= splitTreeOnly && mode <= splitFilesOnly ? mode : splitFilesOnly;
}

int SortKeyForCommand(UINT id)
{
    // Command and key of each column's sort.
    static constexpr struct
    {
        UINT command;
        int key;
    } kSorts[] = {
        {ID_SORT_BY_TYPE, 4},
        {ID_SORT_BY_NAME, 2},
        {ID_SORT_BY_SIZE, 10},
        {ID_SORT_BY_DATE, 6},
        {ID_SORT_BY_TIME, 8},
        {ID_SORT_BY_FOLDER, 16},
    };
    for (const auto& sort : kSorts)
        if (sort.command == id)
            return sort.key;
    return 0;
}

bool IsCatalogueFolder(const CComputerDoc* doc, int folder)
{
    // m_nFolderNext is an exclusive bound, and these tests must pass before a node is read.
    if (doc == nullptr || doc->m_pFolders == nullptr || folder < 0 || folder >= doc->m_nFolderNext)
        return false;
    // A free node has no name.
    return doc->m_pFolders[folder].nameOffset >= 0;
}

int ParentFolderToShow(const CComputerDoc* doc, int folder)
{
    if (!IsCatalogueFolder(doc, folder))
        return -1;
    const int parent = doc->m_pFolders[folder].parent;
    if (!IsCatalogueFolder(doc, parent) || (doc->m_pFolders[parent].flags & FN_ROOT))
        return -1;
    return parent;
}
