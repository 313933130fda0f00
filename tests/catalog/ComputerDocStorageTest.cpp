/*
 * Checks how the catalogue stores its folders, files and names in memory, with trees built by
 * hand. Nodes and records sit in growing arrays and are linked by index, with -1 as the end, while
 * their names lie in one pool and are found by offset. NewFolderNode and NewFileRecord take the
 * new item from the find data, so SetFindData has to come before each of these calls. An attached
 * view records the hints that additions and removals send, and taking them empties its record.
 */
#include "CatalogueFixtures.h"

#include "engine/catalogue/FileRecord.h"
#include "engine/catalogue/FolderNode.h"
#include "support/GlobalState.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
TEST(CatalogueStorage, RecordsKeepTheirSizesAndLayout)
{
    EXPECT_EQ(sizeof(FolderNode), 32u);
    EXPECT_EQ(sizeof(FileRecord), 76u);
    // The flags take bytes 29 and 30 and the drive byte 31, which fills the 32 bytes. A two-byte
    // field at an odd offset needs packing, so a change of packing or field order shows up here.
    EXPECT_EQ(offsetof(FolderNode, flags), 29u);
    EXPECT_EQ(offsetof(FolderNode, drive), 31u);
    EXPECT_EQ(offsetof(FileRecord, nameOffset), 56u);
    EXPECT_EQ(offsetof(FileRecord, member), 72u);
}

TEST(CatalogueStorage, FirstNodeIsTheRoot)
{
    CComputerDoc doc;
    EXPECT_EQ(doc.m_nRoot, -1);
    // A parent of -1 makes the root.
    const int root = AddFolder(doc, -1, "Top");
    EXPECT_EQ(root, 0);
    EXPECT_EQ(doc.m_nRoot, 0);
    EXPECT_STREQ(doc.FolderName(root), "Top");
    EXPECT_EQ(doc.m_pFolders[root].parent, -1);
}

TEST(CatalogueStorage, FolderBlockGrowsAtThe600thNode)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    int last = -1;
    // The root has index 0, so the loop adds nodes 1 to 598. That makes 599 in all, and the block
    // of 600 has not grown yet.
    for (int i = 1; i < 599; ++i) {
        SetFindData(("F" + std::to_string(i)).c_str(), FILE_ATTRIBUTE_DIRECTORY);
        last = doc.NewFolderNode(root, last);
        ASSERT_EQ(last, i);
    }
    EXPECT_EQ(doc.m_nFolderCapacity, 600);
    SetFindData("F599", FILE_ATTRIBUTE_DIRECTORY);
    last = doc.NewFolderNode(root, last);  // the 600th node
    EXPECT_EQ(last, 599);
    // The block grows as soon as its last entry, 599, is taken, not when the next node finds no
    // room.
    EXPECT_EQ(doc.m_nFolderCapacity, 1200);
    // The last free entry waits for the next growth: the 1,199th node takes
    // index 1198 and grows the block; index 1199 comes only with that growth.
    int nodes = 600;
    while (doc.m_nFolderCapacity == 1200) {
        SetFindData("G", FILE_ATTRIBUTE_DIRECTORY);
        last = doc.NewFolderNode(root, last);
        ++nodes;
    }
    EXPECT_EQ(nodes, 1199);
    EXPECT_EQ(last, 1198);
    EXPECT_EQ(doc.m_nFolderCapacity, 1800);
    SetFindData("H", FILE_ATTRIBUTE_DIRECTORY);
    last = doc.NewFolderNode(root, last);
    EXPECT_EQ(last, 1199);
    // Every link survived the moves of the block.
    int count = 0;
    for (int n = doc.m_pFolders[root].firstChild; n != -1; n = doc.m_pFolders[n].next)
        ++count;
    // 1,200 nodes now exist, and all but the root are its children.
    EXPECT_EQ(count, 1199);
}

TEST(CatalogueStorage, FileBlockGrowsAtThe1000thRecord)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    int last = -1;
    // Records have no root entry, so 999 of them take indexes 0 to 998. The next one takes 999,
    // the last of the block, and doubles the capacity.
    for (int i = 0; i < 999; ++i) {
        SetFindData("f.txt");
        last = doc.NewFileRecord(root, last);
        ASSERT_EQ(last, i);
    }
    EXPECT_EQ(doc.m_nFileCapacity, 1000);
    SetFindData("f.txt");
    EXPECT_EQ(doc.NewFileRecord(root, last), 999);
    EXPECT_EQ(doc.m_nFileCapacity, 2000);
    EXPECT_EQ(FilesOf(doc, root).size(), 1000u);
}

TEST(CatalogueStorage, NamePoolGrowsInSteps)
{
    CComputerDoc doc;
    // Offset 0 is not given out. The letter and its NUL take bytes 1 and 2, so the next name
    // starts at 3.
    EXPECT_EQ(doc.AddName("a"), 1);
    EXPECT_EQ(doc.m_nNamesSize, 10000);
    std::string big(9996, 'x');  // with the 3 bytes used and its NUL it reaches the size
    const int offset = doc.AddName(big.c_str());
    EXPECT_EQ(offset, 3);
    // 3 + 9,996 + 1 is exactly 10,000: reaching the size is enough to grow, it need not be passed.
    EXPECT_EQ(doc.m_nNamesSize, 20000);
    EXPECT_EQ(std::string(doc.NameAt(offset)), big);
    // Offsets hold across growth, so names are kept as offsets and looked up again when needed.
    EXPECT_STREQ(doc.NameAt(1), "a");
}

TEST(CatalogueStorage, FreedEntriesAreReusedFirst)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    const int a = AddFile(doc, root, "a.txt");
    const int b = AddFile(doc, root, "b.txt");
    const int c = AddFile(doc, root, "c.txt");
    doc.RemoveFileRecord(b);
    // Both fields at -1 mark a free entry.
    EXPECT_EQ(doc.m_pFiles[b].folder, -1);
    EXPECT_EQ(doc.m_pFiles[b].nameOffset, -1);
    EXPECT_EQ(FilesOf(doc, root), (std::vector<int>{a, c}));
    // The freed index is used again, but the record joins the end of the chain. With a, b and c at
    // 0, 1 and 2 the order becomes 0, 2, 1.
    EXPECT_EQ(AddFile(doc, root, "d.txt"), b);
    EXPECT_EQ(FilesOf(doc, root), (std::vector<int>{a, c, b}));

    const int sub = AddFolder(doc, root, "sub");
    const int other = AddFolder(doc, root, "other");
    EXPECT_EQ(doc.RemoveFolderNode(sub), 1);
    // The removed node was the first child, so the parent's link has to move on to the next one.
    EXPECT_EQ(doc.m_pFolders[root].firstChild, other);
    EXPECT_EQ(AddFolder(doc, root, "again"), sub);
}

TEST(CatalogueStorage, HintsOfAddingAndRemovingFiles)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    const int folder = AddFolder(doc, root, "folder");
    RecordingView view;
    // Attached after the folders are made, so their hints do not count.
    doc.AttachView(&view);
    EXPECT_EQ(doc.m_nAttachedViews, 1);
    EXPECT_EQ(view.GetDocument(), nullptr);  // attached, not its own document

    const int a = AddFile(doc, folder, "a.zip");
    const int b = AddFile(doc, folder, "b.txt");
    const int c = AddFile(doc, folder, "c.exe");
    EXPECT_EQ(view.Take(), (std::vector<SeenHint>{{9, folder, 4}}));  // only the first file changes the folder

    doc.RemoveFileRecord(b);  // not the first: no folder change
    doc.RemoveFileRecord(a);  // the first: the folder changes though c remains
    // Hint 5 names the removed record and its kind, 5 for b.txt and 7 for a.zip. It comes before
    // the folder's hint 9.
    EXPECT_EQ(view.Take(), (std::vector<SeenHint>{{5, b, 5}, {5, a, 7}, {9, folder, 4}}));
    EXPECT_EQ(FilesOf(doc, folder), (std::vector<int>{c}));

    const int sub = AddFolder(doc, folder, "sub");
    // The first subfolder changes the folder too, although a file is already there.
    EXPECT_EQ(view.Take(), (std::vector<SeenHint>{{9, folder, 4}}));
    EXPECT_TRUE(doc.m_pFolders[folder].flags & FN_HAS_SUBFOLDERS);
    EXPECT_EQ(doc.RemoveFolderNode(sub), 1);
    EXPECT_EQ(view.Take(), (std::vector<SeenHint>{{5, sub, 4}, {9, folder, 4}}));
    EXPECT_FALSE(doc.m_pFolders[folder].flags & FN_HAS_SUBFOLDERS);

    doc.ResetArrays();
    // The order is fixed, 8 and then 2, and neither hint names an entry.
    EXPECT_EQ(view.Take(true), (std::vector<SeenHint>{{8, -1, -1}, {2, -1, -1}}));
    doc.DetachView(&view);
    EXPECT_EQ(doc.m_nAttachedViews, 0);
}

TEST(CatalogueStorage, RenameOverwritesOnlyWhenNotLonger)
{
    CComputerDoc doc;
    const int offset = doc.AddName("LONGNAME.TXT");
    const int used = doc.m_nNamesUsed;
    // 9 characters fit in the place of 12, so the name is overwritten where it stands and the pool
    // does not grow.
    EXPECT_EQ(doc.StoreNameAt(offset, "SHORT.TXT"), offset);
    EXPECT_STREQ(doc.NameAt(offset), "SHORT.TXT");
    EXPECT_EQ(doc.m_nNamesUsed, used);
    const int moved = doc.StoreNameAt(offset, "MUCHLONGERNAME.TXT");
    // 18 characters do not fit, so the name goes to the end of the used part. The caller has to
    // store the offset returned.
    EXPECT_EQ(moved, used);
    EXPECT_STREQ(doc.NameAt(moved), "MUCHLONGERNAME.TXT");
}

TEST(CatalogueStorage, FolderWithContentsIsNotRemoved)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    const int withChild = AddFolder(doc, root, "withChild");
    AddFolder(doc, withChild, "child");
    const int withFile = AddFolder(doc, root, "withFile");
    AddFile(doc, withFile, "f");
    RecordingView view;
    doc.AttachView(&view);
    EXPECT_EQ(doc.RemoveFolderNode(withChild), 0);
    EXPECT_EQ(doc.RemoveFolderNode(withFile), 0);
    // A refused removal sends no hint and leaves the links as they were.
    EXPECT_TRUE(view.Take().empty());
    EXPECT_EQ(doc.m_pFolders[root].firstChild, withChild);
    EXPECT_EQ(doc.m_pFolders[withChild].next, withFile);

    // Unlike RemoveFolderNode, this takes out nested folders and files as well, so both folders
    // refused above go. The root itself stays.
    doc.RemoveFolderContents(root);
    EXPECT_EQ(doc.m_pFolders[root].firstChild, -1);
    EXPECT_EQ(doc.m_pFolders[root].firstFile, -1);
    doc.DetachView(&view);
}

TEST(CatalogueStorage, RemovingAZipRecordClosesItsArchiveFirst)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "root");
    const int drive = AddFolder(doc, root, "C drive");
    doc.m_pFolders[drive].flags |= FN_DRIVE;
    // The flag and the number make the path start with C:\; the node's name, C drive, does not
    // appear in it.
    doc.m_pFolders[drive].drive = 2;
    const int dir = AddFolder(doc, drive, "DIR");
    const int zip = AddFile(doc, dir, "OLD.ZIP");
    const int txt = AddFile(doc, dir, "NOTES.TXT");
    std::vector<std::string> closed;
    GlobalState saved;
    CComputerDoc::SetArchiveCloser([&](const char* path) { closed.push_back(path); });
    // The text file is removed first to show that it calls no closer. For the zip the closer gets
    // a full path, which can be built only while the record still hangs in its folder.
    doc.RemoveFileRecord(txt);
    doc.RemoveFileRecord(zip);
    EXPECT_EQ(closed, (std::vector<std::string>{"C:\\DIR\\OLD.ZIP"}));
}

TEST(CatalogueStorage, DrivesAndMatchMarks)
{
    CComputerDoc doc;
    const int root = AddFolder(doc, -1, "My Computer");
    doc.m_pFolders[root].flags |= FN_ROOT;
    const int drive = AddFolder(doc, root, "D drive");
    doc.m_pFolders[drive].flags |= FN_DRIVE;
    doc.m_pFolders[drive].drive = 3;
    const int sub = AddFolder(doc, drive, "sub");
    const int deep = AddFolder(doc, sub, "deep");
    const int fav = AddFolder(doc, root, "Vaz Evedudavi");
    doc.m_pFolders[fav].flags |= FN_FAVORITES;

    // A folder takes its drive from the drive node above it, so deep gives 3, but only the drive
    // node itself counts as one. The root, the favourites and -1 have no drive.
    struct { int node; int drive; int isDrive; } cases[] = {
        {-1, -1, 0}, {root, -1, 0}, {fav, -1, 0}, {drive, 3, 1}, {deep, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(doc.GetNodeDrive(c.node), c.drive) << c.node;
        EXPECT_EQ(doc.IsDriveNode(c.node), c.isDrive) << c.node;
    }

    const int f = AddFile(doc, deep, "x");
    doc.m_pFiles[f].flags |= FR_MATCHED;
    // The marks are cleared through the whole branch: the file lies two levels below the drive.
    EXPECT_EQ(doc.ClearMatchMarks(drive), -1);
    EXPECT_EQ(doc.m_pFiles[f].flags & FR_MATCHED, 0);
    EXPECT_TRUE(doc.HasFiles(deep));
    // Only a folder's own files count, so sub has none although deep below it does.
    EXPECT_FALSE(doc.HasFiles(sub));
}

TEST(CatalogueStorage, FilterText)
{
    CComputerDoc doc;
    EXPECT_TRUE(doc.IsFilterTextEmpty());
    doc.SetFilterText("*.zip");
    EXPECT_STREQ(doc.GetFilterText(), "*.zip");
    // The text is set and cleared on a document that has no folders, so the filter does not depend
    // on the tree.
    EXPECT_FALSE(doc.IsFilterTextEmpty());
    doc.ClearFilterText();
    EXPECT_TRUE(doc.IsFilterTextEmpty());
}
}
