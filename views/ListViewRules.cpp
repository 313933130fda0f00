/*
 * Turns integer kinds and plain sizes into finished values: menus, a drop decision, texts and tile
 * corners. No state is kept between calls, so the order of calls does not matter. Command and
 * Separator make the pieces of the menus. ListViewMenu starts from FileViewMenu's result and swaps
 * its first items, while ZipListViewMenu builds its own list and shares just the edit items.
 */
#include "views/ListViewRules.h"

#include "engine/catalogue/ItemKind.h"

#include <algorithm>
#include <cctype>

namespace
{
ListMenuItem Command(unsigned id, const char* text, bool special = false)
{
    ListMenuItem item;
    item.id = id;
    item.text = text;
    item.special = special;
    return item;
}

ListMenuItem Separator()
{
    ListMenuItem item;
    item.type = ListMenuItem::Separator;
    return item;
}

void AppendAll(ListMenu& to, const ListMenu& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

constexpr int kRowPitch = 80;
constexpr int kTilePitch = 60;
constexpr int kRowShift = 30;

// The first multiple of pitch, offset by phase, at or left of 0.
int FirstAtOrBefore(int phase, int pitch)
{
    // The remainder keeps the sign of phase, so a positive one needs a step back: with pitch 60,
    // phase 20 gives 20 and then -40, while phase -70 gives -10 and stays.
    int first = phase % pitch;
    if (first > 0)
        first -= pitch;
    return first;
}
}

bool IsListCatalogueSource(int t)
{
    return (t >= DST_FOLDER && t <= DST_ZIP) || t == DST_ZIPS;
}

ListMenu ListViewOpenItems(int t)
{
    if (!IsListCatalogueSource(t))
        return {};
    return {Command(103, "Open"), Command(32986, "Show folder in tree"), Separator()};
}

ListMenu ListViewEditItems(int t)
{
    if (!IsListCatalogueSource(t))
        return {};
    return {Separator(), Command(104, "Delete..."), Command(105, "Rename...")};
}

ListMenu ListViewMenu(int t)
{
    ListMenu menu = FileViewMenu(t, true);
    // The erase below needs two items, and id 103 in front shows that they are the "Open" part.
    // Otherwise the menu goes back unchanged.
    if (!IsListCatalogueSource(t) || menu.size() < 2 || menu[0].id != 103)
        return menu;
    menu.erase(menu.begin(), menu.begin() + 2);
    const ListMenu open = ListViewOpenItems(t);
    menu.insert(menu.begin(), open.begin(), open.end());
    return menu;
}

ListMenu ZipListViewMenu(int t)
{
    ListMenu menu;
    const bool item = IsListCatalogueSource(t);
    if (item) {
        menu.push_back(Command(103, "Open"));
        menu.push_back(Command(32986, "Show home folder"));
    }
    if (t == DST_ZIP) {
        menu.push_back(Separator());
        menu.push_back(Command(33039, " Extract &Guide...", true));
    }
    if (item) {
        menu.push_back(Separator());
        ListMenuItem keenpack;
        keenpack.type = ListMenuItem::Popup;
        keenpack.text = "Keenpack";
        keenpack.items = {Command(32996, " Update", true), Command(32997, " Refresh", true),
                          Command(32998, " Rebuild", true), Separator(), Command(33007, " Properties...", true)};
        menu.push_back(keenpack);
        // The edit items bring their own leading separator, so none is added here.
        AppendAll(menu, ListViewEditItems(t));
    }
    if (t == DST_NONE)
        menu.push_back(Command(110, "Toolbar"));
    menu.push_back(Separator());
    menu.push_back(Command(113, "Cancel"));
    return menu;
}

ListDropDecision EvaluateListDrop(int rowKind, int sourceType)
{
    ListDropDecision d;
    if (rowKind == IK_PROGRAM) {
        d.targetType = DTT_PROGRAM;
        d.action = DAC_OPEN_WITH;
    } else if (rowKind == IK_ZIP && sourceType != DST_MEMBERS) {
        d.targetType = DTT_ZIP;
        d.action = DAC_ZIP_HERE;
    }
    // The effect follows from the action, so a row that takes nothing also shows no drop.
    d.effect = d.action != DAC_NONE ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return d;
}

std::string ZipRowTip(const std::string& path)
{
    std::string tip = path;
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 127 could be as plain char.
    std::transform(tip.begin(), tip.end(), tip.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return tip;
}

const char* FindViewEmptyText(bool filterEmpty)
{
    return filterEmpty ? "Please Set Search Criteria" : "Click Folder to View Matching Files";
}

std::vector<POINT> ListBackgroundTiles(int width, int height, int tileWidth, int tileHeight, int scrollX, int scrollY)
{
    std::vector<POINT> tiles;
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0)
        return tiles;
    // Row n (counted on the whole list) lies at n * 80 - scrollY; odd rows
    // start 30 pixels further left.
    const int firstRow = std::max(0, (scrollY - tileHeight) / kRowPitch);
    for (int row = firstRow;; ++row) {
        const int y = row * kRowPitch - scrollY;
        if (y >= height)
            break;
        if (y + tileHeight <= 0)
            continue;
        // Parity comes from the row's number in the whole list, so a row keeps its shift while
        // scrolling.
        const int shift = (row % 2) != 0 ? kRowShift : 0;
        // With scrollX 70 on an odd row the phase is -100 and x runs -40, 20, 80. A tile 32 wide
        // at -40 ends at -8 and is left out.
        for (int x = FirstAtOrBefore(-scrollX - shift, kTilePitch); x < width; x += kTilePitch)
            if (x + tileWidth > 0)
                tiles.push_back(POINT{x, y});
    }
    return tiles;
}
