// CLocationState: where an Explorer or Navigator window stands and how it
// moves. It holds the location (a catalogue folder node and file record, -1
// each before the first move), the statistics pane's header and hint markup
// for it and the window's history ring, and gives the window the targets of
// its moves: Goto Parent, Back, Forward and the hold-menu entries, the
// folder combo and the files views' open requests (WM_USER+12). The window
// opens each target path through the application, which comes back to
// ShowLocation on the window that shows it.
#pragma once

#include "views/NavigationHistory.h"

#include <windows.h>

#include <string>

class CComputerDoc;
class CMenu;

class CLocationState
{
public:
    // Steps 2 to 5 of moving to a location, given a folder node (and file
    // record, -1 for the folder itself) or only a path: resolves it, adds it
    // to the history unless an entry is being opened, and builds the markup.
    // False when the catalogue has no root to show.
    bool ShowLocation(CComputerDoc& doc, const char* path, int folder, int file, bool statisticsOnly);

    // The full path of a folder and file record ("" when it does not fit).
    static std::string LocationPath(const CComputerDoc& doc, int folder, int file);

    // Goto Parent: the folder that holds the zip file shown, else the
    // folder's parent; -1 when there is none (the command is then disabled).
    int GotoParentTarget(const CComputerDoc& doc) const;

    // WM_USER+12: wParam non-zero, lParam a file record (the target is its
    // folder and the record); wParam 0, lParam a folder node. Gives the
    // target's path, "" for an index the catalogue does not hold.
    static std::string OpenItemPath(const CComputerDoc& doc, WPARAM wParam, LPARAM lParam);

    // The folder combo's selected item data: a folder node, or negative for
    // none. Gives the folder's path or "".
    static std::string FolderComboPath(const CComputerDoc& doc, LRESULT itemData);

    // Appends the hold menu of a direction (WM_USER+31 back, +32 forward):
    // each entry under its short catalogue path with its command.
    void FillHistoryMenu(CMenu& menu, CComputerDoc& doc, HistoryDirection direction) const;

    // The shortcut's "/e" arguments for the current location, its path in
    // quotes: the full path, "My Computer\Vaz Evedudavi" for the list, "My
    // Computer" for the root.
    std::string ShortcutArguments(const CComputerDoc& doc) const;

    int m_nFolder = -1;
    int m_nFile = -1;
    int m_nCode = -1;               // location kind code of the last move
    std::string m_strDisplayName;
    std::string m_strHeader;
    std::string m_strHint;
    int m_nPicture = 0;             // statistics pane picture; 0 until a kind with a row
    CNavigationHistory m_history;

    // What the statistics pane shows for the location.
    std::string Markup() const { return m_strHeader + m_strHint; }
};

// The label of a stored history path: its short catalogue path when the
// catalogue resolves it, else the path itself.
std::string HistoryMenuLabel(CComputerDoc& doc, const std::string& path);
