// A catalogue of a test folder and a "*.ZIP" list of some of its folders,
// for the bar's list view: the folders are made, the files written with a
// little content each, and the folders marked in the list. The catalogue is
// the program's (g_pComputerDoc) while it lives; the caller keeps the global
// state (GlobalState) around it.
#pragma once

#include "support/TestFolder.h"

#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderNode.h"
#include "engine/catalogue/ListDoc.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

struct ZipListCatalogue
{
    // Fails the test when the folders cannot be made or found.
    void Make(std::initializer_list<const char*> folders, std::initializer_list<const char*> files)
    {
        ASSERT_TRUE(doc.OnNewDocument());
        g_pComputerDoc = &doc;
        for (const char* dir : folders)
            ASSERT_TRUE(CreateDirectoryA((folder / dir).c_str(), nullptr)) << dir;
        for (const char* name : files)
            folder.WriteFile(name, std::string("content of ") + name);
        list.m_bAutoDelete = FALSE;
        list.m_strFilter = "*.ZIP";
        for (const char* dir : folders) {
            int node = -1;
            ASSERT_EQ(doc.FindPathNode((folder / dir).c_str(), node, "*.*", FALSE, nullptr), 0) << dir;
            ASSERT_EQ(list.MarkFolder(node, LN_MARKED), 1) << dir;
        }
    }

    CComputerDoc doc;
    CListDoc list;
    TestFolder folder;
};
