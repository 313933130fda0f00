// The pokes of a shell request: the target and the source described on the
// drag manager as a drop would describe them, from paths in the test's own
// folder located by a real catalogue.
#include "app/DdeLink.h"
#include "app/VexloApp.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/Dragger.h"
#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

// The one application object of this test program.
CVexloApp theApp;

namespace
{
// Every test starts with a real catalogue that has located the test's own folder, with m_node as
// that folder's node, and with no target, no source and an empty DdeLastPath. Those three are
// globals that outlast a test, so they are reset both before and after it.
class DdePokeTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        GlobalStateTest::SetUp();
        // The catalogue is a member of the fixture, so the document must not delete itself when it
        // is closed.
        m_catalogue.m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_catalogue.OnNewDocument());
        g_pComputerDoc = &m_catalogue;
        m_folder.WriteFile("a.zip", "PK");
        m_folder.WriteFile("notes.txt", "text");
        m_folder.WriteFile("tool.exe", "MZ");
        m_folder.WriteFile("b[1].zip", "PK");
        ASSERT_TRUE(CreateDirectoryA((m_folder / "sub").c_str(), nullptr));
        // 0 means the path was found. The tests compare source and target folders with m_node, so
        // without a node there is nothing to go on with.
        ASSERT_EQ(m_catalogue.FindPathNode(m_folder.Path().c_str(), m_node, "*.*", FALSE, nullptr), 0);
        CDdeLink::ClearTarget();
        g_Dragger.DragSourceType = kDragSourceNone;
        DdeLastPath[0] = 0;
    }

    void TearDown() override
    {
        CDdeLink::ClearTarget();
        g_Dragger.DragSourceType = kDragSourceNone;
        g_Dragger.m_szSourcePath[0] = 0;
        g_Dragger.m_szSourceName[0] = 0;
        DdeLastPath[0] = 0;
        GlobalStateTest::TearDown();
    }

    // A cleared target has empty strings and -1 for folder and file, so an index of 0 would fail
    // here.
    void ExpectCleared()
    {
        EXPECT_EQ(g_Dragger.DropTargetType, kDropTargetNone);
        EXPECT_STREQ(g_Dragger.m_szTargetPath, "");
        EXPECT_STREQ(g_Dragger.m_szTargetFile, "");
        EXPECT_EQ(g_Dragger.m_nTargetFolder, -1);
        EXPECT_EQ(g_Dragger.m_nTargetFile, -1);
        EXPECT_EQ(g_Dragger.m_nTargetDrive, kNoDrive);
    }

    TestFolder m_folder;
    CComputerDoc m_catalogue;
    int m_node = -1;
};

TEST_F(DdePokeTest, TargetsByKind)
{
    struct Case
    {
        const char* name;
        int type;
        bool file;
    };
    // Only the zip fills m_szTargetFile. The program is a target of its own type but leaves the
    // file name empty and the file index at -1.
    const Case kCases[] = {
        {"a.zip", kDropTargetZip, true},
        {"tool.exe", 6, false},
        {"sub", kDropTargetFolder, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CDdeLink::ClearTarget();
        CDdeLink::SetTarget((m_folder / c.name).c_str());
        EXPECT_EQ(g_Dragger.DropTargetType, c.type);
        // A folder is its own target path; for the zip and the program it is the folder that holds
        // them.
        const std::string folder = c.type == kDropTargetFolder ? m_folder / c.name : m_folder.Path();
        EXPECT_STREQ(g_Dragger.m_szTargetPath, folder.c_str());
        EXPECT_STREQ(g_Dragger.m_szTargetFile, c.file ? (m_folder / c.name).c_str() : "");
        EXPECT_EQ(g_Dragger.m_nTargetDrive, m_catalogue.GetNodeDrive(m_node));
        EXPECT_EQ(g_Dragger.m_nTargetFile != -1, c.file);
        EXPECT_EQ(g_Dragger.m_pTargetWnd, nullptr);
    }
}

TEST_F(DdePokeTest, TargetsThatClearIt)
{
    // In turn: a file that exists but is no target, a file missing from a known folder, and a path
    // whose folder is missing too. Each round first sets a.zip, so that the clearing shows.
    const char* kCleared[] = {"notes.txt", "missing.zip", "missing\\deeper"};
    for (const char* name : kCleared) {
        SCOPED_TRACE(name);
        CDdeLink::SetTarget((m_folder / "a.zip").c_str());
        ASSERT_EQ(g_Dragger.DropTargetType, kDropTargetZip);
        CDdeLink::SetTarget((m_folder / name).c_str());
        ExpectCleared();
    }
    // Archive members cannot be dropped into another zip.
    g_Dragger.DragSourceType = kDragSourceMembers;
    // The same a.zip was accepted in the loop above; only the source type differs.
    CDdeLink::SetTarget((m_folder / "a.zip").c_str());
    ExpectCleared();
}

TEST_F(DdePokeTest, SourceAndTheFolderThatHoldsIt)
{
    CDdeLink::SetSource((m_folder / "b[1].zip").c_str());
    EXPECT_STREQ(g_Dragger.m_szSourcePath, (m_folder / "b[1].zip").c_str());
    // The path keeps the real file name, while the source name loses the bracketed number:
    // "b[1].zip" becomes "b.zip".
    EXPECT_STREQ(g_Dragger.m_szSourceName, "b.zip");
    EXPECT_EQ(g_Dragger.DragSourceType, kDragSourceZip);
    EXPECT_EQ(g_Dragger.m_nSourceFolder, m_node);
    EXPECT_EQ(g_Dragger.m_pSourceView, nullptr);
    EXPECT_STREQ(DdeLastPath, (m_folder / "b[1].zip").c_str());

    // "[UZTARGET]" "~undefined": the source's folder.
    CDdeLink::SetTarget((m_folder / "a.zip").c_str());
    CDdeLink::SetTargetToSourceFolder();
    EXPECT_EQ(g_Dragger.DropTargetType, kDropTargetFolder);
    EXPECT_STREQ(g_Dragger.m_szTargetPath, m_folder.Path().c_str());
    EXPECT_STREQ(g_Dragger.m_szTargetFile, "");
    EXPECT_EQ(g_Dragger.m_nTargetFolder, m_node);
    EXPECT_EQ(g_Dragger.m_nTargetFile, -1);

    // A folder as the source; a source the catalogue cannot find.
    CDdeLink::SetSource((m_folder / "sub").c_str());
    EXPECT_EQ(g_Dragger.DragSourceType, kDragSourceFolder);
    // The target still holds the folder set further up, so the last check shows that an unknown
    // source folder clears it.
    CDdeLink::SetSource((m_folder / "missing\\x.zip").c_str());
    EXPECT_EQ(g_Dragger.m_nSourceFolder, -1);
    EXPECT_EQ(g_Dragger.m_nSourceDrive, kNoDrive);
    CDdeLink::SetTargetToSourceFolder();
    ExpectCleared();
}
} // namespace
