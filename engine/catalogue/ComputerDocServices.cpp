// Catalogue services for the engine and the dialogs: volume identity, a
// file's one-line description, the scanner-program search, and the Keenpack
// source tree of an archive with the adding of folders to a zip job.
//
// A Keenpack source tree is a CComputerDoc of its own (embedded in each
// CZipDoc): "Desktop" (FN_ROOT | FN_DESKTOP) with one child "My Computer",
// the drives below it and the source folders along their paths. Each node's
// firstFile holds the global catalogue's node of the same path, or -1.
#include "engine/catalogue/ComputerDoc.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/DosTime.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Volumes.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace
{
const char kFilesCapacity[] = "Keenpack capacity reached -\n\n No more files may be added to Zip !";

// A folder of the job whose listing failed (its permissions, or gone since)
// is left out like a file that cannot be opened, and the run says so; the
// others are still added. False for a listing that did not run.
bool LeftOutUnlisted(CZipDoc& doc)
{
    if (!g_bListFailed)
        return false;
    doc.m_bAccessDenied = TRUE;
    return true;
}

// Presents a made-up folder name as find data, because NewFolderNode is given no name and takes it
// from g_findData. Clearing the structure first keeps times and sizes of an earlier listing out of
// the new node. It has to be called right before NewFolderNode, as a listing in between would
// overwrite the name.
void NameFindData(const char* name)
{
    std::memset(&g_findData, 0, sizeof g_findData);
    lstrcpynA(g_findData.cFileName, name, sizeof g_findData.cFileName);
    g_findData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
}

// The text up to and including the count-th backslash; the whole text and
// a backslash when it has fewer.
std::string UpToBackslash(const char* path, int count)
{
    // With count 4, "\\server\share\dir" gives "\\server\share\". "\\server\share" holds only
    // three backslashes, so it is copied whole and gets the fourth appended.
    std::string text;
    for (const char* p = path; *p; ++p) {
        text += *p;
        if (*p == '\\' && --count == 0)
            return text;
    }
    return text + '\\';
}
}

// For "C:\Src" drive becomes 2 and root "C:\". Label and serial are read only on request;
// otherwise they stay at their defaults and informationRead stays 0. FALSE means that the volume
// could not be read, but drive and root are set even then.
BOOL CComputerDoc::GetVolumeId(const char* path, VolumeId& id, BOOL readInformation)
{
    id = VolumeId{};
    if (path[0] == '\\' && path[1] == '\\') {
        // "\\server\share\": the share is the volume.
        id.drive = -1;
        id.root = UpToBackslash(path, 4);
    } else {
        id.drive = FoldNameChar(path[0]) - 'a';
        id.root = UpToBackslash(path, 1);
    }
    if (!readInformation)
        return TRUE;
    if (!CVolumes::Current().VolumeInformation(id.root.c_str(), id.label, id.serial))
        return FALSE;
    id.informationRead = 1;
    return TRUE;
}

// Comparing by information ignores the drive letter, so one disk seen under two letters counts as
// the same. Both ids must then come from GetVolumeId with readInformation set, since two unread
// ids hold equal defaults.
BOOL CComputerDoc::IsSameVolume(const VolumeId& a, const VolumeId& b, BOOL compareInformation)
{
    if (compareInformation)
        return a.serial == b.serial && a.label == b.label;
    return a.drive == b.drive && a.root == b.root;
}

// Returns 0 on success and 1, with the text emptied, when nothing is found. The name is the one
// the directory holds, not the spelling in path, and the whole line is case-folded at the end.
int CComputerDoc::DescribeFile(CString& text, const char* path)
{
    WIN32_FIND_DATAA find;
    HANDLE handle = FindFirstFileA(path, &find);
    if (handle == INVALID_HANDLE_VALUE) {
        text.Empty();
        return 1;
    }
    FindClose(handle);
    char size[32];
    std::snprintf(size, sizeof size, "%lu", static_cast<unsigned long>(find.nFileSizeLow));
    InsertThousandsSeparators(size, sizeof size);
    char date[12];
    FormatDosDate(date, FileTimeToLocalDos(find.ftLastWriteTime).date);
    std::string line = std::string(find.cFileName) + "    " + size + "    " + date;
    for (char& c : line)
        c = FoldNameChar(c);
    text = CString(std::move(line));
    return 0;
}

// Tests by really opening the file for reading, so a refusal by permissions or by another
// program's lock shows up as well as a missing file.
BOOL CanOpenFile(const char* path)
{
    int descriptor = CCompressorIo::OpenWithRetry(path, _O_RDONLY | _O_BINARY);
    if (descriptor < 0)
        return FALSE;
    _close(descriptor);
    return TRUE;
}

// Finds one hit per call: skip is the number of matches to pass over, and being a reference it
// counts on across folders. With skip 1 the first match lowers it to 0 and the second is returned.
// A file that matches two table rows counts twice.
BOOL CComputerDoc::FindScannerProgram(int folder, ScannerHit& hit, int& skip, BOOL subfolders,
                                      std::span<const ScannerTableRow> table)
{
    auto search = [&](int node) {
        for (int r = m_pFolders[node].firstFile; r != -1; r = m_pFiles[r].next)
            for (const ScannerTableRow& row : table) {
                if (!MatchWildcard(row.program, FileName(r)))
                    continue;
                if (skip-- > 0)
                    continue;
                char path[MAX_PATH];
                BuildFilePath(node, path, r, -1, FALSE, FALSE);
                hit.minimize = row.minimize;
                hit.path = path;
                hit.parameters = row.parameters;
                return true;
            }
        return false;
    };
    if (search(folder))
        return TRUE;
    if (!subfolders)
        return FALSE;
    // A nonzero result ends the search with TRUE while hit is still as the caller passed it; the
    // same holds for the listing of children below.
    if (PumpAndListFolder(folder))
        return TRUE;
    // Level by level: the children of a folder, then their children.
    std::function<int(int)> descend = [&](int node) {
        // This pass lists and searches the direct children before the second pass goes deeper. The
        // second pass depends on it, because a child's own children are known only once that child
        // is listed.
        for (int child = m_pFolders[node].firstChild; child != -1; child = m_pFolders[child].next) {
            if (PumpAndListFolder(child) || search(child))
                return 1;
        }
        for (int child = m_pFolders[node].firstChild; child != -1; child = m_pFolders[child].next)
            if (descend(child))
                return 1;
        return 0;
    };
    return descend(folder) ? TRUE : FALSE;
}

// Can be called repeatedly, since it makes only what is absent. The second step reads m_nRoot, so
// it relies on NewFolderNode having set it for the node without a parent.
int CComputerDoc::BuildKeenpackRoots()
{
    if (m_nRoot == -1) {
        NameFindData("Desktop");
        int root = NewFolderNode(-1, -1);
        if (root < 0)
            return 0;
        m_pFolders[root].flags |= FN_ROOT | FN_DESKTOP;
    }
    if (m_pFolders[m_nRoot].firstChild == -1) {
        NameFindData("My Computer");
        if (NewFolderNode(m_nRoot, -1) < 0)
            return 0;
    }
    return 1;
}

// Walks path segment by segment, moving node down. Returns 0 when the whole path was found or
// made, 2 when there is no start node or a segment is absent and create is off, 3 when a segment
// is too long or a node cannot be made. After 2 for an absent segment, node is the deepest folder
// that was found; after a failed creation it is -1. Nodes made before a failure stay in the tree.
int CComputerDoc::MirrorPath(const char* path, int& node, BOOL startAtNode, BOOL create)
{
    if (!startAtNode)
        node = m_nRoot;
    if (node == -1)
        return 2;
    const char* p = path;
    // Drops the leading backslashes of a share path, so "\\server\share" starts with the segment
    // "server".
    while (IsNonAlnum(static_cast<unsigned char>(*p)))
        ++p;
    CComputerDoc* catalogue = g_pComputerDoc;
    std::string segment;
    while (*p) {
        const char* end = std::strchr(p, '\\');
        if (end == nullptr)
            end = p + std::strlen(p);
        segment.assign(p, end);
        p = *end ? end + 1 : end;
        if (segment.empty())
            continue;
        // NameFindData would cut a longer name to fit cFileName, and the node would carry a wrong
        // name.
        if (segment.size() >= MAX_PATH)
            return 3;
        const bool drive = segment.size() >= 2 && segment[1] == ':' && IsAsciiLetter(static_cast<unsigned char>(segment[0]));
        const int driveNumber = drive ? FoldNameChar(segment[0]) - 'a' : 0;
        // Drives are matched by number and other folders by name, so "c:" and "C:" both lead to
        // drive 2.
        int child = drive ? FindDriveChild(driveNumber, node) : FindChildOrList(segment.c_str(), node, FALSE);
        if (child != -1) {
            node = child;
            continue;
        }
        if (!create)
            return 2;
        NameFindData(segment.c_str());
        int made = NewFolderNode(node, LastChild(node));
        if (made < 0) {
            node = -1;
            return 3;
        }
        // Stays -1 when the global catalogue has no such drive or folder. The node must already
        // hang in the tree here, because BuildNodePath derives the path to look up from its
        // parents.
        int link = -1;
        if (drive) {
            m_pFolders[made].flags |= FN_DRIVE;
            m_pFolders[made].drive = static_cast<uint8_t>(driveNumber);
            if (catalogue != nullptr && catalogue->m_nRoot != -1)
                link = catalogue->FindDriveChild(driveNumber, catalogue->m_nRoot);
        } else if (catalogue != nullptr) {
            char madePath[MAX_PATH];
            int found = -1;
            if (BuildNodePath(made, madePath, nullptr, -1, FALSE, FALSE) > 0 &&
                catalogue->FindPathNode(madePath, found, "*.*", FALSE, nullptr) == 0)
                link = found;
        }
        m_pFolders[made].firstFile = link;
        node = made;
    }
    return 0;
}

// Returns 0 on success and 1 on failure. The order matters: room for the source tree is checked
// first, then the folder is listed, then its files are added, and the source record comes after
// them. The tree is kept only when optionWord is 0 and Keenpack is not switched off.
int CComputerDoc::AddFolderToZip(int folder, BOOL subfolders, int baseFolder, const char* mask, uint16_t optionWord)
{
    CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
    if (doc == nullptr)
        return 1;
    CComputerDoc& tree = doc->m_sourceTree;
    if (!tree.BuildKeenpackRoots())
        return 1;
    const bool keenpack = optionWord == 0 && !g_ZipObject.m_keenpackOff;
    const int computer = tree.m_pFolders[tree.m_nRoot].firstChild;
    char path[MAX_PATH];
    if (BuildNodePath(folder, path, nullptr, -1, FALSE, FALSE) == 0)
        return 1;
    if (keenpack) {
        int node = computer;
        // Looks without creating first, because a folder already in the tree needs no more room.
        if (tree.MirrorPath(path, node, TRUE, FALSE) != 0) {
            node = computer;
            // The capacity test comes before the creating call, so nothing is added to the tree
            // when it fails. A path of 10 characters asks for 22. node was set back to the
            // computer node because the failed look may have moved it.
            if (doc->m_bCapacityWarned || doc->KeenpackDataLength(2 * std::strlen(path) + 2) > kKeenpackCapacity ||
                tree.MirrorPath(path, node, TRUE, TRUE) != 0) {
                doc->WarnCapacity(kFilesCapacity);
                return 1;
            }
        }
    }
    // Returning 0 for a folder left out lets the caller go on with its other folders; no file and
    // no source record is added for it.
    if (!IsFolderListed(folder, 0) && ScanFolder(folder, "*.*", FN_LISTED) == -1)
        return LeftOutUnlisted(*doc) ? 0 : 1;
    if (g_ZipObject.m_includeFolderEntries && folder != baseFolder)
        doc->AddFile(IK_FOLDER, -1, FolderName(folder), folder, baseFolder, optionWord);
    // Records flagged FR_MATCHED are passed over, and a null mask takes all the others.
    for (int r = m_pFolders[folder].firstFile; r != -1; r = m_pFiles[r].next)
        if (!(m_pFiles[r].flags & FR_MATCHED) && (mask == nullptr || MatchWildcard(mask, FileName(r))))
            doc->AddFile(IK_FILE, r, FileName(r), folder, baseFolder, optionWord);
    if (keenpack) {
        KeenpackSourceRecord body{};
        body.optionWord = static_cast<uint16_t>(g_ZipObject.PackOptionWord() | kOptionValid);
        int node = computer;
        // Walks from the computer node again; the nodes made by the check above are found, not
        // doubled.
        if (tree.MirrorPath(path, node, TRUE, TRUE) != 0)
            return 1;
        body.folder = node;
        body.baseFolder = -1;
        if (baseFolder != -1) {
            char basePath[MAX_PATH];
            int base = computer;
            if (BuildNodePath(baseFolder, basePath, nullptr, -1, FALSE, FALSE) == 0 ||
                tree.MirrorPath(basePath, base, TRUE, TRUE) != 0)
                return 1;
            body.baseFolder = base;
        }
        doc->AddSourceRecord(body, mask != nullptr ? mask : "*.*", doc->m_nLastSource, -1);
    }
    if (subfolders && AddSubfoldersToZip(folder, baseFolder, mask))
        return 1;
    return 0;
}

// Goes depth first, adding a child's files before those of its subfolders. A child whose listing
// failed is skipped with all below it, while a listing that did not run returns 1 and ends the
// walk at all levels. The listing has to come before firstFile and firstChild are read.
int CComputerDoc::AddSubfoldersToZip(int folder, int baseFolder, const char* mask)
{
    CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
    for (int child = m_pFolders[folder].firstChild; child != -1; child = m_pFolders[child].next) {
        if (!IsFolderListed(child, 0) && ScanFolder(child, "*.*", FN_LISTED) == -1) {
            if (LeftOutUnlisted(*doc))
                continue;
            return 1;
        }
        if (g_ZipObject.m_includeFolderEntries && child != baseFolder)
            doc->AddFile(IK_FOLDER, -1, FolderName(child), child, baseFolder, 0);
        for (int r = m_pFolders[child].firstFile; r != -1; r = m_pFiles[r].next)
            if (!(m_pFiles[r].flags & FR_MATCHED) && (mask == nullptr || MatchWildcard(mask, FileName(r))))
                doc->AddFile(IK_FILE, r, FileName(r), child, baseFolder, 0);
        if (AddSubfoldersToZip(child, baseFolder, mask))
            return 1;
    }
    return 0;
}

// Applies the rule to node and, on request, to its descendants already in the catalogue; it lists
// nothing from disk. The stack holds heads of sibling chains, and a pushed -1 from a folder
// without children simply ends the inner loop at once.
void CComputerDoc::ApplyDeleteRuleToTree(int node, BOOL subfolders, const char* mask)
{
    CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
    if (doc == nullptr || node < 0 || node >= m_nFolderCapacity)
        return;
    doc->ApplyDeleteRule(node, mask);
    if (!subfolders)
        return;
    std::vector<int> stack{m_pFolders[node].firstChild};
    while (!stack.empty()) {
        int child = stack.back();
        stack.pop_back();
        for (; child != -1; child = m_pFolders[child].next) {
            doc->ApplyDeleteRule(child, mask);
            stack.push_back(m_pFolders[child].firstChild);
        }
    }
}
