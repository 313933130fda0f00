// The hint codes with which catalogue, list and archive documents tell their
// views what changed (the lHint of UpdateAllViews).
#pragma once

enum UpdateHint
{
    HINT_ANYTHING = 0,          // everything may have changed
    HINT_FOLDER_CREATED = 1,
    HINT_BLOCKS_MOVED = 2,      // re-read the document's block pointers
    HINT_FONT_CHANGED = 3,
    HINT_ITEM_ADDED = 4,        // CItemAddHint
    HINT_ITEM_REMOVING = 5,     // CItemRemoveHint: drop references to it
    HINT_CRITERIA_CHANGED = 7,
    HINT_EMPTYING = 8,          // drop every pointer and index
    HINT_FOLDER_CHANGED = 9,    // CFolderChangeHint
    HINT_LIST_MARKED = 11,      // CListMarkHint
    HINT_LIST_UNMARKED = 12,    // CListMarkHint
    HINT_ARCHIVE_RESET = 13,
    HINT_ARCHIVE_RELOADED = 14,
    HINT_LIST_TITLE = 15,
    HINT_REREAD_FOLDER = 16,    // re-read the current folder from disk
};
