/*
 * Resolves folder nodes, file records and paths against the catalogue and keeps the window's
 * current location. ShowLocation sets that state, and GotoParentTarget, FillHistoryMenu and
 * ShortcutArguments read it later. The static methods work from their arguments alone. Indexes are
 * tested with IsFolder or IsFile before their records are read, and LocationPath is the common way
 * from indexes to a path.
 */
#include "views/LocationState.h"

#include "engine/catalogue/ComputerDoc.h"
#include "framework/Menu.h"
#include "views/LocationKinds.h"
#include "views/LocationMarkup.h"

namespace {

// Indexes from messages and item data are checked against the blocks: a
// record in use has a name (offset 0 is never handed out, -1 marks a free one).
bool IsFolder(const CComputerDoc& doc, int node)
{
    // The range tests must come first, as they keep the read of the record inside the block.
    return node >= 0 && node < doc.m_nFolderCapacity && doc.m_pFolders[node].nameOffset > 0;
}

bool IsFile(const CComputerDoc& doc, int record)
{
    return record >= 0 && record < doc.m_nFileCapacity && doc.m_pFiles[record].nameOffset > 0 &&
           doc.m_pFiles[record].folder != -1;
}

} // namespace

bool CLocationState::ShowLocation(CComputerDoc& doc, const char* path, int folder, int file, bool statisticsOnly)
{
    int code;
    // A valid node takes precedence and the path is then ignored. A bad file record is turned into
    // -1, so the folder itself is shown.
    if (IsFolder(doc, folder)) {
        if (!IsFile(doc, file))
            file = -1;
        code = GetLocationCode(doc, folder, file);
    } else if (path && *path) {
        doc.FindPathNode(path, folder, "*.*", FALSE, &file);
        code = file != -1 ? LK_ZIP : LK_COMPUTER;
    } else {
        folder = doc.m_nRoot;
        file = -1;
        code = LK_COMPUTER;
    }
    // Tested before the members are assigned, so a failed call leaves the old location, markup and
    // history as they were.
    if (!IsFolder(doc, folder))
        return false;
    m_nFolder = folder;
    m_nFile = file;
    m_nCode = code;
    m_strDisplayName = code == LK_ZIP ? doc.FileName(file) : doc.FolderName(folder);
    m_history.Add(LocationPath(doc, folder, file));

    const LocationKind* kind = FindLocationKind(code);
    m_strHeader = BuildLocationHeader(code, kind ? m_strDisplayName : std::string());
    // The old hint goes in as the previous one, so a code without a row keeps it. The picture
    // below is kept in the same case.
    m_strHint = BuildLocationHint(code, statisticsOnly, m_strHint);
    if (kind)
        m_nPicture = kind->picture;
    return true;
}

std::string CLocationState::LocationPath(const CComputerDoc& doc, int folder, int file)
{
    if (!IsFolder(doc, folder))
        return {};
    CString path;
    if (doc.GetNodePath(folder, path, IsFile(doc, file) ? doc.FileName(file) : nullptr, -1, FALSE, FALSE) <= 0)
        return {};
    return path.GetString();
}

int CLocationState::GotoParentTarget(const CComputerDoc& doc) const
{
    if (!IsFolder(doc, m_nFolder))
        return -1;
    // For a file the folder node already is its holder; going to the parent here would climb one
    // level too far.
    if (m_nFile != -1)
        return m_nFolder;
    return doc.m_pFolders[m_nFolder].parent;
}

std::string CLocationState::OpenItemPath(const CComputerDoc& doc, WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(lParam);
    // The record's folder is read only after IsFile has accepted the index.
    if (wParam != 0)
        return IsFile(doc, index) ? LocationPath(doc, doc.m_pFiles[index].folder, index) : std::string();
    return LocationPath(doc, index, -1);
}

std::string CLocationState::FolderComboPath(const CComputerDoc& doc, LRESULT itemData)
{
    // The sign is tested at full width, before the value is narrowed to int.
    if (itemData < 0)
        return {};
    return LocationPath(doc, static_cast<int>(itemData), -1);
}

void CLocationState::FillHistoryMenu(CMenu& menu, CComputerDoc& doc, HistoryDirection direction) const
{
    // Labels are worked out anew at each call, so they follow the catalogue's present contents.
    for (const HistoryMenuEntry& entry : m_history.MenuEntries(direction))
        menu.AppendMenu(MF_STRING, entry.command, HistoryMenuLabel(doc, entry.path).c_str());
}

std::string CLocationState::ShortcutArguments(const CComputerDoc& doc) const
{
    // Quoted, as every path on a command line: the program's "/e" takes one
    // pair of enclosing quotes off, and a path may hold blanks.
    std::string path;
    switch (m_nCode) {
    case LK_ZIPLIST:
        path = "My Computer\\Vaz Evedudavi";
        break;
    case LK_COMPUTER:
        path = "My Computer";
        break;
    // m_nFile is -1 for a folder, which makes LocationPath give the folder's own path.
    default:
        path = LocationPath(doc, m_nFolder, m_nFile);
        break;
    }
    return "/e \"" + path + "\"";
}

std::string HistoryMenuLabel(CComputerDoc& doc, const std::string& path)
{
    int folder = -1;
    int file = -1;
    // A path the catalogue no longer holds in full shows as it was stored.
    const int found = doc.FindPathNode(path.c_str(), folder, "*.*", FALSE, &file);
    // A non-zero result counts as a failure just when no file record came back with it. The folder
    // is tested as well, since GetShortFilePath is given it as an index.
    if ((found != 0 && file == -1) || !IsFolder(doc, folder))
        return path;
    CString label;
    if (doc.GetShortFilePath(folder, label, file) <= 0)
        return path;
    return label.GetString();
}
