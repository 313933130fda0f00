// A global catalogue made by hand, without a disk: "My Computer", drive C:
// and folders under it, all marked as listed so that nothing is read from
// the disk. Installed as g_pComputerDoc for the test's lifetime.
#pragma once

#include "CatalogueFixtures.h"

#include "engine/catalogue/CatalogueState.h"

class CatalogueWorld
{
public:
    CatalogueWorld()
    {
        m_previous = g_pComputerDoc;
        g_pComputerDoc = &doc;
        root = Listed(AddFolder(doc, -1, "My Computer"));
        doc.m_pFolders[root].flags |= FN_ROOT;
        drive = Listed(AddFolder(doc, root, "C drive"));
        doc.m_pFolders[drive].flags |= FN_DRIVE;
        doc.m_pFolders[drive].drive = 2;
    }
    ~CatalogueWorld() { g_pComputerDoc = m_previous; }
    CatalogueWorld(const CatalogueWorld&) = delete;
    CatalogueWorld& operator=(const CatalogueWorld&) = delete;

    int Folder(int parent, const char* name) { return Listed(AddFolder(doc, parent, name)); }

    CComputerDoc doc;
    int root = -1;
    int drive = -1;

private:
    int Listed(int node)
    {
        doc.m_pFolders[node].flags |= FN_LISTED;
        return node;
    }
    CComputerDoc* m_previous;
};
