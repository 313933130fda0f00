/*
 * Extracts the selected members of the current document into a fresh temporary folder and lists
 * the paths a drag should carry. ExtractForDrag makes the folder, collects the members' names,
 * borrows the extraction settings in g_ZipObject for the run and puts them back. DragOutPaths then
 * works the paths out from the names; the folder is not read back from the disk.
 */
#include "operations/DragOutExtraction.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "operations/RestorePaths.h"
#include "operations/TemporaryCopies.h"
#include "operations/UnZipRunner.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Enough tries to pass leftovers of earlier runs; each name is tried once.
constexpr int kFolderTries = 10000;

std::string Folded(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::string MakeDragFolder(const std::string& parent)
{
    // The counter starts from the clock so that processes seldom meet.
    const unsigned start = GetTickCount() ^ (GetCurrentProcessId() << 16);
    // CreateDirectoryA both tests and claims a name. Only a name already taken is worth another
    // number; other errors end the search.
    for (int i = 0; i < kFolderTries; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "qmxdrag%08x", start + static_cast<unsigned>(i));
        std::string folder = parent;
        if (!folder.empty() && folder.back() != '\\')
            folder += '\\';
        folder += name;
        if (folder.size() >= MAX_PATH - 14)
            return {};
        if (CreateDirectoryA(folder.c_str(), nullptr))
            return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

std::vector<std::string> DragOutPaths(const std::string& folder, const std::vector<std::string>& names)
{
    struct Entry
    {
        std::string relative; // backslashes, no trailing one
        bool isFolder;
    };
    std::vector<Entry> entries;
    for (std::string name : names) {
        std::replace(name.begin(), name.end(), '/', '\\');
        const bool isFolder = !name.empty() && name.back() == '\\';
        while (!name.empty() && name.back() == '\\')
            name.pop_back();
        if (name.empty() || name.front() == '\\' || name.find(':') != std::string::npos || HasParentStep(name))
            continue;
        entries.push_back({name, isFolder});
    }
    std::vector<std::string> paths;
    std::vector<std::string> seen;
    for (const Entry& e : entries) {
        // Case is folded for comparing only, so "A.txt" and "a.txt" count as one path while the
        // listed path keeps its stored spelling.
        const std::string key = Folded(e.relative);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        bool inside = false;
        for (const Entry& other : entries) {
            // The added backslash stops a folder entry "docs" from covering "docs2\a.txt". It does
            // cover "docs\a.txt", which is left out because dragging the folder already brings it
            // along.
            const std::string prefix = Folded(other.relative) + "\\";
            if (other.isFolder && key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0)
                inside = true;
        }
        if (inside)
            continue;
        seen.push_back(key);
        paths.push_back(folder + "\\" + WindowsPathFromArchive(e.relative));
    }
    return paths;
}

int ExtractForDrag(std::vector<std::string>& paths, CProgressBaseDlg* dialog)
{
    paths.clear();
    CZipObject& z = g_ZipObject;
    CZipDoc* doc = z.m_pCurrentDocument;
    if (doc == nullptr)
        return UNZIP_NO_FILES;
    char temp[MAX_PATH] = {};
    const DWORD n = GetTempPathA(MAX_PATH, temp);
    // GetTempPathA returns 0 on failure and the size it needs when the buffer is too small, so
    // only a count within the buffer means a path.
    const std::string folder = n > 0 && n < MAX_PATH ? MakeDragFolder(temp) : std::string();
    if (folder.empty())
        return UNZIP_TARGET_FOLDER;
    // Remembered before anything is extracted, so a run that fails partway still has its folder on
    // record.
    TemporaryCopies::Remember(folder);

    std::vector<std::string> names;
    for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next)
        if (doc->m_pMembers[m].mark == MM_SELECTED)
            names.push_back(doc->MemberName(m));

    // Into the new folder, with the members' folders, whatever the
    // settings say; the settings are the user's again afterwards.
    const CString extractFolder = z.m_extractFolder;
    const BOOL rebuildTree = z.m_rebuildTree;
    const int unzipOperation = z.m_unzipOperation;
    z.m_extractFolder = folder.c_str();
    z.m_rebuildTree = TRUE;
    z.m_unzipOperation = 0;
    CUnZipRunner runner;
    const int result = runner.ExtractSelected(dialog);
    // Restored before the result is looked at, so a failed extraction puts the settings back too.
    z.m_extractFolder = extractFolder;
    z.m_rebuildTree = rebuildTree;
    z.m_unzipOperation = unzipOperation;
    if (result != 0)
        return result;
    paths = DragOutPaths(folder, names);
    return 0;
}
