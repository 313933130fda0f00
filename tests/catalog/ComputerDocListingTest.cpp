/*
 * Runs the catalogue against a real folder tree: listing it, turning paths into nodes and back,
 * creating folders and rescanning after changes on disk. Each test gets a new document with its
 * roots built, a small tree in a test folder and a view that records hints. Lookups list the
 * folders they pass, and the tests then follow chains of array indexes that end in -1. Taking the
 * hints also empties the record, so a test that checks one step takes them just before it. The
 * flags g_bListing and g_nOperation are global, and a test that sets one must set it back.
 */
#include "CatalogueFixtures.h"

#include "engine/catalogue/DriveList.h"
#include "engine/job/Operation.h"
#include "support/GlobalState.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A catalogue with its roots, and a tree of the test's own on drive C:
//   TREE\A\B\C\deep.txt, TREE\A\a.zip, TREE\A\.profile, TREE\top.txt, TREE\E (empty)
class CatalogueListing : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        tree = folder / "TREE";
        // CreateDirectoryA makes one level at a time, so parents stand before their children.
        for (const char* dir : {"TREE", "TREE\\A", "TREE\\A\\B", "TREE\\A\\B\\C", "TREE\\E"})
            ASSERT_TRUE(CreateDirectoryA((folder / dir).c_str(), nullptr));
        folder.WriteFile("TREE\\A\\B\\C\\deep.txt", "deep");
        folder.WriteFile("TREE\\A\\a.zip", "PK");
        folder.WriteFile("TREE\\A\\.profile", "x");
        folder.WriteFile("TREE\\top.txt", "top");
        // Attached last, so the hints sent while the roots are built are not recorded.
        doc.AttachView(&view);
    }

    // The view is declared after doc and is destroyed first, so it must be detached or doc would
    // keep a pointer to a dead view.
    void TearDown() override { doc.DetachView(&view); }

    // The lookup may not create anything. On failure the test is marked as failed, but the helper
    // still returns the node it has, which can be -1 or a folder higher up.
    int Node(const std::string& path)
    {
        int node = -1;
        EXPECT_EQ(doc.FindPathNode(path.c_str(), node, "*.*", FALSE, nullptr), 0) << path;
        return node;
    }

    std::vector<std::string> Names(int node)
    {
        std::vector<std::string> names;
        for (int c = doc.m_pFolders[node].firstChild; c != -1; c = doc.m_pFolders[c].next)
            names.push_back(std::string(doc.FolderName(c)) + "\\");
        for (int r = doc.m_pFolders[node].firstFile; r != -1; r = doc.m_pFiles[r].next)
            names.push_back(doc.FileName(r));
        // The chain follows the order in which the disk gave the entries, so the names are sorted
        // to compare them. The backslash added above tells folders from files.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string Path(int node, const char* name = nullptr, BOOL slash = FALSE)
    {
        char buffer[MAX_PATH];
        EXPECT_GT(doc.BuildNodePath(node, buffer, name, -1, FALSE, slash), 0);
        return buffer;
    }

    CComputerDoc doc;
    RecordingView view;
    TestFolder folder;
    std::string tree;
};

TEST_F(CatalogueListing, RootsDrivesAndFavourites)
{
    const int root = doc.m_nRoot;
    EXPECT_EQ(root, 0);
    EXPECT_STREQ(doc.FolderName(root), "My Computer");
    EXPECT_EQ(doc.m_pFolders[root].flags & (FN_ROOT | FN_LISTED), FN_ROOT | FN_LISTED);
    const int c = doc.FindDriveChild(2, root);
    // Must stop the test here, as -1 would index outside the folder array below.
    ASSERT_NE(c, -1);
    EXPECT_STREQ(doc.FolderName(c), "C drive");
    EXPECT_TRUE(doc.m_pFolders[c].flags & FN_LISTED);  // fixed drives are listed at once
    EXPECT_EQ(Path(c), "C:\\");
    EXPECT_EQ(GetDriveIconOffset(2), 580);
    // Z is drive 25, so 26 is the first number past the letters and gets 0xFFFF.
    EXPECT_EQ(GetDriveIconOffset(25 + 1), 0xFFFF);

    // The chain is walked to its end because the favourites folder comes after the drives.
    int last = -1;
    for (int n = doc.m_pFolders[root].firstChild; n != -1; n = doc.m_pFolders[n].next)
        last = n;
    EXPECT_STREQ(doc.FolderName(last), "Vaz Evedudavi");
    EXPECT_TRUE(doc.m_pFolders[last].flags & FN_FAVORITES);
    EXPECT_EQ(Path(last), "My Computer\\Vaz Evedudavi");
    EXPECT_EQ(Path(root), "My Computer");
    int node = -1;
    EXPECT_EQ(doc.FindPathNode("My Computer\\Vaz Evedudavi", node, "*.*", FALSE, nullptr), 0);
    EXPECT_EQ(node, last);
    EXPECT_EQ(doc.BuildRoots(), 1);  // once built, the roots stay
}

TEST_F(CatalogueListing, ListsATreeFromDisk)
{
    const int top = Node(tree);
    EXPECT_TRUE(doc.m_pFolders[top].flags & FN_LISTED);
    EXPECT_EQ(Names(top), (std::vector<std::string>{"A\\", "E\\", "top.txt"}));
    const int a = Node(tree + "\\A");
    EXPECT_EQ(Names(a), (std::vector<std::string>{"B\\", "a.zip"}));  // no .profile, no . or ..
    EXPECT_TRUE(doc.m_pFolders[a].flags & FN_HAS_SUBFOLDERS);
    // The head of the file chain is a.zip, as .profile was not taken in.
    const int zip = doc.m_pFolders[a].firstFile;
    EXPECT_EQ(doc.m_pFiles[zip].kind, 7);
    EXPECT_EQ(doc.m_pFiles[zip].size, 2u);
    EXPECT_NE(doc.m_pFiles[zip].dosDate, 0);
    // The offset counts from the start of the name to the letter after the dot: in a.zip the z is
    // at 2.
    EXPECT_EQ(doc.m_pFiles[zip].extOffset, 2);

    // The listing of A told the view of each new item, then of the folder.
    const int b = doc.m_pFolders[a].firstChild;
    std::vector<SeenHint> hints = view.Take();
    ASSERT_GE(hints.size(), 3u);
    // The hint for A itself closes the listing. Those for its items are searched for at any place,
    // since the disk order is not fixed.
    EXPECT_EQ(hints.back(), (SeenHint{9, a, 4}));
    EXPECT_NE(std::find(hints.begin(), hints.end(), SeenHint{4, a, b}), hints.end());
    EXPECT_NE(std::find(hints.begin(), hints.end(), SeenHint{4, a, zip}), hints.end());
}

TEST_F(CatalogueListing, PathsOfNodes)
{
    const int c = Node(tree + "\\A\\B\\C");
    // Two steps up from C: first B, then A.
    const int a = doc.m_pFolders[doc.m_pFolders[c].parent].parent;
    const std::string base = Path(a);
    EXPECT_EQ(base, tree + "\\A");
    EXPECT_EQ(Path(c), tree + "\\A\\B\\C");
    EXPECT_EQ(Path(c, "F.TXT"), tree + "\\A\\B\\C\\F.TXT");
    std::string slashed = tree + "/A/B/C";
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    EXPECT_EQ(Path(c, nullptr, TRUE), slashed);

    char buffer[MAX_PATH];
    // The path starts below the given base node, here A. The result counts the closing NUL: B\C
    // has 3 characters and gives 4.
    EXPECT_EQ(doc.BuildNodePath(c, buffer, nullptr, a, FALSE, FALSE), 4);
    EXPECT_STREQ(buffer, "B\\C");
    const int drive = doc.FindDriveChild(2, doc.m_nRoot);
    // TRUE leaves out the drive, so the expected text drops the first 3 characters, C:\.
    doc.BuildNodePath(c, buffer, nullptr, -1, TRUE, FALSE);
    EXPECT_EQ(std::string(buffer), tree.substr(3) + "\\A\\B\\C");
    // A drive path already ends in a backslash, so no second one is put before the name.
    doc.BuildNodePath(drive, buffer, "X", -1, FALSE, FALSE);
    EXPECT_STREQ(buffer, "C:\\X");

    // The short form keeps the drive and the last two parts, and a file name counts as one of
    // them: C gives B\C, but with F it gives C\F. Paths with nothing to leave out stay whole.
    struct { int node; const char* name; const char* shortPath; } cases[] = {
        {c, nullptr, "C:\\...\\B\\C"}, {c, "F", "C:\\...\\C\\F"}, {drive, nullptr, "C:\\"},
        {drive, "F", "C:\\F"},         {doc.m_nRoot, nullptr, "My Computer"},
    };
    for (const auto& s : cases) {
        EXPECT_GT(doc.BuildShortPath(s.node, buffer, s.name), 0);
        EXPECT_STREQ(buffer, s.shortPath);
    }
}

TEST_F(CatalogueListing, LooksUpPaths)
{
    int node = -1;
    int record = 99;
    // A path that ends in a file gives 2, as its last part is no folder. The node is then the
    // file's folder and the record is the file.
    EXPECT_EQ(doc.FindPathNode((tree + "\\A\\a.zip").c_str(), node, "*.*", FALSE, &record), 2);
    EXPECT_EQ(Path(node), tree + "\\A");
    ASSERT_NE(record, -1);
    EXPECT_STREQ(doc.FileName(record), "a.zip");

    // The node stops at the deepest folder that exists. The record still holds a.zip from the call
    // above, so -1 shows that it was reset.
    EXPECT_EQ(doc.FindPathNode((tree + "\\MISSING\\X").c_str(), node, "*.*", FALSE, &record), 2);
    EXPECT_EQ(Path(node), tree);
    EXPECT_EQ(record, -1);
    // Neither case nor a closing backslash matters, and the path built back has the case found on
    // disk.
    EXPECT_EQ(doc.FindPathNode((tree + "\\a\\b\\c\\").c_str(), node, "*.*", FALSE, nullptr), 0);
    EXPECT_EQ(Path(node), tree + "\\A\\B\\C");

    char absent[] = "Q:\\DATA";
    // Bit 0 of GetLogicalDrives is A. The loop does not stop at the first free letter, so the
    // lowest free one from D upwards remains; Q stays if there is none.
    for (char letter = 'Z'; letter >= 'D'; --letter)
        if (!(GetLogicalDrives() & (1u << (letter - 'A'))))
            absent[0] = letter;
    // Paths without a drive are refused, never resolved under the root.
    for (const char* path : {static_cast<const char*>(absent), "TREE\\A", "\\\\server\\share\\x", "", "My Computers"})
        EXPECT_EQ(doc.FindPathNode(path, node, "*.*", TRUE, nullptr), 1) << path;
    int count = -1;
    EXPECT_EQ(doc.WalkPath("relative\\path", node, count), 1);
    // Nothing may have been made in the current directory by the calls above, though the lookups
    // had leave to create folders.
    EXPECT_EQ(GetFileAttributesA("relative"), INVALID_FILE_ATTRIBUTES);

    // A single name of 300 characters goes beyond MAX_PATH and must end as not found, not overrun
    // a path buffer.
    std::string tooLong = tree + "\\" + std::string(300, 'x');
    EXPECT_EQ(doc.FindPathNode(tooLong.c_str(), node, "*.*", FALSE, nullptr), 2);
}

TEST_F(CatalogueListing, WalksOneLevelAtATime)
{
    int node = -1;
    int count = 2;  // the drive and one folder
    EXPECT_EQ(doc.WalkPath((tree + "\\A\\B").c_str(), node, count), 0);
    EXPECT_EQ(count, 2);
    // A negative count sets no limit: the walk goes down to B, lists it too and leaves the count
    // as it was.
    count = -1;
    EXPECT_EQ(doc.WalkPath((tree + "\\A\\B").c_str(), node, count), 0);
    EXPECT_EQ(count, -1);
    EXPECT_EQ(Path(node), tree + "\\A\\B");
    EXPECT_TRUE(doc.m_pFolders[node].flags & FN_LISTED);
    EXPECT_EQ(doc.WalkPath((tree + "\\A\\NOPE").c_str(), node, count), 2);
}

TEST_F(CatalogueListing, CreatesFolders)
{
    int node = Node(tree);
    RecordingView other;
    // The node goes in as the parent and comes back as the new folder, so the next case has to
    // look up the parent again.
    EXPECT_EQ(doc.CreateSubfolder("NEW", node), 0);
    EXPECT_EQ(Path(node), tree + "\\NEW");
    EXPECT_TRUE(GetFileAttributesA((tree + "\\NEW").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    int parent = Node(tree);
    // A folder that exists already gives 2, a parent that is not on disk gives 1.
    EXPECT_EQ(doc.CreateSubfolder("A", parent), 2);

    EXPECT_EQ(doc.FindPathNode((tree + "\\X1\\X2").c_str(), node, "*.*", TRUE, nullptr), 0);
    EXPECT_EQ(Path(node), tree + "\\X1\\X2");
    EXPECT_NE(GetFileAttributesA((tree + "\\X1\\X2").c_str()), INVALID_FILE_ATTRIBUTES);
    std::vector<SeenHint> hints = view.Take();
    // One hint for each folder made: NEW, X1 and X2. The refused A adds none.
    EXPECT_EQ(std::count(hints.begin(), hints.end(), SeenHint{1, -1, -1}), 3);

    // Nothing is made under the roots, which are no folders on disk.
    int root = doc.m_nRoot;
    EXPECT_EQ(doc.CreateSubfolder("stray", root), 1);
    EXPECT_EQ(doc.FindPathNode("My Computer\\stray", node, "*.*", TRUE, nullptr), 2);
    // This is the name that results if the root's text and the new name are simply joined.
    EXPECT_EQ(GetFileAttributesA("My Computerstray"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(CatalogueListing, RescanFollowsTheDisk)
{
    // The indexes are kept from before the rescan, because the hints name the removed entries by
    // them.
    const int a = Node(tree + "\\A");
    const int b = doc.m_pFolders[a].firstChild;
    const int zip = doc.m_pFolders[a].firstFile;
    // Lists down to C, so the rescan has loaded nodes below B to remove.
    Node(tree + "\\A\\B\\C");
    // RemoveDirectoryA refuses a folder with contents, so the tree is taken down from the bottom.
    ASSERT_TRUE(DeleteFileA((tree + "\\A\\B\\C\\deep.txt").c_str()));
    ASSERT_TRUE(RemoveDirectoryA((tree + "\\A\\B\\C").c_str()));
    ASSERT_TRUE(RemoveDirectoryA((tree + "\\A\\B").c_str()));
    ASSERT_TRUE(MoveFileA((tree + "\\A\\a.zip").c_str(), (tree + "\\A\\renamed.zip").c_str()));
    folder.WriteFile("TREE\\A\\new.txt", "n");
    view.Take();

    std::vector<std::string> closed;
    GlobalState saved;
    // The closer belongs to the class, not to doc, and refers to a local vector, so it may be
    // called only while that vector lives.
    CComputerDoc::SetArchiveCloser([&](const char* path) { closed.push_back(path); });
    doc.RescanFolder(a);
    EXPECT_EQ(Names(a), (std::vector<std::string>{"new.txt", "renamed.zip"}));
    EXPECT_EQ(closed, (std::vector<std::string>{tree + "\\A\\a.zip"}));

    // The rename reaches a view as a new record and the removal of the old one.
    std::vector<SeenHint> hints = view.Take();
    auto seen = [&](SeenHint h) { return std::find(hints.begin(), hints.end(), h) != hints.end(); };
    // Hint 5 carries the removed entry and its kind: 7 for the zip, 4 for a folder.
    EXPECT_TRUE(seen({5, zip, 7}));
    EXPECT_TRUE(seen({5, b, 4}));
    const int renamed = doc.FindFileInFolder("renamed.zip", a);
    EXPECT_TRUE(seen({4, a, renamed}));
    EXPECT_FALSE(doc.m_pFolders[a].flags & FN_HAS_SUBFOLDERS);
}

TEST_F(CatalogueListing, RescanOfAVanishedFolderGoesUpToItsParent)
{
    // Looked up while C still exists; afterwards the path would lead no further than A.
    const int c = Node(tree + "\\A\\B\\C");
    const int a = Node(tree + "\\A");
    ASSERT_TRUE(DeleteFileA((tree + "\\A\\B\\C\\deep.txt").c_str()));
    ASSERT_TRUE(RemoveDirectoryA((tree + "\\A\\B\\C").c_str()));
    ASSERT_TRUE(RemoveDirectoryA((tree + "\\A\\B").c_str()));
    // B is gone as well, so going up one level is not enough: the rescan has to reach A, where the
    // whole branch is dropped.
    doc.RescanFolder(c);
    EXPECT_EQ(doc.m_pFolders[c].nameOffset, -1);  // freed
    EXPECT_EQ(Names(a), (std::vector<std::string>{"a.zip"}));
}

TEST_F(CatalogueListing, AnIncompleteListingRemovesNothing)
{
    const int a = Node(tree + "\\A");
    ASSERT_TRUE(DeleteFileA((tree + "\\A\\a.zip").c_str()));
    g_bListing = true;  // another listing runs: this one stops at once
    doc.RescanFolder(a);
    g_bListing = false;
    // An entry not seen may be removed only after a complete listing. The file is gone from the
    // disk, yet its record stays until the second rescan runs through.
    EXPECT_EQ(Names(a), (std::vector<std::string>{"B\\", "a.zip"}));
    doc.RescanFolder(a);
    EXPECT_EQ(Names(a), (std::vector<std::string>{"B\\"}));
}

TEST_F(CatalogueListing, MasksAndOnDemandListing)
{
    const int top = Node(tree);
    EXPECT_EQ(doc.ScanFolder(top, "*.*", FN_LISTED), -2);  // nothing new
    // The last argument is the record to go on from, and -1 starts at the head of the chain. Going
    // on after top.txt finds no other match.
    const int txt = doc.FindFileByMask("*.TXT", top, -1);
    ASSERT_NE(txt, -1);
    EXPECT_STREQ(doc.FileName(txt), "top.txt");
    EXPECT_EQ(doc.FindFileByMask("*.TXT", top, txt), -1);
    EXPECT_TRUE(doc.FileMatchesMask("t?p.*", txt));
    EXPECT_FALSE(doc.FileMatchesMask("*.zip", txt));

    const int e = doc.FindChildOrList("E", top, FALSE);
    ASSERT_NE(e, -1);
    // Listing TREE made a node for E but did not look inside it.
    EXPECT_FALSE(doc.IsFolderListed(e, 0));
    EXPECT_EQ(doc.PumpAndListFolder(e), 0);
    EXPECT_TRUE(doc.IsFolderListed(e, 0));  // an empty folder lists as empty
    EXPECT_FALSE(doc.IsFolderListed(e, FN_LISTED));
    g_nOperation = 1;
    // While an operation runs the folder is not listed on demand, and the call returns 1.
    EXPECT_EQ(doc.PumpAndListFolder(e), 1);
    g_nOperation = 0;
}
}
