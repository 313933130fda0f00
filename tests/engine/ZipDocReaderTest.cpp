// Reading archives into CZipDoc: crafted Keenpack archives with their source
// tree and records, hostile variants of them, a spanned set on simulated
// disks, and reloading.
#include "CatalogueTest.h"
#include "KeenpackArchiveBuilder.h"
#include "SimulatedDisks.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// The tests compare these texts whole, so the runs of spaces and line breaks count too.
const char kKeenpackInvalid[] = "Error - Keenpack info missing or Invalid !";
const char kMacrosInvalid[] =
    "Error - Keenpack Macros missing or Invalid !        \n\nKeenpack can only Refresh this file !";
const char kNotValidZip[] =
    "This is not a valid Zip file\n\n If you downloaded this file, try downloading another copy\n\n"
    "If the problem persists, contact the files creator.";

// Reduces the recorded prompts to their texts in the order shown, so one comparison checks number,
// order and wording. Captions and template ids need checks of their own.
std::vector<std::string> Texts(const ScriptedPrompts& prompts)
{
    std::vector<std::string> texts;
    for (const PromptRequest& r : prompts.Seen())
        texts.push_back(r.text);
    return texts;
}

// The fixture's folder plays two parts: it holds the archive, and it is the source folder the
// archive records. Because it really exists on disk, the catalogue can find a node for the
// recorded path.
class ZipDocReaderTest : public CatalogueTest
{
protected:

    void SetUp() override
    {
        m_folder.WriteFile("source.txt", "source");
        m_archive = m_folder / "crafted.zip";
    }

    // An archive whose one source folder is the test's folder, with two
    // members from it, a folder entry and a member of another tool.
    KeenpackArchiveBuilder Crafted() const
    {
        KeenpackArchiveBuilder b;
        b.folders = FolderListOfPath(m_folder.Path());
        // Serials are positions in the folder list, counted from 0. The list is one chain from the
        // desktop down to the test's folder, so the last entry is that folder: in a list of five
        // its serial is 4.
        int serial = static_cast<int>(b.folders.size()) - 1;
        // After name and contents come the folder serial, the edition and the option word. The
        // serial -1 gives "foreign.txt" no recorded folder, which makes it the member without
        // Keenpack data.
        b.members = {{"source.txt", "source", serial, 0, 0x8002},
                     {"old.txt", "older", serial, 1, 0x8002},
                     {"sub/", "", serial, 0, 0x8002},
                     {"foreign.txt", "from elsewhere", -1}};
        KeenpackSourceEntry record;
        record.body.optionWord = 0x8002;
        record.body.folderSerial = serial;
        record.body.baseSerial = -1;
        record.name = "*.*";
        // The rule starts as a copy and so shares the folder and the missing base folder; only
        // option word and name differ.
        KeenpackSourceEntry rule = record;
        rule.body.optionWord = 0xC000;
        rule.name = "*.bak";
        b.records = {record, rule};
        b.userComment = "user comment";
        return b;
    }

    void Write(const std::string& bytes) const { m_folder.WriteFile("crafted.zip", bytes); }

    TestFolder m_folder;
    std::string m_archive;
};

TEST_F(ZipDocReaderTest, KeenpackArchiveOpensWithItsFolderTreeAndSourceRecords)
{
    KeenpackArchiveBuilder b = Crafted();
    Write(b.Build());
    CZipDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
    EXPECT_TRUE(doc.m_bKeenpackValid);
    EXPECT_TRUE(doc.m_bSourceRecordsValid);
    EXPECT_FALSE(doc.m_bEmptyDocument);
    EXPECT_EQ(doc.m_userComment, "user comment");
    EXPECT_EQ(doc.m_nFoldersRead, static_cast<int>(b.folders.size()));

    // The tree follows the list, and the recorded folder links to the
    // catalogue's node of the same path.
    const CComputerDoc& tree = doc.m_sourceTree;
    // The node is followed down the first children through the whole list, so after the loop it is
    // the test's own folder. The checks on members and records below rely on that.
    int node = tree.m_nRoot;
    ASSERT_NE(node, -1);
    EXPECT_STREQ(tree.FolderName(node), "Desktop");
    EXPECT_TRUE(tree.m_pFolders[node].flags & FN_ROOT);
    // The count starts at 1 because entry 0 is the root, checked just above.
    for (size_t i = 1; i < b.folders.size(); ++i) {
        node = tree.m_pFolders[node].firstChild;
        ASSERT_NE(node, -1);
        EXPECT_STREQ(tree.FolderName(node), b.folders[i].name.c_str());
    }
    int found = -1;
    // A return of 0 means the path was found; the catalogue's node number then stands in found.
    ASSERT_EQ(s_catalogue->FindPathNode(m_folder.Path().c_str(), found, "*.*", FALSE, nullptr), 0);
    // In a source tree, a folder's firstFile holds the number of the matching catalogue node, not
    // a file of this tree. A folder that no record names, such as the root's first child, keeps
    // -1.
    EXPECT_EQ(tree.m_pFolders[node].firstFile, found);
    EXPECT_EQ(tree.m_pFolders[tree.m_pFolders[tree.m_nRoot].firstChild].firstFile, -1);

    // Classification has sorted the members by source folder and name.
    std::map<std::string, int> byName;
    // The sort on loading changes the order of the members, so they are looked up by name, not by
    // their place in the builder's list.
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        byName[doc.MemberName(m)] = m;
    ASSERT_EQ(byName.size(), 4u);
    for (const char* name : {"source.txt", "old.txt", "sub/"})
        EXPECT_EQ(doc.m_pMembers[byName[name]].sourceFolder, node) << name;
    EXPECT_EQ(doc.m_pMembers[byName["foreign.txt"]].sourceFolder, -1);
    // Folder -1 sorts before every real node, which puts the foreign member first although it was
    // written last.
    EXPECT_EQ(doc.m_nFirstMember, byName["foreign.txt"]);
    const ArchiveMember& old = doc.m_pMembers[byName["old.txt"]];
    EXPECT_EQ(old.edition, 1);
    EXPECT_EQ(old.optionWord, 0x8002);
    EXPECT_EQ(old.number, 1);

    int record = doc.m_nFirstSource;
    ASSERT_NE(record, -1);
    // The serial in the file has become a node index of the source tree, while a base serial of -1
    // stays -1.
    EXPECT_EQ(doc.m_pSources[record].folder, node);
    EXPECT_EQ(doc.m_pSources[record].baseFolder, -1);
    EXPECT_STREQ(doc.NameAt(doc.m_pSources[record].name), "*.*");
    int rule = doc.m_pSources[record].next;
    ASSERT_NE(rule, -1);
    EXPECT_EQ(doc.m_pSources[rule].optionWord, 0xC000);
    EXPECT_STREQ(doc.NameAt(doc.m_pSources[rule].name), "*.bak");
    EXPECT_EQ(doc.m_nLastSource, rule);
    // The length worked out from the loaded document must equal the one stored in the trailer, so
    // a folder or record lost in reading would show here.
    EXPECT_EQ(doc.KeenpackDataLength(), doc.m_trailer.keenpackLength);
}

// One way to damage the archive and the outcome expected. The first function changes the builder
// before the bytes are made, the second the finished bytes, and either may be null. The prompts
// must match exactly, so an empty list demands silence.
struct Hostile
{
    const char* name;
    std::function<void(KeenpackArchiveBuilder&)> spoil;
    std::function<void(std::string&)> spoilFile;
    bool keenpack;          // Keenpack data valid after reading
    bool records;           // source records valid
    std::vector<std::string> prompts;
};

TEST_F(ZipDocReaderTest, EachHostileVariantReadsAsInvalid)
{
    // The two validity flags are independent. Damage to the folder list, the trailer's lengths and
    // offsets or a member's folder costs the Keenpack data but leaves the records flag set; damage
    // confined to the source records does the opposite. Losing the data does not always prompt:
    // 100 bytes after the trailer lose it silently, while 800 bytes do no harm.
    const std::vector<Hostile> table = {
        {"more folders than the list", [](auto& b) { b.editTrailer = [](KeenpackTrailer& t) { ++t.folderCount; }; },
         nullptr, false, true, {kKeenpackInvalid}},
        {"a name without its NUL", [](auto& b) { b.editFolderList = [](std::vector<uint8_t>& l) { l = std::vector<uint8_t>(l.size(), 'x'); }; },
         nullptr, false, true, {kKeenpackInvalid}},
        {"folders nested too deep", [](auto& b) {
             // Two entries stay, then 138 more follow with depths 2 to 139, each nested in the one
             // before.
             b.folders.resize(2);
             for (int d = 2; d < 140; ++d)
                 b.folders.push_back({d, "d"});
         }, nullptr, false, true, {kKeenpackInvalid}},
        {"a drive that is no letter", [](auto& b) { b.folders[2].name = "1:"; }, nullptr, false, true, {kKeenpackInvalid}},
        {"a folder named ..", [](auto& b) { b.folders[3].name = ".."; }, nullptr, false, true, {kKeenpackInvalid}},
        {"a name with a backslash", [](auto& b) { b.folders[3].name = "a\\b"; }, nullptr, false, true, {kKeenpackInvalid}},
        {"block offset off by one", [](auto& b) { b.editTrailer = [](KeenpackTrailer& t) { ++t.blockOffset; }; },
         nullptr, false, true, {kKeenpackInvalid}},
        {"comment lengths disagree", [](auto& b) { b.editTrailer = [](KeenpackTrailer& t) { ++t.userCommentLength; }; },
         nullptr, false, true, {kKeenpackInvalid}},
        {"source records inside the folder list", [](auto& b) { b.editTrailer = [](KeenpackTrailer& t) { t.sourceRecordOffset -= 3; }; },
         nullptr, false, true, {kKeenpackInvalid}},
        {"Keenpack data longer than the file", [](auto& b) { b.editTrailer = [](KeenpackTrailer& t) { t.keenpackLength = 0xFFFFFF00; }; },
         nullptr, false, true, {kKeenpackInvalid}},
        {"a member's folder beyond the list", [](auto& b) { b.members[0].folderSerial = 1000; }, nullptr, false, true,
         {kKeenpackInvalid}},
        {"a record's name length past the block", [](auto& b) {
             // Bytes 18 and 19 of the first record are its name length, low byte first, so F0 FF
             // reads as 0xFFF0, or 65520, far more than the block holds.
             b.editSourceList = [](std::vector<uint8_t>& l) { l[18] = 0xF0; l[19] = 0xFF; };
         }, nullptr, true, false, {kMacrosInvalid}},
        {"a record's name length of 0", [](auto& b) {
             // Clearing the low byte is enough to make the length 0, since the high byte of so
             // short a name is 0 already.
             b.editSourceList = [](std::vector<uint8_t>& l) { l[18] = 0; };
         }, nullptr, true, false, {kMacrosInvalid}},
        {"a record's folder beyond the list", [](auto& b) { b.records[1].body.folderSerial = 77; }, nullptr, true, false,
         {kMacrosInvalid}},
        {"more records than the list", [](auto& b) { b.editTrailer = [](KeenpackTrailer& t) { ++t.sourceRecordCount; }; },
         nullptr, true, false, {kMacrosInvalid}},
        {"a short QX field is no Keenpack data", [](auto& b) { b.members[0].extra = std::string("QX\x0c\x00\x05\x00", 6); },
         nullptr, true, true, {}},
        {"trailer followed by 800 bytes", nullptr, [](std::string& f) { f += std::string(800, 'z'); }, true, true, {}},
        {"trailer followed by 100 bytes", nullptr, [](std::string& f) { f += std::string(100, 'z'); }, false, true, {}},
    };
    for (const Hostile& row : table) {
        SCOPED_TRACE(row.name);
        // Each row spoils a fresh copy, so no damage carries over to the next.
        KeenpackArchiveBuilder b = Crafted();
        if (row.spoil)
            row.spoil(b);
        std::string bytes = b.Build();
        if (row.spoilFile)
            row.spoilFile(bytes);
        Write(bytes);
        // Created anew for each row, so the recorded texts belong to this row alone.
        ScriptedPrompts prompts(IDOK);
        CZipDoc doc;
        // Opening succeeds in every row: bad Keenpack data only reduces the archive to an ordinary
        // Zip file, and its members stay readable.
        ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
        EXPECT_EQ(doc.m_bKeenpackValid != FALSE, row.keenpack);
        EXPECT_EQ(doc.m_bSourceRecordsValid != FALSE, row.records);
        EXPECT_EQ(Texts(prompts), row.prompts);
        int count = 0;
        for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next, ++count) {
            // Once the data is refused, no member may keep a source folder, not even one whose own
            // field was sound; a leftover number would point into a tree that is not valid.
            if (!row.keenpack) {
                EXPECT_EQ(doc.m_pMembers[m].sourceFolder, -1);
            }
        }
        // All four members must still be listed, whatever was spoiled.
        EXPECT_EQ(count, 4);
        if (!row.keenpack) {
            for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
                // The folder entry "sub/" is left out of the status check.
                if (!doc.IsFolderEntry(m)) {
                    EXPECT_EQ(doc.m_pMembers[m].status, KS_NON_KEENPACK);
                }
            }
        }
    }
}

TEST_F(ZipDocReaderTest, BrokenDirectoriesGiveTheLoadMessageAndAnEmptyDocument)
{
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> table = {
        {"a central header's signature", [](std::string& f) { f[f.find("PK\x01\x02")] = 'Q'; }},
        {"a name with a NUL", [](std::string& f) { f[f.find("PK\x01\x02") + 46] = '\0'; }},
        {"more entries than the directory", [](std::string& f) {
             // The end record comes last, so the search runs from the back. Its total then claims
             // 9 entries where the directory holds 4.
             size_t end = f.rfind("PK\x05\x06");
             f[end + 10] = 9;   // total entries
         }},
    };
    for (const auto& [name, spoil] : table) {
        SCOPED_TRACE(name);
        KeenpackArchiveBuilder b = Crafted();
        // Without Keenpack data, the damage can only concern the plain Zip directory.
        b.keenpack = false;
        std::string bytes = b.Build();
        spoil(bytes);
        Write(bytes);
        ScriptedPrompts prompts(IDOK);
        CZipDoc doc;
        // Unlike bad Keenpack data, a broken directory makes the opening itself fail, and members
        // read before the fault must not remain.
        EXPECT_FALSE(doc.OnOpenDocument(m_archive.c_str()));
        EXPECT_EQ(Texts(prompts), std::vector<std::string>{kNotValidZip});
        EXPECT_EQ(doc.m_nFirstMember, -1);
        EXPECT_TRUE(doc.m_bEmptyDocument);
        EXPECT_STREQ(doc.GetTitle(), "Vexlo Explorer");
    }
}

// A set of three disks: a member on each of the first two, the directory
// starting on the second and ending, with the end record, on the third.
class SpannedSetTest : public ZipDocReaderTest
{
protected:
    // Builds two archives of one member each and cuts them into local and central parts, which are
    // then dealt out over three disks. The simulated disks must exist first, since their folders
    // are asked for here.
    void MakeSet(SimulatedDisks& disks)
    {
        KeenpackArchiveBuilder one;
        one.keenpack = false;
        one.members = {{"first.txt", "on disk one"}};
        std::string first = one.Build();
        KeenpackArchiveBuilder two = one;
        two.members = {{"second.txt", "on disk two"}};
        std::string second = two.Build();
        // Local headers with their data, then the central headers.
        size_t firstDirectory = first.find("PK\x01\x02");
        size_t secondDirectory = second.find("PK\x01\x02");
        // The central part runs from the first central signature up to the end record, which is
        // left out because the set gets a single one of its own.
        std::string firstCentral = first.substr(firstDirectory, first.rfind("PK\x05\x06") - firstDirectory);
        std::string secondCentral = second.substr(secondDirectory, second.rfind("PK\x05\x06") - secondDirectory);
        // Disk numbers of the local headers (central offset 34).
        secondCentral[34] = 1;
        // The marker takes four bytes, so the first local header starts at 4 instead of 0. The
        // second member opens its disk without a marker, and its offset stays 0.
        std::string disk1 = "PK\x07\x08" + first.substr(0, firstDirectory);
        // The first member's offset moves by the spanning marker.
        firstCentral[42] = 4;
        std::string disk2 = second.substr(0, secondDirectory) + firstCentral;
        EndRecord e;
        // The end record counts disks from 0: 2 is the third disk, which holds the record, and 1
        // the second, where the directory starts. One of the two entries lies on the last disk.
        e.thisDisk = 2;
        e.directoryDisk = 1;
        e.entriesOnDisk = 1;
        e.totalEntries = 2;
        // The size covers both pieces of the directory, though they lie on different disks; the
        // offset below counts from the start of the second disk alone.
        e.directorySize = static_cast<uint32_t>(firstCentral.size() + secondCentral.size());
        e.directoryOffset = static_cast<uint32_t>(secondDirectory);
        uint8_t end[kEndRecordSize];
        EncodeEndRecord(e, end);
        std::string disk3 = secondCentral + std::string(reinterpret_cast<char*>(end), sizeof end);
        const std::string disksContent[] = {disk1, disk2, disk3};
        for (int d = 0; d < 3; ++d) {
            // The folder of each disk has to exist before its part of the set can be written into
            // it.
            CreateDirectoryA(disks.DiskFolder(d).c_str(), nullptr);
            m_folder.WriteFile(std::to_string(d + 1) + "\\set.zip", disksContent[d]);
        }
    }
};

TEST_F(SpannedSetTest, OpenedFromItsLastDiskPromptsForEachDiskOfTheDirectory)
{
    ScriptedPrompts prompts(IDOK);
    // Disks are numbered from 0 here, so 2 means the last disk is in the drive at the start.
    SimulatedDisks disks(m_folder.Path(), 2);
    MakeSet(disks);
    CZipDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument("A:\\set.zip"));
    std::vector<std::string> names;
    std::vector<int> diskNumbers;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
        names.push_back(doc.MemberName(m));
        diskNumbers.push_back(doc.m_pMembers[m].central.diskNumber);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first.txt", "second.txt"}));
    // Stored disk numbers count from 0 and the prompts from 1, so the member on disk 1 comes from
    // the one asked for as "Insert disk #2".
    EXPECT_EQ(diskNumbers, (std::vector<int>{0, 1}));
    // The end record is read from the third disk first. The directory starts on the second, so
    // that one is asked for, and then the third again for the remaining header.
    EXPECT_EQ(Texts(prompts), (std::vector<std::string>{"Insert disk #2", "Insert disk #3"}));
    for (const PromptRequest& r : prompts.Seen()) {
        EXPECT_EQ(r.templateId, 504u);
        EXPECT_EQ(r.caption, "Multi-disk Zip file");
    }
    EXPECT_TRUE(doc.IsMultiDisk());
}

TEST_F(SpannedSetTest, CancelAtTheDiskPromptAbandonsTheLoad)
{
    ScriptedPrompts prompts(IDOK);
    // Cancel answers the first prompt; the load message after it gets the default, IDOK.
    prompts.Answer(IDCANCEL);
    SimulatedDisks disks(m_folder.Path(), 2);
    MakeSet(disks);
    CZipDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument("A:\\set.zip"));
    // A cancelled load ends with the same message as a damaged file, and the third disk is no
    // longer asked for.
    EXPECT_EQ(Texts(prompts), (std::vector<std::string>{"Insert disk #2", kNotValidZip}));
    EXPECT_EQ(doc.m_nFirstMember, -1);
}

TEST_F(SpannedSetTest, TheWrongLastDiskIsRefusedAfterOneRetry)
{
    ScriptedPrompts prompts(IDOK);
    // Disk 0, the first of the set, is in the drive; it holds no end record. The reader asks for
    // the last disk once, looks again, and then refuses without adding the general load message.
    SimulatedDisks disks(m_folder.Path(), 0);
    MakeSet(disks);
    CZipDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument("A:\\set.zip"));
    EXPECT_EQ(Texts(prompts),
              (std::vector<std::string>{"Ensure last disk of the multidisk set in drive. \n\nPress any key to continue !   ",
                                        "This is not the correct disk. \n\nYou must insert the LAST disk for multi-disk Zip files !   "}));
}

TEST_F(ZipDocReaderTest, ReloadFollowsTheFile)
{
    KeenpackArchiveBuilder b = Crafted();
    b.keenpack = false;
    Write(b.Build());
    CZipDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));

    // Drops "foreign.txt", the last of the four members, so the rewritten file holds three.
    b.members.pop_back();
    Write(b.Build());
    // A reload returns 0 on success and replaces the old list; adding to it would give 7 members
    // instead of 3.
    EXPECT_EQ(doc.ReloadFromFile(), 0);
    int count = 0;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        ++count;
    EXPECT_EQ(count, 3);

    // Deleted meanwhile: no members, path and title kept.
    DeleteFileA(m_archive.c_str());
    // A missing file counts as a failure, but the path is kept, which is what lets the next reload
    // find the file once it is written again.
    EXPECT_EQ(doc.ReloadFromFile(), 1);
    EXPECT_EQ(doc.m_nFirstMember, -1);
    EXPECT_STREQ(doc.m_szPath, m_archive.c_str());
    EXPECT_STREQ(doc.GetTitle(), m_archive.c_str());

    // Broken meanwhile: an empty document.
    std::string bytes = b.Build();
    bytes[bytes.find("PK\x01\x02")] = 'Q';
    Write(bytes);
    // The return value is 1 as for a missing file, so it does not tell the two apart; only here
    // does the document fall back to the empty state and the default title.
    EXPECT_EQ(doc.ReloadFromFile(), 1);
    EXPECT_TRUE(doc.m_bEmptyDocument);
    EXPECT_STREQ(doc.GetTitle(), "Vexlo Explorer");
}

} // namespace
