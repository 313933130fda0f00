// The list document: marks on mirror nodes, and the list file byte for byte.
#include "CatalogueWorld.h"

#include "engine/catalogue/ListDoc.h"
#include "engine/catalogue/ListMarkHint.h"

#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

std::string Save(CListDoc& list)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
        ar.Close();
    }
    ULONGLONG length = file.GetLength();
    std::string bytes(static_cast<size_t>(length), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(length));
    return bytes;
}

void Load(CListDoc& list, const std::string& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    list.Serialize(ar);
}

class ListDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        a = world.Folder(world.drive, "A");
        b = world.Folder(a, "B");
        c = world.Folder(a, "C");
        list.m_strFilter = "*.ZIP";
    }

    CatalogueWorld world;
    CListDoc list;
    int a = -1, b = -1, c = -1;
};

// For marks C:\A and C:\A\B: version, filter, the root, the drive, A, B and
// the ends of the lists. Each entry's flag word is its node's: FN_SEEN 0x0010
// on the way to a mark, FN_HAS_SUBFOLDERS 0x0100 above a child, LN_MARKED
// 0x1000.
const std::string kMarksAB = Bytes({2, 0, 5}) + "*.ZIP" + Bytes({12, 0, 0x10, 0x01}) + std::string("My Computer", 12) +
                             Bytes({3, 0, 0x10, 0x01}) + std::string("C:", 3) + Bytes({2, 0, 0x10, 0x11}) +
                             std::string("A", 2) + Bytes({2, 0, 0x10, 0x10}) + std::string("B", 2) +
                             Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

TEST_F(ListDocTest, MarksSaveAsTheExactByteSequence)
{
    RecordingView view;
    list.AddForeignView(&view);
    EXPECT_EQ(list.MarkFolder(a, LN_MARKED), 1);
    EXPECT_EQ(list.MarkFolder(b, LN_MARKED), 1);
    EXPECT_EQ(list.MarkFolder(b, LN_MARKED), 0);   // hint 11 once
    int marked = 0;
    for (const SeenHint& h : view.Take())
        marked += h.hint == 11;
    EXPECT_EQ(marked, 2);
    // C is mirrored under A but unmarked: it is not written.
    int node = -1;
    ASSERT_EQ(list.AddFolderChain(c, node), 0);
    EXPECT_EQ(Save(list), kMarksAB);
    list.RemoveView(&view);
}

TEST_F(ListDocTest, TheFileLoadsBackToTheSameMarks)
{
    CListDoc loaded;
    Load(loaded, kMarksAB);
    EXPECT_EQ(loaded.IsMarkedFolder(a), 1);
    EXPECT_EQ(loaded.IsMarkedFolder(b), 1);
    EXPECT_EQ(loaded.IsMarkedFolder(c), 0);
    EXPECT_STREQ(loaded.GetFilterText(), "*.ZIP");
    EXPECT_EQ(Save(loaded), kMarksAB);
}

TEST_F(ListDocTest, AVersionAboveTwoGivesAnEmptyList)
{
    CListDoc loaded;
    std::string bytes = kMarksAB;
    bytes[0] = 3;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.m_nRoot, -1);
    EXPECT_EQ(loaded.IsMarkedFolder(a), 0);
}

// Cut before the first folder: an empty list without an error, the filter
// text kept (the document had "*.ZIP" before the load).
TEST_F(ListDocTest, AFileCutBeforeItsTreeGivesAnEmptyList)
{
    const size_t filterEnd = 3 + 5;
    const size_t lengths[] = {0, 1, 2, 3, filterEnd - 1, filterEnd, filterEnd + 1, filterEnd + 4 + 12};
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        CListDoc loaded;
        loaded.m_strFilter = "*.ZIP";
        EXPECT_NO_THROW(Load(loaded, kMarksAB.substr(0, length)));
        EXPECT_STREQ(loaded.GetFilterText(), "*.ZIP");
        EXPECT_EQ(loaded.IsMarkedFolder(a), 0);
        EXPECT_EQ(loaded.IsMarkedFolder(b), 0);
    }
}

TEST_F(ListDocTest, OversizedEntriesStopTheLoadCleanly)
{
    int deep = world.Folder(b, "D");
    // An entry longer than a path, after A: A stays marked, nothing after it is read.
    std::string bytes = kMarksAB.substr(0, kMarksAB.find(std::string("A", 2)) + 2) + Bytes({0x2C, 0x01, 0, 0x10}) +
                        std::string(300, 'x');
    CListDoc loaded;
    Load(loaded, bytes);
    EXPECT_EQ(loaded.IsMarkedFolder(a), 1);
    EXPECT_EQ(loaded.IsMarkedFolder(b), 0);

    // Names that together pass the path buffer.
    std::string head = kMarksAB.substr(0, kMarksAB.find(Bytes({2, 0, 0x10, 0x11})));
    std::string nested;
    for (int i = 0; i < 3; ++i)
        nested += Bytes({101, 0, 0, 0x10}) + std::string(100, 'n') + '\0';
    CListDoc overflow;
    Load(overflow, head + nested);
    EXPECT_EQ(overflow.IsMarkedFolder(deep), 0);

    // A file that ends in the middle of an entry.
    CListDoc cut;
    Load(cut, kMarksAB.substr(0, kMarksAB.size() - 13));
    EXPECT_EQ(cut.IsMarkedFolder(a), 1);
}

TEST_F(ListDocTest, MarkingAndUnmarking)
{
    int favorites = AddFolder(world.doc, world.root, "Vaz Evedudavi");
    world.doc.m_pFolders[favorites].flags |= FN_FAVORITES;
    EXPECT_EQ(list.MarkFolder(favorites, LN_MARKED), 0);
    EXPECT_EQ(list.MarkFolder(b, LN_MARKED), 1);
    EXPECT_EQ(list.IsMarkedFolder(a), 0);
    std::vector<int> folders;
    list.EnumMarkedFolders([&](int folder) { folders.push_back(folder); }, list.m_nRoot);
    EXPECT_EQ(folders, std::vector<int>{b});
    EXPECT_EQ(list.UnmarkFolder(b, LN_MARKED), 0);
    EXPECT_EQ(list.IsMarkedFolder(b), 0);
    int node = -1;
    EXPECT_TRUE(list.FindMirrorNode(b, node));   // the mirror stays
}

TEST_F(ListDocTest, TheFirstListViewIsClearedWhenItGoes)
{
    RecordingView view;
    RecordingView other;
    list.AddView(&view);
    list.AddView(&other);
    list.m_pFirstListView = &view;
    list.RemoveView(&other);
    EXPECT_EQ(list.m_pFirstListView, &view);
    list.RemoveView(&view);
    EXPECT_EQ(list.m_pFirstListView, nullptr);
}

TEST_F(ListDocTest, FilterTextMakesTheTitle)
{
    list.SetFilterText("*.ZIP");
    EXPECT_STREQ(list.GetTitle(), "Finder - [ *.ZIP ]");
    list.MarkFolder(a, LN_MARKED);
    list.ClearFilterText();
    EXPECT_STREQ(list.GetTitle(), "Finder");
    EXPECT_EQ(list.m_nRoot, -1);
}

} // namespace
