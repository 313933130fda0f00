// Paths of nodes, lookups by path and by name, and file masks.
//
// Paths are built into MAX_PATH buffers; one that would not fit gives 0 and
// an empty buffer rather than a cut path. A path to look up must begin with a
// drive ("C:") or with the root's own name ("My Computer", the path of the
// root and of the "Vaz Evedudavi" node); a relative or UNC path is refused
// with 1, so a lookup never resolves under the root by accident nor creates
// folders relative to the current directory.
#include "engine/catalogue/ComputerDoc.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/StringHelpers.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The next backslash-separated segment at p (empty segments skipped); false
// at the end of the path.
bool NextSegment(const char*& p, std::string& segment)
{
    // Leaves p on the separator after the segment or on the terminator, so callers can examine
    // what remains. "\a\\b" gives "a", then "b".
    while (*p == '\\')
        ++p;
    if (*p == 0)
        return false;
    const char* end = p;
    while (*end && *end != '\\')
        ++end;
    segment.assign(p, end);
    p = end;
    return true;
}

bool HasWildcard(const char* name)
{
    return std::strpbrk(name, "*?") != nullptr;
}

// Only these two patterns show a folder completely, so only they may set FN_LISTED.
bool IsWholePattern(const char* pattern)
{
    return std::strcmp(pattern, "*.*") == 0 || std::strcmp(pattern, "*") == 0;
}

// Copies text into a MAX_PATH buffer; 0 and an empty buffer when it does not fit.
int ToPathBuffer(const std::string& text, char* buffer)
{
    // The terminator needs a place too: with MAX_PATH at 260, a text of 259 characters is the
    // longest that fits. The result counts the terminator, so "C:\" gives 4 and even an empty text
    // gives 1, distinct from the 0 of a failure.
    if (text.size() >= MAX_PATH) {
        buffer[0] = 0;
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size()) + 1;
}
}

int CComputerDoc::FindDriveChild(int drive, int node) const
{
    // The drive is a number, 0 for A, and is compared with the node's field; the displayed name
    // plays no part.
    for (int child = m_pFolders[node].firstChild; child != -1; child = m_pFolders[child].next)
        if ((m_pFolders[child].flags & FN_DRIVE) && m_pFolders[child].drive == drive)
            return child;
    return -1;
}

int CComputerDoc::FindSiblingByName(const char* name, int first) const
{
    for (int node = first; node != -1; node = m_pFolders[node].next)
        if (NamesEqual(FolderName(node), name))
            return node;
    return -1;
}

// Answers from the catalogue where it can and reads the disk only if the folder was never fully
// listed. For a listed folder a missing name is final until a rescan.
int CComputerDoc::FindChildFolder(const char* name, int folder)
{
    int child = FindSiblingByName(name, m_pFolders[folder].firstChild);
    if (child == -1 && !(m_pFolders[folder].flags & FN_LISTED)) {
        if (ScanFolder(folder, "*.*", FN_LISTED) == -1)
            return -1;
        // Searched again by name because ScanFolder returns the last folder it added, which need
        // not be this one.
        child = FindSiblingByName(name, m_pFolders[folder].firstChild);
    }
    return child;
}

// Searches the records already held and never touches the disk.
int CComputerDoc::FindKnownFile(const char* name, int folder) const
{
    for (int r = m_pFolders[folder].firstFile; r != -1; r = m_pFiles[r].next)
        if (NamesEqual(FileName(r), name))
            return r;
    return -1;
}

int CComputerDoc::FindFileInFolder(const char* name, int folder)
{
    int record = FindKnownFile(name, folder);
    if (record == -1 && !(m_pFolders[folder].flags & FN_LISTED)) {
        if (ScanFolder(folder, "*.*", FN_LISTED) == -1)
            return -1;
        record = FindKnownFile(name, folder);
    }
    return record;
}

int CComputerDoc::FindChildOrList(const char* name, int folder, BOOL list)
{
    const int child = FindSiblingByName(name, m_pFolders[folder].firstChild);
    if (child != -1 || !list || HasWildcard(name))
        return child;
    // Uses the name itself as the search pattern, so a large folder is not read for one entry.
    // Wildcards are turned away above because they could match several. If the name belongs to a
    // file, the scan adds its record but returns -2, which becomes -1 here.
    const int made = ScanFolder(folder, name, 0);
    return made >= 0 ? made : -1;
}

// On success p is left just behind the root part and node is the drive or root to continue from.
// For "c:\Temp", 'c' gives drive 2 and p points to "\Temp".
int CComputerDoc::PathRoot(const char*& p, int& node) const
{
    node = m_nRoot;
    if (node == -1 || p == nullptr)
        return 1;
    // Also strips the backslashes of "\\server\share"; what is left matches neither accepted form
    // and is refused.
    while (IsNonAlnum(static_cast<unsigned char>(*p)))
        ++p;
    if (IsAsciiLetter(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        const int drive = FoldNameChar(p[0]) - 'a';
        node = FindDriveChild(drive, m_nRoot);
        if (node == -1)
            return 1;
        p += 2;
        return 0;
    }
    const char* rootName = FolderName(m_nRoot);
    const size_t length = std::strlen(rootName);
    // The name must end here or be followed by a backslash, otherwise "My Computers" would pass as
    // the root.
    if (CompareNamesN(p, rootName, length) == 0 && (p[length] == 0 || p[length] == '\\')) {
        p += length;
        return 0;
    }
    return 1;
}

// The count limits how many nodes are followed, the starting one included; a negative count means
// no limit. It comes back as -1 if the whole path was used up. For "C:\a\b\c", a count of 3 stops
// at b and stays 3, while 4 reaches c and becomes -1. On result 2, node is the deepest folder
// reached.
int CComputerDoc::WalkPath(const char* path, int& node, int& count)
{
    const char* p = path;
    if (int refused = PathRoot(p, node))
        return refused;
    std::string segment;
    int followed = 1;
    while (count < 0 || followed < count) {
        if (!NextSegment(p, segment))
            break;
        if (segment.size() >= MAX_PATH)
            return 2;
        const int child = FindChildFolder(segment.c_str(), node);
        if (child == -1)
            return 2;
        node = child;
        ++followed;
    }
    // Trailing backslashes are not a remaining part: "C:\a\" is finished once a is reached.
    while (*p == '\\')
        ++p;
    if (*p == 0)
        count = -1;
    if (!(m_pFolders[node].flags & FN_LISTED))
        ScanFolder(node, "*.*", FN_LISTED);
    return 0;
}

// Returns 0 for a folder found or created, 1 for a refused root, 2 for a part not found or not
// creatable, and 3 for a folder made on disk without a node. A file is reported through record
// together with result 2, so callers who pass record must look at it then; node is the file's
// folder.
int CComputerDoc::FindPathNode(const char* path, int& node, const char* pattern, BOOL create, int* record)
{
    if (record)
        *record = -1;
    const char* p = path;
    if (int refused = PathRoot(p, node))
        return refused;
    std::string segment;
    while (NextSegment(p, segment)) {
        if (segment.size() >= MAX_PATH)
            return 2;
        // A name the catalogue knows as a file needs no look at the disk.
        const int known = FindKnownFile(segment.c_str(), node);
        // An unknown name is probed on disk singly, so walking a deep path does not list every
        // folder along it.
        const int child = known == -1 ? FindChildOrList(segment.c_str(), node, TRUE)
                                      : FindSiblingByName(segment.c_str(), m_pFolders[node].firstChild);
        if (child != -1) {
            node = child;
            continue;
        }
        if (!create) {
            // Only backslashes may follow, so a file name in the middle of a path is never
            // reported as the result.
            const bool last = std::strspn(p, "\\") == std::strlen(p);
            // The probe above has usually added the file's record already, so this finds it
            // without listing the folder.
            if (record && last && !HasWildcard(segment.c_str()))
                *record = known != -1 ? known : FindFileInFolder(segment.c_str(), node);
            return 2;
        }
        // Moves node to the new folder on success, so the loop goes on from there.
        const int made = CreateSubfolder(segment.c_str(), node);
        if (made == 3)
            return 3;
        if (made != 0)
            return 2;
    }
    if (pattern == nullptr)
        pattern = "*.*";
    if (!(m_pFolders[node].flags & FN_LISTED))
        ScanFolder(node, pattern, IsWholePattern(pattern) ? FN_LISTED : 0);
    return 0;
}

// The path is collected from the node upwards and joined once.
int CComputerDoc::GetNodePath(int node, CString& path, const char* name, int stop, BOOL noDrive, BOOL slash) const
{
    const char separator = slash ? '/' : '\\';
    // These point into the name pool, so no name may be added before they are joined.
    std::vector<const char*> parts;  // nearest first
    std::string text;
    if (node != -1 && (m_pFolders[node].flags & FN_ROOT)) {
        text = FolderName(node);
    } else {
        int current = node;
        // The stop node itself is left out. For b in C:\a\b with the name x.txt, no stop gives
        // "C:\a\b\x.txt" and stopping at a gives "b\x.txt". Stopping at the drive node still gives
        // the drive prefix unless noDrive is set.
        while (current != stop && current != -1 && !(m_pFolders[current].flags & FN_DRIVE)) {
            parts.push_back(FolderName(current));
            current = m_pFolders[current].parent;
        }
        if (current != -1 && (m_pFolders[current].flags & FN_DRIVE) && !noDrive) {
            text += static_cast<char>('A' + m_pFolders[current].drive);
            text += ':';
            text += separator;
        }
        for (size_t i = parts.size(); i-- > 0;) {
            text += parts[i];
            if (i > 0)
                text += separator;
        }
        // The drive prefix already ends in a separator, so one is added only after a folder name:
        // "C:\x.txt", not "C:\\x.txt".
        if (name && !parts.empty())
            text += separator;
    }
    if (name)
        text += name;
    path = CString(std::move(text));
    return path.GetLength() + 1;
}

int CComputerDoc::BuildNodePath(int node, char* buffer, const char* name, int stop, BOOL noDrive, BOOL slash) const
{
    CString path;
    // Built at full length first, so that a path too long is detected as a whole instead of being
    // cut.
    GetNodePath(node, path, name, stop, noDrive, slash);
    return ToPathBuffer(path.str(), buffer);
}

int CComputerDoc::BuildFilePath(int node, char* buffer, int record, int stop, BOOL noDrive, BOOL slash) const
{
    return BuildNodePath(node, buffer, record != -1 ? FileName(record) : nullptr, stop, noDrive, slash);
}

// For C:\a\b\c the result is "C:\...\b\c" without a name and "C:\...\c\x.txt" with x.txt. It is
// meant for reading: once folders are elided, it cannot be looked up.
int CComputerDoc::GetShortPath(int node, CString& path, const char* name) const
{
    if (node != -1 && (m_pFolders[node].flags & FN_ROOT)) {
        path = FolderName(node);
        return path.GetLength() + 1;
    }
    // One folder name above a file name, two above none; "..." for the rest.
    const size_t keep = name ? 1 : 2;
    std::vector<const char*> parts;  // nearest first
    int current = node;
    bool elided = false;
    // Goes on after enough names are kept, because the drive letter is found only at the top.
    while (current != -1 && !(m_pFolders[current].flags & FN_DRIVE)) {
        if (parts.size() < keep)
            parts.push_back(FolderName(current));
        else
            elided = true;
        current = m_pFolders[current].parent;
    }
    std::string text;
    if (current != -1) {
        text += static_cast<char>('A' + m_pFolders[current].drive);
        text += ":\\";
    }
    if (elided)
        text += parts.empty() ? "..." : "...\\";
    for (size_t i = parts.size(); i-- > 0;) {
        text += parts[i];
        if (i > 0 || name)
            text += '\\';
    }
    if (name)
        text += name;
    path = CString(std::move(text));
    return path.GetLength() + 1;
}

int CComputerDoc::BuildShortPath(int node, char* buffer, const char* name) const
{
    CString path;
    GetShortPath(node, path, name);
    return ToPathBuffer(path.str(), buffer);
}

int CComputerDoc::GetShortFilePath(int node, CString& path, int record) const
{
    return GetShortPath(node, path, record != -1 ? FileName(record) : nullptr);
}

// To step through all matches, pass -1 first and then each result as after. From then on folder is
// not consulted, so after must still be a linked record. Only known records are searched; nothing
// is listed.
int CComputerDoc::FindFileByMask(const char* mask, int folder, int after) const
{
    for (int r = after == -1 ? m_pFolders[folder].firstFile : m_pFiles[after].next; r != -1; r = m_pFiles[r].next)
        if (MatchWildcard(mask, FileName(r)))
            return r;
    return -1;
}

BOOL CComputerDoc::FileMatchesMask(const char* mask, int record) const
{
    return MatchWildcard(mask, FileName(record)) ? TRUE : FALSE;
}
