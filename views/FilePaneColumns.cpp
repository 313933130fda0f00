#include "views/FilePaneColumns.h"

#include <algorithm>

namespace
{
// A column whose width plus its gap is below the minimum grows to it.
void Raise(int& width, int gap)
{
    width = std::max(width, kMinimumColumnWidth - gap);
}
}

int FixPaneColumns(PaneColumns& c, int unit, bool withFolder)
{
    c.lead = std::max(c.lead, kMinimumColumnWidth);
    Raise(c.name, unit + 1);
    Raise(c.size, 2 * unit + 1);
    Raise(c.date, 1);
    Raise(c.time, 1);
    int total = c.time + c.date + c.size + c.name + c.lead + 4 * unit + 4;
    if (withFolder) {
        Raise(c.folder, 1);
        total += c.folder + unit + 1;
    }
    return total;
}

std::vector<int> PublishedPaneWidths(const PaneColumns& c, int unit, bool withFolder)
{
    std::vector<int> widths{c.lead, c.name + unit + 1, c.size + 2 * unit + 1, c.date + 1, c.time + unit + 1};
    if (withFolder)
        widths.push_back(c.folder + unit + 1);
    return widths;
}

DetailPositions PlaceDetailColumns(int x, const PaneColumns& c, int unit)
{
    DetailPositions p;
    p.sizeLeft = x;
    p.sizeRight = x + c.size;
    p.dateLeft = p.sizeRight + 2 * unit;
    p.timeLeft = p.dateLeft + c.date + 1;
    p.timeRight = p.timeLeft + c.time;
    p.folderLeft = p.timeRight + unit + 1;
    return p;
}

std::string LastPathElement(const std::string& path)
{
    size_t end = path.find_last_not_of("\\/");
    if (end == std::string::npos)
        return std::string();
    const size_t start = path.find_last_of("\\/", end);
    return path.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}
