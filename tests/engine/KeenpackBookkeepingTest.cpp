// The Keenpack bookkeeping over real files: crafted Keenpack archives whose
// source folder the test then changes, classified against the catalogue;
// the counts by status, delete rules, the capacity, and hostile indices.
#include "CatalogueTest.h"
#include "KeenpackArchiveBuilder.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "support/GlobalState.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The exact texts the prompts must show, written out again so that a change of wording is noticed.
const char kKeenpackInvalid[] = "Error - Keenpack info missing or Invalid !";
const char kFilesCapacity[] = "Keenpack capacity reached -\n\n No more files may be added to Zip !";

// The members' stamp in the crafted archives, and a later one.
constexpr uint16_t kDate = 0x2ca5;
constexpr uint16_t kTime = 0x6000;
// The low five bits of a DOS date are the day, so this is one day after kDate, day 6 against day
// 5.
constexpr uint16_t kLaterDate = 0x2ca6;

// Sets just the last write time. A DOS stamp is local time while SetFileTime takes UTC, hence the
// two conversions; without the second the file would differ from its member by the time zone. A
// failed ASSERT leaves this helper but not the test that called it.
void Stamp(const std::string& path, uint16_t date, uint16_t time)
{
    FILETIME local, utc;
    ASSERT_TRUE(DosDateTimeToFileTime(date, time, &local));
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &utc));
    CloseHandle(h);
}

// A member's row as the test reads it: name and edition.
struct Row
{
    std::string name;
    uint16_t edition;
    // Name and edition together form the key, since one name can occur in several editions. Names
    // are compared by bytes here, so spellings that differ in case are different rows.
    bool operator<(const Row& o) const { return name != o.name ? name < o.name : edition < o.edition; }
    bool operator==(const Row& o) const { return name == o.name && edition == o.edition; }
};

// Found by the test library through the argument's namespace, so it must stay beside Row. A
// failure then prints touched.txt#1 instead of raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name << "#" << row.edition;
}

std::map<Row, int> Members(const CZipDoc& doc)
{
    // Follows the linked list of members to -1 and maps each row to its index in the member table.
    // The map is a snapshot: build it again after a reclassification, which can add members for
    // new files.
    std::map<Row, int> rows;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        rows[{doc.MemberName(m), doc.m_pMembers[m].edition}] = m;
    return rows;
}

int At(const std::map<Row, int>& rows, const std::string& name, uint16_t edition)
{
    // Gives -1 for a missing row, which has to be ruled out before the result is used as an index.
    auto it = rows.find({name, edition});
    return it == rows.end() ? -1 : it->second;
}

// The member's status, or -1 when there is no such member.
int StatusOf(const CZipDoc& doc, const std::string& name, uint16_t edition = 0)
{
    int m = At(Members(doc), name, edition);
    return m == -1 ? -1 : doc.m_pMembers[m].status;
}

// Status texts instead of numbers, so that a failed comparison of whole tables can be read
// directly.
std::map<Row, std::string> Statuses(const CZipDoc& doc)
{
    std::map<Row, std::string> rows;
    for (auto [row, m] : Members(doc))
        rows[row] = KeenpackStatusName(doc.m_pMembers[m].status);
    return rows;
}

class KeenpackBookkeepingTest : public CatalogueTest
{
protected:

    void SetUp() override
    {
        g_ZipObject.m_keenpackOff = FALSE;
        g_ZipObject.m_keepOldEditions = FALSE;
        m_archive = m_folder / "keen.zip";
        // A serial is a position in the folder list, and the test's folder is the last entry: a
        // list of five entries gives serial 4.
        m_serial = static_cast<int>(FolderListOfPath(m_folder.Path()).size()) - 1;
    }
    CraftedMember Member(const std::string& name, const std::string& data, uint16_t edition = 0) const
    {
        // Carries the same stamp that WriteSource gives a file by default, so a member and a file
        // of the same name and data count as unchanged.
        CraftedMember m{name, data, m_serial, edition, 0x8002};
        m.date = kDate;
        m.time = kTime;
        return m;
    }
    // A record of the test's folder, its own base.
    KeenpackSourceEntry Record(const std::string& mask, uint16_t optionWord) const
    {
        KeenpackSourceEntry r;
        r.body.optionWord = optionWord;
        r.body.folderSerial = m_serial;
        r.body.baseSerial = m_serial;
        r.name = mask;
        return r;
    }
    KeenpackArchiveBuilder Builder(std::vector<CraftedMember> members, std::vector<KeenpackSourceEntry> records) const
    {
        // Fills in the folder list that m_serial points into, so members and records made by the
        // helpers above fit it. The caller still has to write the result of Build to keen.zip, the
        // path Open uses.
        KeenpackArchiveBuilder b;
        b.folders = FolderListOfPath(m_folder.Path());
        b.members = std::move(members);
        b.records = std::move(records);
        return b;
    }
    void WriteSource(const std::string& name, const std::string& bytes, uint16_t date = kDate) const
    {
        // The stamp has to come after the write, which would itself set the file's time to now.
        m_folder.WriteFile(name, bytes);
        Stamp(m_folder / name, date, kTime);
    }
    // The catalogue finds the folder (listing it when new) and reads it
    // again, as after a change on disk.
    void Relist() const
    {
        int node = -1;
        ASSERT_EQ(s_catalogue->FindPathNode(m_folder.Path().c_str(), node, "*.*", FALSE, nullptr), 0);
        s_catalogue->RescanFolder(node);
    }
    void Open(CZipDoc& doc) const
    {
        // The folder is listed before the archive is opened, because opening already compares the
        // members with the catalogue.
        Relist();
        ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
        ASSERT_TRUE(doc.m_bKeenpackValid);
    }
    void Reclassify(CZipDoc& doc) const
    {
        // The current document is set before the two steps, and their order matters:
        // classification matches the members with files already in the catalogue, then the rescan
        // of the sources applies the delete rules. It does not read the disk again, so a test that
        // changed files calls Relist first.
        g_ZipObject.m_pCurrentDocument = &doc;
        ASSERT_EQ(doc.ClassifyKeenpackMembers(), 1);
        doc.RescanKeenpackSources();
    }

    // Declared before the folder, so it is destroyed after it.
    GlobalState m_savedState;
    TestFolder m_folder;
    std::string m_archive;
    int m_serial = 0;
};

TEST_F(KeenpackBookkeepingTest, StatusesFollowTheChangesOfTheSourceFolder)
{
    for (const char* name : {"kept.txt", "touched.txt", "gone.txt"})
        WriteSource(name, std::string("data of ") + name);
    // Besides three plain files there is an older edition, a folder with no counterpart on disk
    // and a member without a Keenpack field, so that the table below covers members that no file
    // can match.
    KeenpackArchiveBuilder b = Builder({Member("kept.txt", "data of kept.txt"), Member("touched.txt", "data of touched.txt"),
                                        Member("gone.txt", "data of gone.txt"), Member("touched.txt", "older", 1),
                                        Member("sub/", ""), {"foreign.txt", "from elsewhere", -1}},
                                       {Record("*.*", 0x8002)});
    m_folder.WriteFile("keen.zip", b.Build());
    CZipDoc doc;
    Open(doc);
    using Table = std::map<Row, std::string>;
    // As made: nothing changed, nothing new (the archive is not its own source).
    EXPECT_EQ(Statuses(doc), (Table{{{"kept.txt", 0}, "Unchanged file"},
                                    {{"touched.txt", 0}, "Unchanged file"},
                                    {{"touched.txt", 1}, "Abandoned file"},
                                    {{"gone.txt", 0}, "Unchanged file"},
                                    {{"sub/", 0}, "Unchanged file"},
                                    {{"foreign.txt", 0}, "Non Keenpack file"}}));

    // Just the date moves; the data stays the same, and that is enough for the file to count as
    // changed.
    Stamp(m_folder / "touched.txt", kLaterDate, kTime);
    ASSERT_TRUE(DeleteFileA((m_folder / "gone.txt").c_str()));
    WriteSource("fresh.txt", "a new file");
    Relist();
    Reclassify(doc);
    const Table changed{{{"kept.txt", 0}, "Unchanged file"},     {{"touched.txt", 0}, "Changed file"},
                        {{"touched.txt", 1}, "Abandoned file"},  {{"gone.txt", 0}, "Orphaned file"},
                        {{"sub/", 0}, "Unchanged file"},         {{"foreign.txt", 0}, "Non Keenpack file"},
                        {{"fresh.txt", 0}, "New file"}};
    EXPECT_EQ(Statuses(doc), changed);

    // The matched pairs are linked both ways; the new member is in no file yet.
    std::map<Row, int> rows = Members(doc);
    // Stops here if a row is missing, before the lookups below use their results as indices.
    ASSERT_EQ(rows.size(), changed.size());
    const ArchiveMember& touched = doc.m_pMembers[At(rows, "touched.txt", 0)];
    ASSERT_NE(touched.catalogueFile, -1);
    const FileRecord& file = s_catalogue->m_pFiles[touched.catalogueFile];
    EXPECT_STREQ(s_catalogue->FileName(touched.catalogueFile), "touched.txt");
    // The file points back to the member that points to it. Were one of the two links stale, work
    // on the pair would reach the wrong entry.
    EXPECT_EQ(file.member, At(rows, "touched.txt", 0));
    EXPECT_TRUE(file.flags & FR_MATCHED);
    EXPECT_EQ(touched.editionMark, 0) << "on the directory disk without keeping old editions";
    // An orphan has lost its file and must not keep a link to an old catalogue entry.
    EXPECT_EQ(doc.m_pMembers[At(rows, "gone.txt", 0)].catalogueFile, -1);
    EXPECT_EQ(doc.m_pMembers[At(rows, "fresh.txt", 0)].number, -1);

    // Counts and bytes per status.
    struct CountRow
    {
        int status;
        int count;
        uint64_t bytes;
    };
    // Bytes are data sizes: "data of touched.txt" has 19, and the unchanged 16 are those of
    // kept.txt, as sub/ adds a member but no bytes. A new file counts with its size on disk, 10.
    // Status -1 asks for the total, 7 members and 80 bytes.
    const CountRow counts[] = {
        {KS_CHANGED, 1, 19},   {KS_UNCHANGED, 2, 16}, {KS_ORPHANED, 1, 16}, {KS_ABANDONED, 1, 5},
        {KS_NEW, 1, 10},       {KS_REMOVED, 0, 0},    {KS_NON_KEENPACK, 1, 14}, {-1, 7, 80},
    };
    for (const CountRow& row : counts) {
        // Starting values that no row expects, so the function has to write its zeros for a status
        // without members.
        int count = -1;
        uint64_t bytes = 1;
        doc.CountByStatus(row.status, count, bytes);
        EXPECT_EQ(count, row.count) << "status " << row.status;
        EXPECT_EQ(bytes, row.bytes) << "status " << row.status;
    }

    // Reading the archive again comes to the same statuses.
    ASSERT_EQ(doc.ReloadFromFile(), 0);
    EXPECT_EQ(Statuses(doc), changed);
}

TEST_F(KeenpackBookkeepingTest, OpeningTheArchiveComparesWithTheDiskNotAnEarlierListing)
{
    for (const char* name : {"kept.txt", "touched.txt", "gone.txt"})
        WriteSource(name, std::string("data of ") + name);
    KeenpackArchiveBuilder b = Builder({Member("kept.txt", "data of kept.txt"), Member("touched.txt", "data of touched.txt"),
                                        Member("gone.txt", "data of gone.txt")},
                                       {Record("*.*", 0x8002)});
    m_folder.WriteFile("keen.zip", b.Build());
    {
        // Kept in its own block, so this document is gone before the disk changes; the listing
        // stays behind in the shared catalogue.
        CZipDoc first;
        Open(first);   // the catalogue has listed the folder
    }
    // Changes on disk that nothing told the catalogue of.
    Stamp(m_folder / "touched.txt", kLaterDate, kTime);
    ASSERT_TRUE(DeleteFileA((m_folder / "gone.txt").c_str()));
    WriteSource("fresh.txt", "a new file");
    CZipDoc doc;
    // Opened directly and not through Open, whose Relist would refresh the catalogue and hide a
    // stale listing. The opening itself must bring in the three changes.
    ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
    ASSERT_TRUE(doc.m_bKeenpackValid);
    Reclassify(doc);
    EXPECT_EQ(Statuses(doc), (std::map<Row, std::string>{{{"kept.txt", 0}, "Unchanged file"},
                                                         {{"touched.txt", 0}, "Changed file"},
                                                         {{"gone.txt", 0}, "Orphaned file"},
                                                         {{"fresh.txt", 0}, "New file"}}));
}

TEST_F(KeenpackBookkeepingTest, NamesMatchWithoutRegardToCaseInTheCataloguesOrder)
{
    // By bytes '_' lies between the capitals and the small letters; folded
    // it comes before both. A walk in another order than its sorts would
    // lose some of these.
    for (const char* name : {"a.txt", "B.txt", "_u.txt", "Zed.txt", "m_1.txt", "M.txt"})
        WriteSource(name, "x");
    // The spellings differ from the disk in case alone, and the expected rows keep the archive's.
    // _v.txt has no file, which shows that a miss in the middle of the walk does not upset its
    // neighbours.
    KeenpackArchiveBuilder b = Builder({Member("A.TXT", "x"), Member("b.txt", "x"), Member("_U.txt", "x"),
                                        Member("zED.txt", "x"), Member("M_1.TXT", "x"), Member("m.txt", "x"),
                                        Member("_v.txt", "x")},
                                       {Record("*.txt", 0x8002)});
    m_folder.WriteFile("keen.zip", b.Build());
    CZipDoc doc;
    Open(doc);
    EXPECT_EQ(Statuses(doc), (std::map<Row, std::string>{{{"A.TXT", 0}, "Unchanged file"},
                                                        {{"b.txt", 0}, "Unchanged file"},
                                                        {{"_U.txt", 0}, "Unchanged file"},
                                                        {{"zED.txt", 0}, "Unchanged file"},
                                                        {{"M_1.TXT", 0}, "Unchanged file"},
                                                        {{"m.txt", 0}, "Unchanged file"},
                                                        {{"_v.txt", 0}, "Orphaned file"}}));
}

TEST_F(KeenpackBookkeepingTest, AChangedFileKeepsItsOldDataAsAnEditionWhenOldEditionsAreKept)
{
    // The file is newer than the member with edition 0, so that one is changed, while editions 1
    // and 2 are older data that no file can match.
    WriteSource("doc.txt", "now", kLaterDate);
    KeenpackArchiveBuilder b = Builder({Member("doc.txt", "then"), Member("doc.txt", "before", 1),
                                        Member("doc.txt", "long before", 2)},
                                       {Record("*.txt", 0x8002)});
    m_folder.WriteFile("keen.zip", b.Build());
    CZipDoc doc;
    Open(doc);
    struct Case
    {
        BOOL keepOld;
        bool earlierDisk;  // the member lies on a disk before the directory's
        int mark;          // of the changed member
        int olderMark;     // of the older editions
    };
    // Marks stay 0 only when old editions are not kept and the member lies on the directory's
    // disk. Either condition alone is enough to mark the changed member 1 and the older ones 2,
    // and both together give nothing further.
    const Case cases[] = {{FALSE, false, 0, 0}, {TRUE, false, 1, 2}, {FALSE, true, 1, 2}, {TRUE, true, 1, 2}};
    for (const Case& c : cases) {
        // The same document serves every case, so both settings are written each time and the
        // statuses are worked out again before they are read.
        g_ZipObject.m_keepOldEditions = c.keepOld;
        doc.m_nDirectoryDisk = c.earlierDisk ? 1 : 0;
        Reclassify(doc);
        std::map<Row, int> rows = Members(doc);
        ASSERT_EQ(rows.size(), 3u);
        const ArchiveMember& changed = doc.m_pMembers[At(rows, "doc.txt", 0)];
        EXPECT_EQ(changed.status, KS_CHANGED);
        EXPECT_EQ(changed.editionMark, c.mark) << c.keepOld << c.earlierDisk;
        for (uint16_t edition : {1, 2}) {
            EXPECT_EQ(doc.m_pMembers[At(rows, "doc.txt", edition)].status, KS_ABANDONED);
            EXPECT_EQ(doc.m_pMembers[At(rows, "doc.txt", edition)].editionMark, c.olderMark) << c.keepOld << c.earlierDisk;
        }
    }
}

TEST_F(KeenpackBookkeepingTest, DeleteRulesKeepNewFilesOut)
{
    CreateDirectoryA((m_folder / "deep").c_str(), nullptr);
    for (const char* name : {"a.bak", "b.txt", "c.log", "deep\\d.log", "deep\\e.txt"})
        WriteSource(name, "x");
    // The archive has no members, so every row below comes from the rescan. The first record takes
    // in the whole tree, and the second removes *.bak from what it found.
    KeenpackArchiveBuilder b =
        Builder({}, {Record("*.*", 0x8000 | kOptionSubfolders | kOptionKeepTree), Record("*.bak", 0xC000)});
    m_folder.WriteFile("keen.zip", b.Build());
    CZipDoc doc;
    Open(doc);
    using Table = std::map<Row, std::string>;
    Table expected{{{"a.bak", 0}, "removed"},      {{"b.txt", 0}, "New file"},      {{"c.log", 0}, "New file"},
                   {{"deep/d.log", 0}, "New file"}, {{"deep/e.txt", 0}, "New file"}};
    EXPECT_EQ(Statuses(doc), expected);
    int count = 0;
    uint64_t bytes = 0;
    // Four new files remain, two at the top and two in deep; a.bak was found as well but must not
    // be counted among them.
    doc.CountByStatus(KS_NEW, count, bytes);
    EXPECT_EQ(count, 4);

    // Found again, a removed file is new until the rules apply anew.
    g_ZipObject.m_pCurrentDocument = &doc;
    // Classification is called alone here, to see the state between the two steps. a.bak turns
    // new, and the rescan that follows makes it removed again.
    ASSERT_EQ(doc.ClassifyKeenpackMembers(), 1);
    EXPECT_EQ(StatusOf(doc, "a.bak"), KS_NEW);
    doc.RescanKeenpackSources();
    EXPECT_EQ(Statuses(doc), expected);

    // A rule made from a member joins the records and holds at the next rescan.
    ASSERT_NE(At(Members(doc), "b.txt", 0), -1);
    // The rule changes nothing the test relies on until the next pass, so the table is compared
    // after Reclassify. From then on b.txt is expected to be removed too.
    doc.AddDeleteRule(At(Members(doc), "b.txt", 0));
    Reclassify(doc);
    expected[{"b.txt", 0}] = "removed";
    EXPECT_EQ(Statuses(doc), expected);

    // On the tree: the recorded folder alone, or with its subfolders.
    int recorded = doc.m_pSources[doc.m_nFirstSource].folder;
    struct Case
    {
        BOOL subfolders;
        std::vector<std::string> removed;
    };
    for (const Case& c : {Case{FALSE, {"c.log"}}, Case{TRUE, {"c.log", "deep/d.log"}}}) {
        // Starts each case from the statuses the records give, before the rule is applied straight
        // to the tree.
        Reclassify(doc);
        doc.m_sourceTree.ApplyDeleteRuleToTree(recorded, c.subfolders, "*.log");
        for (const char* name : {"c.log", "deep/d.log", "deep/e.txt"}) {
            // deep/e.txt is in neither list, since *.log does not match it: a rule with subfolders
            // must still go by the mask.
            bool removed = std::find(c.removed.begin(), c.removed.end(), name) != c.removed.end();
            EXPECT_EQ(StatusOf(doc, name), removed ? KS_REMOVED : KS_NEW)
                << name << " subfolders " << c.subfolders;
        }
    }
}

TEST_F(KeenpackBookkeepingTest, PastTheCapacityTheRescanAddsNoFolderAndWarnsOnce)
{
    CreateDirectoryA((m_folder / "later").c_str(), nullptr);
    WriteSource("top.txt", "x");
    WriteSource("later\\inner.txt", "x");
    WriteSource("later\\inner2.txt", "x");
    // Delete rules that match nothing fill the block to just below the
    // limit: too little room for one more folder.
    std::vector<KeenpackSourceEntry> records{Record("*.txt", 0x8000 | kOptionSubfolders | kOptionKeepTree)};
    // The length of the block before any rule: the signature, one end for each of the two lists,
    // the trailer, and the first record with its 5-character mask, NUL and child list end. The
    // loop below adds every folder's name with the same two extra bytes.
    uint64_t length = 4 + 1 + 1 + kKeenpackTrailerSize + kKeenpackSourceBodySize + 5 + 2;
    for (const KeenpackFolderEntry& f : FolderListOfPath(m_folder.Path()))
        length += f.name.size() + 2;
    const uint64_t target = kKeenpackCapacity - 8;
    const uint64_t overhead = kKeenpackSourceBodySize + 2;
    // Adds one rule whose mask has exactly the given number of characters, the leading q included,
    // and keeps the running length in step with the record list.
    auto addRule = [&](uint64_t mask) {
        records.push_back(Record("q" + std::string(static_cast<size_t>(mask - 1), 'z'), 0xC000));
        length += overhead + mask;
    };
    // Rules of 200 characters fill most of the space, but stop while enough is left for one or two
    // more. The rest is then split so that the last mask is neither empty nor over 250 characters.
    // With 2 * overhead + 300 bytes left, for example, the next mask gets 150 and the last one the
    // other 150.
    while (target - length >= 2 * overhead + 450)
        addRule(200);
    if (target - length > overhead + 250)
        addRule((target - length - 2 * overhead) / 2);
    addRule(target - length - overhead);
    // The test depends on the exact fill, so it stops here if the arithmetic above no longer
    // matches the block format.
    ASSERT_EQ(length, target);
    KeenpackArchiveBuilder b = Builder({}, records);
    m_folder.WriteFile("keen.zip", b.Build());
    // Must exist before the archive is opened, because the warning already comes up during the
    // opening.
    ScriptedPrompts prompts(IDOK);
    CZipDoc doc;
    Open(doc);
    ASSERT_LE(doc.KeenpackDataLength(), kKeenpackCapacity);
    // The block is still nearly full, so it is the capacity that keeps the files in later out, and
    // not some other reason.
    EXPECT_GT(doc.KeenpackDataLength(), kKeenpackCapacity - 300);
    std::map<Row, std::string> statuses = Statuses(doc);
    EXPECT_EQ(statuses, (std::map<Row, std::string>{{{"top.txt", 0}, "New file"}}));
    // Two files in the subfolder go without a place, but one message covers them both.
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, kFilesCapacity);
    EXPECT_EQ(prompts.Seen()[0].caption, "Warning");
    // Once per document.
    Reclassify(doc);
    EXPECT_EQ(prompts.Seen().size(), 1u);
}

TEST_F(KeenpackBookkeepingTest, HostileIndicesNeverReachTheTables)
{
    WriteSource("a.txt", "x");
    KeenpackArchiveBuilder b = Builder({Member("a.txt", "x"), Member("b.txt", "y"), Member("dir/", "")},
                                       {Record("*.*", 0x8002)});
    m_folder.WriteFile("keen.zip", b.Build());
    struct Case
    {
        const char* what;
        std::function<void(CZipDoc&, int member)> spoil;
        bool valid;   // classification keeps the Keenpack data
    };
    // A bad source folder in a member makes the whole Keenpack data invalid, whereas a bad file
    // link or record folder is passed over and the data stays valid. The free node lies inside the
    // array, so a comparison with the capacity alone would let it through.
    const Case cases[] = {
        {"a source folder far past the tree", [](CZipDoc& d, int m) { d.m_pMembers[m].sourceFolder = 1 << 30; }, false},
        {"a negative source folder", [](CZipDoc& d, int m) { d.m_pMembers[m].sourceFolder = -7; }, false},
        {"a free node of the tree",
         [](CZipDoc& d, int m) { d.m_pMembers[m].sourceFolder = d.m_sourceTree.m_nFolderCapacity - 1; }, false},
        {"a link past the catalogue",
         [](CZipDoc& d, int m) { d.m_sourceTree.m_pFolders[d.m_pMembers[m].sourceFolder].firstFile = 1 << 30; }, true},
        {"a negative link",
         [](CZipDoc& d, int m) { d.m_sourceTree.m_pFolders[d.m_pMembers[m].sourceFolder].firstFile = -9; }, true},
        {"a record's folder past the tree", [](CZipDoc& d, int) { d.m_pSources[d.m_nFirstSource].folder = 1 << 30; }, true},
    };
    for (const Case& c : cases) {
        // Every case opens the archive anew, as the damage is done to the tables in memory and
        // would otherwise carry over.
        CZipDoc doc;
        Open(doc);
        int member = At(Members(doc), "a.txt", 0);
        ASSERT_NE(member, -1) << c.what;
        c.spoil(doc, member);
        // Created after the opening and the damage, so the count covers just the two calls below.
        ScriptedPrompts prompts(IDOK);
        g_ZipObject.m_pCurrentDocument = &doc;
        EXPECT_EQ(doc.ClassifyKeenpackMembers(), c.valid ? 1 : 0) << c.what;
        // Called even after a failed classification: it must neither follow the bad index nor show
        // a second message.
        doc.RescanKeenpackSources();
        EXPECT_EQ(doc.m_bKeenpackValid != FALSE, c.valid) << c.what;
        std::map<Row, std::string> statuses = Statuses(doc);
        if (c.valid) {
            EXPECT_TRUE(prompts.Seen().empty()) << c.what;
        } else {
            ASSERT_EQ(prompts.Seen().size(), 1u) << c.what;
            EXPECT_EQ(prompts.Seen()[0].text, kKeenpackInvalid);
            EXPECT_EQ(prompts.Seen()[0].caption, "Error");
            // Once the data is invalid, the files fall back to plain members, even a.txt whose
            // file is on disk. The folder entry stays unchanged as before.
            EXPECT_EQ(statuses, (std::map<Row, std::string>{{{"a.txt", 0}, "Non Keenpack file"},
                                                           {{"b.txt", 0}, "Non Keenpack file"},
                                                           {{"dir/", 0}, "Unchanged file"}}))
                << c.what;
        }
    }
}

TEST(KeenpackStatusName, EveryStatusAndBeyond)
{
    // Plain numbers instead of the named constants, so that renumbering a status is noticed.
    // Values outside the range, here 9 and -1, give an empty string and not a null pointer.
    const std::pair<int, const char*> rows[] = {
        {0, "Changed file"},  {1, "Unchanged file"},    {2, "Orphaned file"}, {3, "Abandoned file"},
        {4, "New file"},      {5, "removed"},           {6, "Non Keenpack file"}, {7, "present"},
        {8, "present, source newer"}, {9, ""}, {-1, ""},
    };
    for (auto [status, name] : rows)
        EXPECT_STREQ(KeenpackStatusName(status), name) << status;
}

} // namespace
