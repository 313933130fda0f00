// The archive writer in process: write failures injected at every point of
// an update and of a delete leave the archive byte for byte as it was and
// no temporary file behind; old editions keep their own entry.
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/job/ZipObject.h"
#include "support/GlobalStateTest.h"
#include "support/QuietRunner.h"
#include "support/QuietRunner.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"
#include "WriterRun.h"
#include "zipformat/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes so many bytes, then reports the disk full.
class FailingIo : public CCompressorIo
{
public:
    explicit FailingIo(uint64_t budget) : m_budget(budget) {}

protected:
    // Passes on to the real write what the budget still allows, then returns a short count with
    // diskFull set. With 3 bytes left and 10 asked for, 3 reach the file and 3 is returned; with
    // none left the base is not called. A write that exactly uses up the budget still succeeds.
    size_t RawWrite(int descriptor, const uint8_t* bytes, size_t count, bool& diskFull) override
    {
        size_t allowed = static_cast<size_t>(std::min<uint64_t>(count, m_budget));
        size_t done = allowed != 0 ? CCompressorIo::RawWrite(descriptor, bytes, allowed, diskFull) : 0;
        m_budget -= done;
        if (done < count)
            diskFull = true;
        return done;
    }

private:
    uint64_t m_budget;
};

// Runs the writer over a small folder of files. m_editOpened and m_inspect are the hooks that Run
// hands to RunWriter, through which a test reaches the writer's own document during the run.
class ZipDocWriterTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        g_ZipObject.m_keenpackOff = TRUE;
        g_ZipObject.m_keepTree = TRUE;
        g_ZipObject.m_compressionLevel = 2;
        g_ZipObject.m_usePassword = FALSE;
        m_folder.WriteFile("a.txt", std::string(5000, 'a'));
        m_folder.WriteFile("b.txt", "the b file, which changes later");
        m_folder.WriteFile("c.bin", std::string(3000, '\x07'));
        m_archive = m_folder / "t.zip";
    }
    // Adds the names (or marks them for deletion) and runs the writer.
    int Run(const std::vector<std::string>& names, bool remove = false)
    {
        int result = RunWriter(m_folder, m_archive, names, remove, m_editOpened, m_inspect);
        // The inspect hook may hold a reference to this run's document, so it must not survive the
        // run. m_editOpened does stay set for later runs until a test clears it.
        m_inspect = nullptr;
        return result;
    }

    void Touch(const std::string& name, const std::string& bytes) { WriteChanged(m_folder, name, bytes); }

    std::vector<std::string> FolderFiles() const { return FilesIn(m_folder); }

    // Every third budget of bytes short of the whole run fails and leaves the
    // archive as it was; the whole budget writes it.
    void EveryWriteFailureLeavesTheArchive(const std::vector<std::string>& names, bool remove)
    {
        const std::string original = m_folder.ReadFile("t.zip");
        const std::vector<std::string> files = FolderFiles();
        ScriptedPrompts prompts(IDOK);
        int failures = 0;
        // Starts with no byte at all and goes up by 3 until a run succeeds, so the failures fall
        // in early, middle and late writes. The first success replaces the archive and ends the
        // loop.
        for (uint64_t budget = 0;; budget += 3) {
            SCOPED_TRACE(budget);
            FailingIo io(budget);
            CZipDoc::SetWriterIo(&io);
            int result = Run(names, remove);
            // The injected object dies at the end of this pass, so it is taken out before anything
            // can leave the loop.
            CZipDoc::SetWriterIo(nullptr);
            if (result == 0)
                break;
            ++failures;
            ASSERT_EQ(m_folder.ReadFile("t.zip"), original);
            ASSERT_EQ(FolderFiles(), files);
            // Bounds the search, so a writer that fails whatever the budget ends the test instead
            // of looping on.
            ASSERT_LT(budget, 100000u);
        }
        // Guards against an empty pass: 51 failures mean that the budgets from 0 to 150 failed, so
        // the first success came at 153 or later.
        EXPECT_GT(failures, 50);
        EXPECT_NE(m_folder.ReadFile("t.zip"), original);
    }

    TestFolder m_folder;
    std::string m_archive;
    std::function<void(CZipDoc&)> m_editOpened;
    std::function<void()> m_inspect;
};

TEST_F(ZipDocWriterTest, AWriteFailureAnywhereInAnUpdateLeavesTheArchive)
{
    ASSERT_EQ(Run({"a.txt", "b.txt"}), 0);
    // The update then meets three kinds of member: a.txt unchanged, b.txt changed and c.bin new.
    Touch("b.txt", "the b file, changed and longer than before");
    EveryWriteFailureLeavesTheArchive({"a.txt", "b.txt", "c.bin"}, false);
}

TEST_F(ZipDocWriterTest, AWriteFailureAnywhereInADeleteLeavesTheArchive)
{
    ASSERT_EQ(Run({"a.txt", "b.txt", "c.bin"}), 0);
    EveryWriteFailureLeavesTheArchive({"a.txt"}, true);
}

TEST_F(ZipDocWriterTest, AnOldEditionKeepsItsOwnEntryAndData)
{
    ASSERT_EQ(Run({"a.txt", "b.txt"}), 0);
    Touch("b.txt", "the second edition of b");
    // Runs once the document is open and its members are matched with the sources. The mark turns
    // the changed member into an old edition, so the run must keep its data and add the new b.txt
    // beside it.
    m_editOpened = [](CZipDoc& doc) {
        int member = doc.FindMemberByName("b.txt");
        ASSERT_NE(member, -1);
        EXPECT_EQ(doc.m_pMembers[member].status, KS_PRESENT_NEWER);
        doc.m_pMembers[member].editionMark = 1;
    };
    ASSERT_EQ(Run({"a.txt", "b.txt"}), 0);
    m_editOpened = nullptr;

    CZipDoc doc;
    // A local object, so the document must not delete itself on closing.
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
    std::vector<std::pair<std::string, uint32_t>> entries;
    std::vector<uint32_t> offsets;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
        entries.push_back({doc.MemberName(m), doc.m_pMembers[m].central.uncompressedSize});
        offsets.push_back(doc.m_pMembers[m].central.localHeaderOffset);
    }
    const uint32_t first = 31, second = 23;   // the two editions' lengths
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_NE(std::find(entries.begin(), entries.end(), std::make_pair(std::string("b.txt"), first)), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), std::make_pair(std::string("b.txt"), second)), entries.end());
    // Sorting brings equal offsets together, so finding no neighbours alike shows that no two
    // entries share one local header and that each edition has an entry of its own.
    std::sort(offsets.begin(), offsets.end());
    EXPECT_EQ(std::adjacent_find(offsets.begin(), offsets.end()), offsets.end());
}

TEST_F(ZipDocWriterTest, ASourceThatCannotBeOpenedIsLeftOut)
{
    // Share mode 0 refuses a second open, even one from this same process, so the writer meets a
    // sharing violation on b.txt.
    HANDLE locked = CreateFileA((m_folder / "b.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    bool denied = false;
    // The flag is raised during the run, so the open hook only stores an inspect hook, which reads
    // it later while the document still exists. This relies on RunWriter seeing m_inspect as
    // assigned here, after its call began.
    m_editOpened = [&](CZipDoc& doc) { m_inspect = [&] { denied = doc.m_bAccessDenied; }; };
    int result = Run({"a.txt", "b.txt", "c.bin"});
    CloseHandle(locked);
    ASSERT_EQ(result, 0);
    EXPECT_TRUE(denied);
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
    std::vector<std::string> names;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        names.push_back(doc.MemberName(m));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "c.bin"}));
}

TEST_F(ZipDocWriterTest, AMemberWhoseNewSourceIsLockedKeepsItsOldData)
{
    ASSERT_EQ(Run({"a.txt", "b.txt", "c.bin"}), 0);
    Touch("b.txt", "the b file, changed");
    Touch("c.bin", "c changed too");
    HANDLE locked = CreateFileA((m_folder / "b.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    int result = Run({"a.txt", "b.txt", "c.bin"});
    CloseHandle(locked);
    ASSERT_EQ(result, 0);
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
    std::vector<std::pair<std::string, uint32_t>> entries;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        entries.push_back({doc.MemberName(m), doc.m_pMembers[m].central.uncompressedSize});
    std::sort(entries.begin(), entries.end());
    // b.txt keeps the 31 bytes of its first text instead of the 19 of the new one, while c.bin
    // goes from 3000 to 13: one locked source does not hold back the others.
    const std::vector<std::pair<std::string, uint32_t>> expected = {{"a.txt", 5000}, {"b.txt", 31}, {"c.bin", 13}};
    EXPECT_EQ(entries, expected);
}

TEST_F(ZipDocWriterTest, ASourceOf4GiBIsRefusedWithAMessage)
{
    // A sparse file: its length without its bytes.
    HANDLE big = CreateFileA((m_folder / "big.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(big, INVALID_HANDLE_VALUE);
    DWORD returned = 0;
    DeviceIoControl(big, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER size;
    // 0x100000000 is 4294967296, one more than the 32-bit size field of a plain Zip entry can
    // hold.
    size.QuadPart = 0x100000000ll;
    ASSERT_TRUE(SetFilePointerEx(big, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(big));
    CloseHandle(big);
    ScriptedPrompts prompts(IDOK);
    ASSERT_EQ(Run({"a.txt", "big.bin"}), 0);
    std::vector<std::string> texts;
    for (const PromptRequest& r : prompts.Seen())
        texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"File too large for a Zip file (4 GB or more) - not archived !"}));
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
    ASSERT_NE(doc.m_nFirstMember, -1);
    EXPECT_STREQ(doc.MemberName(doc.m_nFirstMember), "a.txt");
    EXPECT_EQ(doc.m_pMembers[doc.m_nFirstMember].next, -1);
    DeleteFileA((m_folder / "big.bin").c_str());
}

TEST_F(ZipDocWriterTest, NothingToDoWhenNothingChanged)
{
    ASSERT_EQ(Run({"a.txt", "b.txt"}), 0);
    // Starts as true, so the check below fails if the hook never ran.
    bool any = true;
    m_editOpened = [&](CZipDoc& doc) { any = doc.FirstMemberOffset(); };
    const std::string before = m_folder.ReadFile("t.zip");
    ASSERT_EQ(Run({"a.txt", "b.txt"}), 0);
    EXPECT_FALSE(any);
    // Written anyway, the archive comes out byte for byte the same.
    EXPECT_EQ(m_folder.ReadFile("t.zip"), before);
}

TEST_F(ZipDocWriterTest, MembersThatOverlapStopTheRunAndLeaveTheArchive)
{
    ASSERT_EQ(Run({"a.txt", "b.txt"}), 0);
    // The second entry is made to point into the first member's data.
    std::string bytes = m_folder.ReadFile("t.zip");
    // Searched from the back, since the end record follows the central directory and its signature
    // could also turn up in member data.
    size_t end = bytes.rfind("PK\x05\x06");
    ASSERT_NE(end, std::string::npos);
    uint8_t* p = reinterpret_cast<uint8_t*>(bytes.data());
    // Standard Zip offsets: byte 16 of the end record holds the start of the central directory;
    // bytes 28, 30 and 32 of an entry hold the lengths of its name, extra field and comment.
    size_t entry = GetU32(p + end + 16);
    size_t second = entry + kCentralHeaderSize + GetU16(p + entry + 28) + GetU16(p + entry + 30) + GetU16(p + entry + 32);
    // Byte 42 of an entry holds the offset of its local header. The second member now starts 20
    // bytes after the first, so their ranges overlap.
    PutU32(p + second + 42, GetU32(p + entry + 42) + 20);
    m_folder.WriteFile("t.zip", bytes);
    ScriptedPrompts prompts(IDOK);
    EXPECT_EQ(Run({"c.bin"}), 1);
    EXPECT_EQ(m_folder.ReadFile("t.zip"), bytes);
    std::vector<std::string> texts;
    for (const PromptRequest& r : prompts.Seen())
        texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Terminal Fault - Internal error - QXE01400 ! "}));
}

TEST_F(ZipDocWriterTest, KeenpackDataWithSourceRecordsReadsBack)
{
    g_ZipObject.m_keenpackOff = FALSE;
    m_editOpened = [](CZipDoc& doc) {
        // With Keenpack on, the name lookup passes over Keenpack members.
        int member = doc.m_nFirstMember;
        ASSERT_NE(member, -1);
        ASSERT_NE(doc.m_pMembers[member].sourceFolder, -1);
        KeenpackSourceRecord body{};
        body.optionWord = kOptionValid | 2;
        body.folder = doc.m_pMembers[member].sourceFolder;
        body.baseFolder = -1;
        // The second record is given this one as its predecessor, which is what makes it the next
        // in the chain when read back.
        int record = doc.AddSourceRecord(body, "*.txt", -1, -1);
        body.optionWord = kOptionValid | kOptionDeleteRule;
        doc.AddSourceRecord(body, "*.bak", record, -1);
        doc.m_userComment = "kept comment";
    };
    ASSERT_EQ(Run({"a.txt", "b.txt"}), 0);
    m_editOpened = nullptr;

    // Reading Keenpack data links the stored folders to the current catalogue, so one must be in
    // place before the document opens. Declared first, it also outlives the document.
    auto catalogue = std::make_unique<CComputerDoc>();
    catalogue->OnNewDocument();
    g_pComputerDoc = catalogue.get();
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    ScriptedPrompts prompts(IDOK);
    ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
    EXPECT_TRUE(prompts.Seen().empty());
    EXPECT_TRUE(doc.m_bKeenpackValid);
    EXPECT_TRUE(doc.m_bSourceRecordsValid);
    EXPECT_EQ(doc.m_userComment, "kept comment");
    int record = doc.m_nFirstSource;
    ASSERT_NE(record, -1);
    EXPECT_STREQ(doc.NameAt(doc.m_pSources[record].name), "*.txt");
    int rule = doc.m_pSources[record].next;
    ASSERT_NE(rule, -1);
    EXPECT_STREQ(doc.NameAt(doc.m_pSources[rule].name), "*.bak");
    EXPECT_EQ(doc.m_pSources[rule].optionWord, kOptionValid | kOptionDeleteRule);
    // Every member and record names the folder of the test's files.
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
        EXPECT_EQ(doc.m_pMembers[m].sourceFolder, doc.m_pSources[record].folder);
        EXPECT_EQ(doc.m_pMembers[m].optionWord & kOptionValid, kOptionValid);
    }
    int found = -1;
    ASSERT_EQ(catalogue->FindPathNode(m_folder.Path().c_str(), found, "*.*", FALSE, nullptr), 0);
    EXPECT_EQ(doc.m_sourceTree.m_pFolders[doc.m_pSources[record].folder].firstFile, found);
    // The length worked out from the records read back must equal the one stored in the trailer,
    // which fails if a record was lost or added on the way.
    EXPECT_EQ(doc.KeenpackDataLength(), doc.m_trailer.keenpackLength);
}

} // namespace
