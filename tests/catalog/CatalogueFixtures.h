// Helpers of the catalogue tests: a view that records the hints it receives,
// and records made in a document without a disk.
#pragma once

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderChangeHint.h"
#include "engine/catalogue/ItemAddHint.h"
#include "engine/catalogue/ItemRemoveHint.h"

#include "framework/View.h"

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// One received hint flattened to three numbers, so that tests can compare whole sequences; a and b
// are -1 when the hint brought no object of a known kind.
struct SeenHint
{
    int hint;
    int a;  // folder (9), parent (4) or item (5)
    int b;  // new item (4) or kind (5)

    bool operator==(const SeenHint& o) const { return hint == o.hint && a == o.a && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& out, const SeenHint& h)
{
    return out << "{" << h.hint << ", " << h.a << ", " << h.b << "}";
}

class RecordingView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject* object) override
    {
        SeenHint seen{static_cast<int>(hint), -1, -1};
        // The object's type, not the hint number, decides which fields are read. A null object
        // fails each cast and leaves both at -1.
        if (auto* change = dynamic_cast<CFolderChangeHint*>(object))
            seen = {seen.hint, change->m_nFolder, change->m_nKind};
        else if (auto* add = dynamic_cast<CItemAddHint*>(object))
            seen = {seen.hint, add->m_nParent, add->m_nItem};
        else if (auto* remove = dynamic_cast<CItemRemoveHint*>(object))
            seen = {seen.hint, remove->m_nItem, remove->m_nKind};
        hints.push_back(seen);
    }

    // The hints seen, leaving out "blocks moved" (2) unless asked.
    std::vector<SeenHint> Take(bool withMoves = false)
    {
        std::vector<SeenHint> out;
        for (const SeenHint& h : hints)
            if (withMoves || h.hint != 2)
                out.push_back(h);
        // Everything is cleared, including the moves left out above, so a later call with
        // withMoves cannot bring them back.
        hints.clear();
        return out;
    }

    std::vector<SeenHint> hints;
};

// Fills the global g_findData, from which the helpers below have their records made. The name must
// fit cFileName with its terminator.
inline void SetFindData(const char* name, DWORD attributes = 0, DWORD size = 0, FILETIME written = {})
{
    // Clears what the previous record left, so fields not set here, such as the high half of the
    // size, are zero.
    std::memset(&g_findData, 0, sizeof g_findData);
    std::strcpy(g_findData.cFileName, name);
    g_findData.dwFileAttributes = attributes;
    g_findData.nFileSizeLow = size;
    g_findData.ftLastWriteTime = written;
}

inline int AddFolder(CComputerDoc& doc, int parent, const char* name)
{
    SetFindData(name, FILE_ATTRIBUTE_DIRECTORY);
    // A parent of -1 passes -1 for the sibling too, as there is no folder to ask for its last
    // child; otherwise the new folder goes after the last one.
    return doc.NewFolderNode(parent, parent == -1 ? -1 : doc.LastChild(parent));
}

inline int AddFile(CComputerDoc& doc, int folder, const char* name, DWORD size = 0, FILETIME written = {})
{
    SetFindData(name, FILE_ATTRIBUTE_ARCHIVE, size, written);
    // Naming the current last file as the predecessor keeps records in the order of the calls.
    return doc.NewFileRecord(folder, doc.LastFile(folder));
}

// The records of a folder in list order, checking the links both ways.
inline std::vector<int> FilesOf(const CComputerDoc& doc, int folder, bool* linksOk = nullptr)
{
    std::vector<int> out;
    bool ok = true;
    int prev = -1;
    for (int r = doc.m_pFolders[folder].firstFile; r != -1; r = doc.m_pFiles[r].next) {
        // The first record must have prev -1 and each later one the record just visited: for 3
        // then 5, record 5 must point back to 3. One mismatch keeps ok false, but the walk still
        // collects the rest.
        ok = ok && doc.m_pFiles[r].prev == prev && doc.m_pFiles[r].folder == folder;
        out.push_back(r);
        prev = r;
    }
    // An empty folder reports true, since no link was found wrong.
    if (linksOk)
        *linksOk = ok;
    return out;
}
