/*
 * Composes the two context menus as nested data, from the type of the selection and a few flags.
 * Small helpers make the commands, separators and popups; the two menu functions append groups in
 * display order and put the separators between them by hand, so a changed condition can leave two
 * separators in a row or none. Both menus end with Cancel, whatever the type.
 */
#include "views/ListMenus.h"

#include "operations/DragCodes.h"

namespace
{
ListMenuItem Item(unsigned id, const char* text, bool special = false, bool checked = false)
{
    ListMenuItem item;
    item.id = id;
    item.text = text;
    item.special = special;
    item.checked = checked;
    return item;
}

ListMenuItem Separator()
{
    ListMenuItem item;
    item.type = ListMenuItem::Separator;
    return item;
}

ListMenuItem Popup(const char* text, ListMenu items, bool special = false)
{
    ListMenuItem item;
    item.type = ListMenuItem::Popup;
    item.text = text;
    item.special = special;
    // The items arrive by value, so moving them spares a second copy of the nested list.
    item.items = std::move(items);
    return item;
}

bool IsCatalogueItem(int type)
{
    // The range test depends on the numeric order of the DST codes: a code placed between
    // DST_FOLDER and DST_ZIP counts as a catalogue item too.
    return (type >= DST_FOLDER && type <= DST_ZIP) || type == DST_ZIPS;
}
}

// The groups are cumulative, not exclusive. A folder outside a list view gets Open, the two zip
// commands, Delete and Rename, New and Cancel, with a separator between the groups.
ListMenu FileViewMenu(int type, bool listView)
{
    ListMenu menu;
    if (IsCatalogueItem(type)) {
        menu.push_back(Item(103, "Open"));
        menu.push_back(Separator());
    }
    if (type == DST_FOLDER || type == DST_FILE || type == DST_PROGRAM) {
        menu.push_back(Item(33035, " Zip here...", true));
        menu.push_back(Item(33036, " Zip Guide...", true));
    }
    if (type == DST_ZIP) {
        menu.push_back(Item(33037, " &Extract here", true));
        menu.push_back(Item(33038, " E&xtract to subfolder", true));
        menu.push_back(Item(33039, " Extract &Guide...", true));
        menu.push_back(Separator());
    }
    // A selection of several types of group can share this popup: DST_ZIPS gets it without the
    // extract commands above.
    if (type == DST_ZIP || type == DST_ZIPS)
        menu.push_back(Popup("Keenpack",
                             {Item(32996, " Update", true), Item(32997, " Refresh", true),
                              Item(32998, " Rebuild", true), Separator(), Item(33007, " Properties...", true)},
                             true));
    if (IsCatalogueItem(type)) {
        menu.push_back(Separator());
        menu.push_back(Item(104, "Delete..."));
        menu.push_back(Item(105, "Rename..."));
    }
    if (type == DST_FAVORITES)
        menu.push_back(Item(114, "View"));
    if (type == DST_FOLDER && !listView) {
        menu.push_back(Separator());
        menu.push_back(Popup("New", {Item(32974, "Folder..."), Item(32977, " Zip archive...", true)}));
    }
    if (type == DST_NONE)
        menu.push_back(Item(110, "Toolbar"));
    menu.push_back(Separator());
    menu.push_back(Item(113, "Cancel"));
    return menu;
}

// The member group closes with its own separator, so the View popup or Cancel can follow directly.
// For a type that is neither DST_MEMBERS nor DST_NONE, an archive without Keenpack data gets
// Cancel alone.
ListMenu MemberViewMenu(int type, bool keenpack, const MemberFilters& f)
{
    ListMenu menu;
    if (type == DST_MEMBERS) {
        menu.push_back(Item(103, " &Open", true));
        if (keenpack) {
            menu.push_back(Separator());
            menu.push_back(Item(33042, " &Restore...", true));
            menu.push_back(Item(33043, " Restore a Copy", true));
        }
        menu.push_back(Separator());
        menu.push_back(Item(33039, " Extract &Guide...", true));
        menu.push_back(Separator());
        menu.push_back(Item(33046, " Delete", true));
        menu.push_back(Separator());
    }
    if (type == DST_NONE)
        menu.push_back(Item(110, "Toolbar"));
    if (keenpack) {
        // The check marks copy the filters at the moment of building, so the menu has to be built
        // anew after a filter changes. The ids do not follow the display order: 33005 stands last,
        // behind 33006, and carries no check mark.
        menu.push_back(Popup("View", {Item(33000, "Unchanged files", false, f[MF_UNCHANGED] != 0),
                                      Item(33001, "Changed files", false, f[MF_CHANGED] != 0),
                                      Item(33002, "New files", false, f[MF_NEW] != 0),
                                      Item(33003, "Orphaned files", false, f[MF_ORPHANED] != 0),
                                      Item(33004, "Old editions", false, f[MF_OLD_EDITIONS] != 0),
                                      Item(33006, "Non Keenpack files", false, f[MF_NON_KEENPACK] != 0),
                                      Separator(), Item(33005, "All files")}));
        menu.push_back(Separator());
    }
    menu.push_back(Item(113, "Cancel"));
    return menu;
}
