// Sets spanned over the disks of a simulated removable drive A:, written in
// place by the archive writer through the disk functions: what lies on each
// disk, the labels, the disk prompts and their answers, the refusals, the
// erase of a disk that holds the archive, recovery after a write failure, a
// source denied part-way, and the free space.
#include "SpannedTarget.h"

#include "engine/archive/TargetFiles.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/job/ZipJob.h"
#include "engine/job/ZipObject.h"
#include "engine/media/SimulatedRemovableDrive.h"
#include "operations/ConfirmEraseDlgRes.h"
#include "operations/DiskPromptDlg.h"
#include "operations/TargetArchive.h"
#include "operations/UnZipRunner.h"
#include "operations/ZipExistsDlgRes.h"
#include "RealPrompts.h"
#include "zipformat/ByteOrder.h"
#include "zipformat/ZipRecords.h"

#include "framework/WinApp.h"
#include "support/DialogDriver.h"
#include "support/FailingSourceIo.h"
#include "support/GlobalStateTest.h"
#include "support/QuietRunner.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint64_t kDiskSize = 8 * 1024;
const char kTarget[] = "A:\\set.zip";

// Lets so many writes through whole, then fails every attempt at the next
// one (half of it written each time), then works again: one disk fault in
// the middle of the run.
class FaultyIo : public CCompressorIo
{
public:
    explicit FaultyIo(int goodWrites) : m_goodWrites(goodWrites) {}

protected:
    size_t RawWrite(int descriptor, const uint8_t* bytes, size_t count, bool& diskFull) override
    {
        if (m_goodWrites-- > 0 || m_failures == kWriteAttempts)
            return CCompressorIo::RawWrite(descriptor, bytes, count, diskFull);
        ++m_failures;
        CCompressorIo::RawWrite(descriptor, bytes, count / 2, diskFull);
        diskFull = false;
        return count / 2;
    }

private:
    int m_goodWrites;
    int m_failures = 0;
};

std::string RandomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

class DiskSpanningTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        InstallDiskSpanning();
        g_ZipObject = CZipObject();
        g_ZipObject.m_keenpackOff = TRUE;
        g_ZipObject.m_compressionLevel = 2;
        m_folder.WriteFile("one.bin", RandomBytes(7000, 1));
        m_folder.WriteFile("two.txt", std::string(9000, 't'));
        m_folder.WriteFile("three.bin", RandomBytes(9000, 3));
        m_folder.WriteFile("four.bin", RandomBytes(5000, 4));
        m_drive = std::make_shared<SimulatedRemovableDrive>(m_folder / "disks", kDiskSize);
        m_drive->SetBlankImages(true);
        RemovableDrive::Substitute(0, m_drive);
        CPromptSeam::SetHandler([this](const PromptRequest& request) {
            m_seen.push_back(request);
            const int code = m_answer ? m_answer(request) : IDOK;
            if (request.disk >= 0 && code == IDOK && m_insertDisks)
                m_drive->WaitForDisk(request.disk);
            return PromptAnswer{code};
        });
    }
    void TearDown() override { CloseTargetFiles(); }

    // A zip run of the names to A:\set.zip as the zip runner makes it: the
    // target step, then the writer. The run's result code.
    int Zip(const std::vector<std::string>& names, int jobKind = CZipObject::jobUpdate, bool listed = true)
    {
        ZipJob job(kTarget);
        g_ZipObject.m_jobKind = jobKind;
        if (listed && ArchiveOnDisk(kTarget)) {
            EXPECT_TRUE(job.OpenArchive());
        } else {
            job.NewArchive();
        }
        for (const std::string& name : names)
            EXPECT_TRUE(job.AddFile(m_folder.Path(), name)) << name;
        QuietRunner runner;
        ResultCode = 0;
        int result = OpenSpannedTarget(&runner);
        if (result == 0) {
            job.Document()->WriteRun(&runner);
            result = ResultCode;
        }
        CloseTargetFiles();
        return result;
    }

    std::string DiskFile(int disk) const
    {
        return ReadAll(m_drive->DiskFolder(disk) + "\\set.zip");
    }
    static std::string ReadAll(const std::string& path)
    {
        std::string bytes;
        HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return bytes;
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got != 0)
            bytes.append(buffer, got);
        CloseHandle(h);
        return bytes;
    }
    std::string Label(int disk)
    {
        const int inserted = m_drive->CurrentDisk();
        m_drive->WaitForDisk(disk);
        std::string label;
        m_drive->ReadLabel(label);
        m_drive->WaitForDisk(inserted);
        return label;
    }
    int DiskCount() const { return m_drive->LastUsedDisk() + 1; }

    // The set read back with its last disk in the drive; every member's
    // local header found on its disk at its offset.
    std::vector<CentralHeader> ReadSet()
    {
        m_drive->WaitForDisk(m_drive->LastUsedDisk());
        CZipDoc doc;
        doc.m_bAutoDelete = FALSE;
        std::vector<CentralHeader> members;
        if (!doc.OnOpenDocument(kTarget)) {
            ADD_FAILURE() << "the set does not open";
            return members;
        }
        for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
            const CentralHeader& c = doc.m_pMembers[m].central;
            const std::string disk = DiskFile(c.diskNumber);
            const std::string name = doc.MemberName(m);
            EXPECT_GE(disk.size(), c.localHeaderOffset + kLocalHeaderSize + name.size()) << name;
            if (disk.size() >= c.localHeaderOffset + kLocalHeaderSize + name.size()) {
                EXPECT_EQ(disk.substr(c.localHeaderOffset, 4), std::string("PK\x03\x04")) << name;
                EXPECT_EQ(disk.substr(c.localHeaderOffset + kLocalHeaderSize, name.size()), name);
            }
            members.push_back(c);
        }
        return members;
    }

    TestFolder m_folder;
    std::shared_ptr<SimulatedRemovableDrive> m_drive;
    std::vector<PromptRequest> m_seen;
    std::function<int(const PromptRequest&)> m_answer;
    // A disk prompt answered OK puts its disk in (the reader's prompt only
    // asks; the writer's tells the drive itself).
    bool m_insertDisks = true;
};

TEST_F(DiskSpanningTest, ASetSpansDisksWithinTheirCapacityWithLabelsMarkerAndDescriptors)
{
    for (bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        g_ZipObject.m_usePassword = encrypted;
        g_ZipObject.m_password = encrypted ? "secret" : "";
        ASSERT_EQ(Zip({"one.bin", "two.txt", "three.bin", "four.bin"}), 0);
        ASSERT_GE(DiskCount(), 3);
        for (int disk = 0; disk < DiskCount(); ++disk) {
            EXPECT_LE(DiskFile(disk).size(), kDiskSize) << disk;
            EXPECT_EQ(Label(disk), MakeVolumeLabel(disk));
        }
        EXPECT_EQ(DiskFile(0).substr(0, 4), std::string("PK\x07\x08"));
        const std::vector<CentralHeader> members = ReadSet();
        ASSERT_EQ(members.size(), 4u);
        for (const CentralHeader& c : members) {
            const std::string disk = DiskFile(c.diskNumber);
            const uint64_t dataEnd = uint64_t{c.localHeaderOffset} + kLocalHeaderSize + c.nameLength + c.extraLength +
                                     c.compressedSize;
            const bool onOneDisk = dataEnd <= disk.size();
            // A descriptor for an encrypted member, and for one whose data
            // ran onto the next disk; else the local header was finished.
            EXPECT_EQ((c.flags & kFlagDescriptor) != 0, encrypted || !onOneDisk) << c.localHeaderOffset;
            if (onOneDisk && (c.flags & kFlagDescriptor)) {
                EXPECT_EQ(disk.substr(static_cast<size_t>(dataEnd), 4), std::string("PK\x07\x08"));
            }
            if (!(c.flags & kFlagDescriptor)) {
                EXPECT_EQ(GetU32(reinterpret_cast<const uint8_t*>(disk.data()) + c.localHeaderOffset + 14), c.crc);
            }
        }
        // A new set over the same disks: its own disk 0 is asked for first.
        EXPECT_EQ(m_seen.front().disk, 0);
        EXPECT_EQ(m_seen.front().caption, "Insert disk");
        m_seen.clear();
        for (int disk = 0; disk < DiskCount(); ++disk) {
            m_drive->WaitForDisk(disk);
            DeleteFileA((m_drive->DiskFolder(disk) + "\\set.zip").c_str());
            m_drive->SetLabel("");
        }
        m_drive->WaitForDisk(0);
    }
}

TEST_F(DiskSpanningTest, WhereverTheDisksEndTheSetReadsBack)
{
    // A last member a few bytes longer each time puts each record, the
    // directory's first entry and the end record in turn at the end of a
    // disk (disks hold whole 512-byte clusters).
    for (size_t length = 850; length < 1250; length += 4) {
        SCOPED_TRACE(length);
        auto drive = std::make_shared<SimulatedRemovableDrive>(m_folder / ("ends" + std::to_string(length)), 2048);
        m_drive = drive;
        RemovableDrive::Substitute(0, drive);
        m_folder.WriteFile("last.bin", RandomBytes(length, 9));
        ASSERT_EQ(Zip({"two.txt", "four.bin", "last.bin"}, CZipObject::jobCreate), 0);
        for (int disk = 0; disk < DiskCount(); ++disk)
            EXPECT_LE(DiskFile(disk).size(), 2048u) << disk;
        // The end record (no comment) names where the directory starts.
        const std::string last = DiskFile(DiskCount() - 1);
        ASSERT_GE(last.size(), kEndRecordSize);
        const auto* end = reinterpret_cast<const uint8_t*>(last.data() + last.size() - kEndRecordSize);
        EXPECT_EQ(GetU32(end), 0x06054B50u);
        EXPECT_EQ(GetU16(end + 4), DiskCount() - 1);
        const std::string start = DiskFile(GetU16(end + 6));
        EXPECT_EQ(start.substr(GetU32(end + 16), 4), std::string("PK\x01\x02"));
        EXPECT_EQ(ReadSet().size(), 3u);
    }
}

TEST_F(DiskSpanningTest, WhereverTheDisksEndEveryMemberTestsExtractsRestoresAndPreviews)
{
    // As above: each record in turn at a disk's end, members running on to
    // the next disk, the directory starting on an earlier disk than its end.
    const std::vector<std::string> names = {"two.txt", "four.bin", "last.bin"};
    for (size_t length = 850; length < 1250; length += 4) {
        SCOPED_TRACE(length);
        const std::string tag = std::to_string(length);
        auto drive = std::make_shared<SimulatedRemovableDrive>(m_folder / ("unzip" + tag), 2048);
        m_drive = drive;
        RemovableDrive::Substitute(0, drive);
        m_folder.WriteFile("last.bin", RandomBytes(length, 9));
        ASSERT_EQ(Zip(names, CZipObject::jobCreate), 0);
        ASSERT_GE(DiskCount(), 3);
        m_drive->WaitForDisk(m_drive->LastUsedDisk());
        CZipDoc doc;
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnOpenDocument(kTarget));
        for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
            doc.m_pMembers[m].mark = MM_SELECTED;
        g_ZipObject.m_pCurrentDocument = &doc;
        EXPECT_EQ(CUnZipRunner().TestArchive(nullptr), 0);
        g_ZipObject.m_extractFolder = (m_folder / ("out" + tag)).c_str();
        EXPECT_EQ(CUnZipRunner().ExtractSelected(nullptr), 0);
        for (const std::string& name : names)
            EXPECT_EQ(m_folder.ReadFile("out" + tag + "\\" + name), m_folder.ReadFile(name)) << name;
        // A restore without Keenpack data goes to the temporary folder.
        doc.ClearSelection();
        doc.m_pMembers[doc.m_nLastMember].mark = MM_SELECTED;
        g_ZipObject.m_archiveActionKind = CUnZipRunner::actionRestore;
        EXPECT_EQ(CUnZipRunner().RestoreSelected(nullptr), 0);
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        const std::string restored = std::string(temp) + doc.MemberName(doc.m_nLastMember);
        EXPECT_EQ(ReadAll(restored), m_folder.ReadFile(doc.MemberName(doc.m_nLastMember)));
        DeleteFileA(restored.c_str());
        // The preview reads every member into memory from its disks.
        for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
            std::vector<uint8_t> bytes;
            g_ZipObject.m_pCurrentDocument = &doc;
            EXPECT_FALSE(CUnZipRunner().ExtractToBuffer(bytes, m)) << doc.MemberName(m);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), m_folder.ReadFile(doc.MemberName(m)));
        }
        g_ZipObject.m_pCurrentDocument = nullptr;
    }
}

TEST_F(DiskSpanningTest, ASetOnOneDiskIsLabelledOnlyOverTheLabelOfALaterDisk)
{
    struct Case
    {
        const char* before;
        const char* after;
    } cases[] = {
        {"", ""},
        {"MY DISK", "MY DISK"},
        {"PKBACK# 003", "PKBACK# 001"},
        {"PKBACK# 001", "PKBACK# 001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        DeleteFileA((m_drive->DiskFolder(0) + "\\set.zip").c_str());
        m_drive->WaitForDisk(0);
        m_drive->SetLabel(c.before);
        ASSERT_EQ(Zip({"two.txt"}), 0);
        EXPECT_EQ(DiskCount(), 1);
        EXPECT_EQ(Label(0), c.after);
        EXPECT_EQ(ReadSet().size(), 1u);
    }
}

TEST_F(DiskSpanningTest, RefusingTheNextDiskCancelsAndLeavesThePreviousDiskFinished)
{
    m_answer = [](const PromptRequest& r) { return r.disk == 1 ? IDCANCEL : IDOK; };
    EXPECT_EQ(Zip({"one.bin", "two.txt", "three.bin", "four.bin"}), kResultCancelled);
    EXPECT_STREQ(ResultCodeText(kResultCancelled), "Operation cancelled");
    EXPECT_EQ(DiskCount(), 1);
    EXPECT_EQ(Label(0), "PKBACK# 001");
    const std::string first = DiskFile(0);
    EXPECT_LE(first.size(), kDiskSize);
    // Finished at the write position: no bytes of the refused record remain
    // past the end record when the directory fitted, none past the last
    // member's data otherwise.
    EXPECT_EQ(first.substr(0, 4), std::string("PK\x07\x08"));
    bool askedAgain = false;
    for (const PromptRequest& r : m_seen)
        askedAgain = askedAgain || r.disk == 1;
    EXPECT_TRUE(askedAgain);
}

TEST_F(DiskSpanningTest, AFileThatCannotBeMadeOnTheNextDiskFailsTheRunAndTheDiskBeforeEndsTheSet)
{
    // A folder of the archive's name on the second disk: the file cannot be
    // made there. The disk before is asked back and the set ends whole; the
    // second time the second disk is asked for, a good one is put in.
    const std::string blocker = m_drive->DiskFolder(1) + "\\set.zip";
    ASSERT_TRUE(CreateDirectoryA(m_drive->DiskFolder(1).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));
    int secondDiskAsked = 0;
    bool firstDiskAskedBack = false;
    m_answer = [&](const PromptRequest& r) {
        if (r.disk == 1 && ++secondDiskAsked == 2)
            RemoveDirectoryA(blocker.c_str());
        firstDiskAskedBack = firstDiskAskedBack || (r.disk == 0 && secondDiskAsked > 0);
        return IDOK;
    };
    // Whatever their order, the first member fits on the first disk and the
    // set does not.
    EXPECT_EQ(Zip({"one.bin", "two.txt", "four.bin"}, CZipObject::jobCreate), kResultCannotCreate);
    m_answer = nullptr;
    RemoveDirectoryA(blocker.c_str());
    EXPECT_TRUE(firstDiskAskedBack);
    const std::vector<CentralHeader> members = ReadSet();
    EXPECT_GE(members.size(), 1u);
    EXPECT_LT(members.size(), 3u);
}

TEST_F(DiskSpanningTest, ASetWithoutKeenpackDataIsNeitherUpdatedNorDeletedFrom)
{
    ASSERT_EQ(Zip({"one.bin", "two.txt", "three.bin", "four.bin"}), 0);
    ASSERT_GE(DiskCount(), 2);
    std::vector<std::string> before;
    for (int disk = 0; disk < DiskCount(); ++disk)
        before.push_back(DiskFile(disk));
    EXPECT_EQ(Zip({"two.txt"}), kResultMultiVolume);
    EXPECT_STREQ(ResultCodeText(kResultMultiVolume), "Cannot update multi-volume Zip");

    // A delete handed straight to the writer: a member on an earlier disk
    // cannot go, and is reported instead of passed over.
    m_drive->WaitForDisk(m_drive->LastUsedDisk());
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument(kTarget));
    m_drive->WaitForDisk(m_drive->LastUsedDisk());
    g_ZipObject.m_targetPath = kTarget;
    g_ZipObject.m_targetDriveType = DRIVE_REMOVABLE;
    g_ZipObject.m_diskNumber = doc.m_nDirectoryDisk;
    g_ZipObject.m_pCurrentDocument = &doc;
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        if (doc.m_pMembers[m].central.diskNumber == 0)
            doc.m_pMembers[m].mark = MM_DELETE;
    ASSERT_TRUE(OpenTargetFiles(TargetOpen::existing));
    QuietRunner runner;
    ResultCode = 0;
    EXPECT_EQ(doc.DeleteRun(&runner), 1);
    EXPECT_EQ(ResultCode, kResultMultiVolume);
    CloseTargetFiles();
    g_ZipObject.m_pCurrentDocument = nullptr;
    for (int disk = 0; disk < DiskCount(); ++disk)
        EXPECT_EQ(DiskFile(disk), before[disk]) << disk;
}

TEST_F(DiskSpanningTest, AnUpdateOfAKeenpackSetWaitsForTheDiskWhereItsDirectoryStarts)
{
    g_ZipObject.m_keenpackOff = FALSE;
    ASSERT_EQ(Zip({"one.bin", "two.txt", "three.bin"}), 0);
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    m_drive->WaitForDisk(m_drive->LastUsedDisk());
    ASSERT_TRUE(doc.OnOpenDocument(kTarget));
    ASSERT_TRUE(doc.m_bKeenpackValid);
    const int directoryDisk = doc.m_nDirectoryDisk;
    ASSERT_GE(directoryDisk, 1);
    g_ZipObject.m_targetPath = kTarget;
    g_ZipObject.m_pCurrentDocument = &doc;
    for (int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        m_drive->WaitForDisk(0);
        m_seen.clear();
        m_answer = [&](const PromptRequest&) { return answer; };
        EXPECT_EQ(CheckLastDisk(nullptr), answer == IDOK ? 0 : 1);
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].templateId, static_cast<UINT>(IDD_UPDATE_DISK));
        EXPECT_EQ(m_seen[0].disk, directoryDisk);
        EXPECT_EQ(m_drive->CurrentDisk(), answer == IDOK ? directoryDisk : 0);
        EXPECT_EQ(g_ZipObject.m_diskNumber, directoryDisk);
    }
    g_ZipObject.m_pCurrentDocument = nullptr;
    m_answer = nullptr;
}

TEST_F(DiskSpanningTest, ADiskThatHoldsTheArchiveIsAskedAboutAndErasedOnlyWhenConfirmed)
{
    struct Case
    {
        const char* what;
        int confirm;        // the answer to "Confirm disk erase"
        bool replaced;
    } cases[] = {
        {"erase", IDC_ERASE_YES, true},
        {"do not erase", IDC_ERASE_NO, false},
        {"closed", IDCANCEL, false},
    };
    g_ZipObject.m_noReplacePrompt = FALSE;   // the user asked to be asked
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Zip({"two.txt", "four.bin"}, CZipObject::jobCreate), 0);
        const std::string before = DiskFile(0);
        m_drive->SetLabel("KEEP ME");
        m_seen.clear();
        int existsAsked = 0;
        m_answer = [&](const PromptRequest& r) {
            if (r.kind == "zip-exists-disk")
                return ++existsAsked == 1 ? IDC_ZIP_EXISTS_ERASE : IDCANCEL;
            if (r.kind == "confirm-erase")
                return c.confirm;
            return IDOK;
        };
        // The catalogue does not list the disk: the disk itself is asked.
        const int result = Zip({"one.bin"}, CZipObject::jobUpdate, false);
        m_answer = nullptr;
        EXPECT_EQ(existsAsked, c.replaced ? 1 : 2);
        if (c.replaced) {
            EXPECT_EQ(result, 0);
            const std::vector<CentralHeader> members = ReadSet();
            EXPECT_EQ(members.size(), 1u);
            EXPECT_EQ(Label(0), "");   // erased: the old label went with the files
        } else {
            EXPECT_EQ(result, kResultCancelled);
            EXPECT_EQ(DiskFile(0), before);
            EXPECT_EQ(Label(0), "KEEP ME");
        }
    }
}

TEST_F(DiskSpanningTest, AWriteFailureInTheRunIsRepairedAfterTheLastCompleteMember)
{
    for (int goodWrites : {1, 3, 6, 12}) {
        SCOPED_TRACE(goodWrites);
        for (int disk = 0; disk <= m_drive->LastUsedDisk(); ++disk) {
            m_drive->WaitForDisk(disk);
            DeleteFileA((m_drive->DiskFolder(disk) + "\\set.zip").c_str());
        }
        m_drive->WaitForDisk(0);
        FaultyIo faulty(goodWrites);
        CZipDoc::SetWriterIo(&faulty);
        const int result = Zip({"one.bin", "two.txt", "three.bin", "four.bin"}, CZipObject::jobCreate);
        CZipDoc::SetWriterIo(nullptr);
        // The fault is the run's result; whatever was complete is listed.
        EXPECT_NE(result, 0);
        EXPECT_NE(result, kResultCancelled);
        EXPECT_LE(ReadSet().size(), 4u);
        for (int disk = 0; disk < DiskCount(); ++disk)
            EXPECT_LE(DiskFile(disk).size(), kDiskSize);
    }
}

TEST_F(DiskSpanningTest, ASourceDeniedWhileItsHeaderIsOnTheDiskInHandIsLeftOutOfTheSet)
{
    // A denial at any read of any source: while the member's header is on
    // the disk in the drive its bytes are given back and the set goes on
    // without it; once they run onto the next disk the run fails and the set
    // is repaired after its last complete member.
    int leftOut = 0;
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE(failAt);
        auto drive = std::make_shared<SimulatedRemovableDrive>(m_folder / ("denied" + std::to_string(failAt)),
                                                               kDiskSize);
        m_drive = drive;
        RemovableDrive::Substitute(0, drive);
        FailingSourceIo io(failAt, ERROR_LOCK_VIOLATION);
        CZipDoc::SetWriterIo(&io);
        const int result = Zip({"one.bin", "two.txt", "three.bin", "four.bin"}, CZipObject::jobCreate);
        CZipDoc::SetWriterIo(nullptr);
        if (!io.Failed()) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(ReadSet().size(), 4u);
            break;
        }
        EXPECT_NE(result, kResultCancelled);
        const size_t members = ReadSet().size();
        if (result == 0) {
            ++leftOut;
            EXPECT_EQ(members, 3u);
        } else {
            EXPECT_LE(members, 3u);
        }
        for (int disk = 0; disk < DiskCount(); ++disk)
            EXPECT_LE(DiskFile(disk).size(), kDiskSize);
        ASSERT_LT(failAt, 200);
    }
    // At least the first read of each source.
    EXPECT_GE(leftOut, 4);
}

TEST_F(DiskSpanningTest, AWriteFailureWhileMembersMoveDownLosesAtMostTheOneMoving)
{
    auto drive = std::make_shared<SimulatedRemovableDrive>(m_folder / "one", 64 * 1024);
    m_drive = drive;
    RemovableDrive::Substitute(0, drive);
    ASSERT_EQ(Zip({"one.bin", "two.txt", "three.bin", "four.bin"}, CZipObject::jobCreate), 0);
    const std::string original = DiskFile(0);
    // Each member's bytes (header, name, data) by name, and the first one.
    std::map<std::string, std::string> records;
    std::string first;
    uint32_t firstOffset = UINT32_MAX;
    for (const CentralHeader& c : ReadSet()) {
        const std::string name = original.substr(c.localHeaderOffset + kLocalHeaderSize, c.nameLength);
        records[name] = original.substr(c.localHeaderOffset, kLocalHeaderSize + c.nameLength + c.compressedSize);
        if (c.localHeaderOffset < firstOffset) {
            firstOffset = c.localHeaderOffset;
            first = name;
        }
    }
    ASSERT_EQ(records.size(), 4u);
    // Three members move, then the directory's entries and the end record.
    for (int goodWrites : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(goodWrites);
        m_folder.WriteFile("one\\1\\set.zip", original);
        CZipDoc doc;
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnOpenDocument(kTarget));
        doc.m_pMembers[doc.FindMemberByName(first.c_str())].mark = MM_DELETE;
        g_ZipObject.m_targetPath = kTarget;
        g_ZipObject.m_targetDriveType = DRIVE_REMOVABLE;
        g_ZipObject.m_diskNumber = 0;
        g_ZipObject.m_pCurrentDocument = &doc;
        ASSERT_TRUE(OpenTargetFiles(TargetOpen::existing));
        FaultyIo faulty(goodWrites);
        CZipDoc::SetWriterIo(&faulty);
        MeasureDiskSpace("A:\\");
        QuietRunner runner;
        ResultCode = 0;
        // The fault is the run's result: a move that failed (105) or a record.
        EXPECT_EQ(doc.DeleteRun(&runner), 1);
        EXPECT_TRUE(ResultCode == kResultOutOfSpace || ResultCode == kResultCannotExpand) << ResultCode;
        CZipDoc::SetWriterIo(nullptr);
        CloseTargetFiles();
        g_ZipObject.m_pCurrentDocument = nullptr;
        const std::string after = DiskFile(0);
        size_t listed = 0;
        for (const CentralHeader& c : ReadSet()) {
            const std::string name = after.substr(c.localHeaderOffset + kLocalHeaderSize, c.nameLength);
            EXPECT_NE(name, first);
            EXPECT_EQ(after.substr(c.localHeaderOffset, kLocalHeaderSize + c.nameLength + c.compressedSize),
                      records[name])
                << name;
            ++listed;
        }
        EXPECT_GE(listed, 2u);
    }
}

TEST_F(DiskSpanningTest, RecoveryThatNeedsAnEarlierDiskAsksForItAndMayBeGivenUp)
{
    // The fault comes on the second disk before any header lies there, so
    // recovery wants the first disk back; refused, the user may quit.
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "quit" : "first disk put back");
        for (int disk = 0; disk <= m_drive->LastUsedDisk(); ++disk) {
            m_drive->WaitForDisk(disk);
            DeleteFileA((m_drive->DiskFolder(disk) + "\\set.zip").c_str());
        }
        m_drive->WaitForDisk(0);
        int firstDiskAsked = 0;
        m_seen.clear();
        m_answer = [&](const PromptRequest& r) {
            if (r.caption == "Prompt")
                return quit ? IDYES : IDNO;
            if (r.disk == 0 && ++firstDiskAsked == 2)
                return IDCANCEL;
            return IDOK;
        };
        FaultyIo faulty(6);
        CZipDoc::SetWriterIo(&faulty);
        const int result = Zip({"one.bin", "two.txt", "three.bin", "four.bin"}, CZipObject::jobCreate);
        CZipDoc::SetWriterIo(nullptr);
        m_answer = nullptr;
        bool askedToQuit = false;
        for (const PromptRequest& r : m_seen)
            askedToQuit = askedToQuit || r.text == "File recovery in progress \n\n Termination will cause loss of "
                                                   "data ! \n\n Are you sure you want to quit ?      ";
        EXPECT_TRUE(askedToQuit);
        EXPECT_GE(firstDiskAsked, quit ? 2 : 3);
        if (quit) {
            EXPECT_EQ(result, kResultCannotAccess);
        } else {
            EXPECT_NE(result, 0);
            EXPECT_LE(ReadSet().size(), 4u);
            EXPECT_EQ(DiskCount(), 1);
        }
    }
}

TEST_F(DiskSpanningTest, FreeSpaceIsCountedIn64BitsWithTheOpenFileAndClampedToTheArchiveLimit)
{
    struct Case
    {
        uint64_t diskSize;
        uint64_t openFileBytes;    // the output file already on the disk; 0: none open
        uint64_t capacity;
    } cases[] = {
        {1440 * 1024, 0, 1440 * 1024},
        {1440 * 1024, 1000, 1440 * 1024},           // its clusters count as free
        {10ull << 30, 0, kMaxArchiveOffset},        // past 4 GiB: the archive limit
        {(4ull << 30) + 4096, 0, kMaxArchiveOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diskSize);
        auto drive = std::make_shared<SimulatedRemovableDrive>(m_folder / "big", c.diskSize);
        RemovableDrive::Substitute(0, drive);
        g_ZipObject.m_targetPath = kTarget;
        if (c.openFileBytes != 0) {
            m_folder.WriteFile("big\\1\\set.zip", std::string(static_cast<size_t>(c.openFileBytes), 'x'));
            ASSERT_TRUE(OpenTargetFiles(TargetOpen::existing));
        }
        MeasureDiskSpace("A:\\");
        EXPECT_EQ(CZipDoc::WriterIo().m_diskCapacity, c.capacity);
        CloseTargetFiles();
        DeleteFileA((m_folder / "big\\1\\set.zip").c_str());
    }
    RemovableDrive::Substitute(0, m_drive);
}

TEST_F(DiskSpanningTest, TheDiskPromptNamesItsDiskAndItsAnswerSetsEraseDisk)
{
    struct Case
    {
        UINT templateId;
        int disk;
        int answer;
        const char* caption;
        const char* text;
        INT_PTR ends;
        BOOL erase;
    } cases[] = {
        {IDD_INSERT_DISK, 0, IDOK, "Insert disk", "Insert disk #1 ", IDOK, FALSE},
        {IDD_INSERT_DISK, 2, IDC_DISK_PROMPT_ERASE, "Insert disk", "Insert disk #3", IDOK, TRUE},
        {IDD_DISK_FULL, 1, IDCANCEL, "Disk full", "This disk is full !\n\nInsert disk #2", IDCANCEL, FALSE},
        {IDD_UPDATE_DISK, 4, IDOK, "Multi-disk Zip file", "Update / Refresh multi-disk Zip file.\n\nInsert disk #5",
         IDOK, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_seen.clear();
        m_answer = [&](const PromptRequest&) { return c.answer; };
        g_ZipObject.m_eraseDisk = !c.erase;
        CDiskPromptDlg prompt(c.templateId, c.disk);
        EXPECT_EQ(prompt.DoModalEx(), c.ends);
        EXPECT_EQ(g_ZipObject.m_eraseDisk, c.erase);
        ASSERT_EQ(m_seen.size(), 1u);
        EXPECT_EQ(m_seen[0].caption, c.caption);
        EXPECT_EQ(m_seen[0].text, c.text);
        EXPECT_EQ(m_seen[0].disk, c.disk);
        EXPECT_EQ(m_seen[0].templateId, c.templateId);
    }
}

TEST_F(DiskSpanningTest, AFinishedDiskIsCutAtTheWritePositionOrTheFaultIsToldAsASystemError)
{
    struct Case
    {
        const char* target;
        uint64_t writePosition;
        int result;
        const char* message;
    } cases[] = {
        {kTarget, 100, 0, nullptr},
        {"A:\\missing.zip", 100, kResultCannotAccess, "Severe Error - File access fault - QXE01100"},
        {kTarget, 1ull << 62, kResultCannotTruncate, "Severe Error - File truncation fault - QXE01200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_folder.WriteFile("disks\\1\\set.zip", std::string(1000, 'z'));
        m_seen.clear();
        g_ZipObject.m_targetPath = c.target;
        g_ZipObject.m_writePosition = c.writePosition;
        g_ZipObject.m_diskNumber = 1;
        EXPECT_EQ(FinishDisk(false), c.result);
        if (c.message == nullptr) {
            EXPECT_EQ(DiskFile(0).size(), c.writePosition);
            EXPECT_EQ(Label(0), "PKBACK# 002");
            EXPECT_TRUE(m_seen.empty());
        } else {
            ASSERT_EQ(m_seen.size(), 1u);
            EXPECT_EQ(m_seen[0].text, c.message);
            EXPECT_EQ(m_seen[0].caption, "System Error");
            EXPECT_EQ(DiskFile(0).size(), 1000u);
        }
    }
}

TEST_F(DiskSpanningTest, TheDiskIsAskedForUntilOneIsReadyWithRoomOnIt)
{
    struct Case
    {
        const char* what;
        int notReady;               // waits that find the drive empty
        uint64_t filling;           // bytes of another file on the disk
        std::vector<int> answers;   // to the prompts in turn, then OK
        int result;
        std::vector<std::string> captions;
    } cases[] = {
        {"ready", 0, 0, {}, 0, {"Insert disk"}},
        {"not ready twice", 2, 0, {}, 0, {"Insert disk", "Insert disk", "Insert disk"}},
        {"not ready, then refused", 1, 0, {IDOK, IDCANCEL}, 1, {"Insert disk", "Insert disk"}},
        {"full, then refused", 0, kDiskSize, {IDOK, IDCANCEL}, 1, {"Insert disk", "Disk full"}},
        {"refused at once", 0, 0, {IDCANCEL}, 1, {"Insert disk"}},
    };
    m_insertDisks = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_seen.clear();
        m_drive->WaitForDisk(0);
        DeleteFileA((m_folder / "disks\\1\\filling").c_str());
        if (c.filling != 0)
            m_folder.WriteFile("disks\\1\\filling", std::string(static_cast<size_t>(c.filling), 'f'));
        m_drive->FailWaits(c.notReady);
        size_t asked = 0;
        m_answer = [&](const PromptRequest&) { return asked < c.answers.size() ? c.answers[asked++] : IDOK; };
        g_ZipObject.m_targetPath = kTarget;
        g_ZipObject.m_diskNumber = 0;
        EXPECT_EQ(PromptForDisk('A', nullptr), c.result);
        std::vector<std::string> captions;
        for (const PromptRequest& r : m_seen)
            captions.push_back(r.caption);
        EXPECT_EQ(captions, c.captions);
        if (c.result == 0) {
            EXPECT_EQ(CZipDoc::WriterIo().m_diskCapacity, kDiskSize);
        }
    }
    m_answer = nullptr;
}

// The real dialogs, with the program's templates, driven as a person would.
TEST(DiskPromptDialog, ShowsTheDiskAskedForAndEndsAsItsButtonsSay)
{
    struct Case
    {
        UINT templateId;
        int disk;
        int button;         // 0: Escape
        const char* shown;  // the text of the static 109
        INT_PTR ends;
        BOOL erase;
    } cases[] = {
        {IDD_INSERT_DISK, 2, IDC_DISK_PROMPT_ERASE, "Insert disk #3", IDOK, TRUE},
        {IDD_DISK_FULL, 0, IDOK, "Insert disk #1 ", IDOK, FALSE},
        {IDD_READ_DISK, 1, IDCANCEL, "Insert disk #2", IDCANCEL, FALSE},
        {IDD_UPDATE_DISK, 3, 0, "Insert disk #4", IDCANCEL, FALSE},
    };
    CWinApp app;
    RealPrompts real;
    const BOOL saved = g_ZipObject.m_eraseDisk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        g_ZipObject.m_eraseDisk = !c.erase;
        std::string shown;
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(c.templateId);
            shown = d.Text(IDC_DISK_PROMPT_TEXT);
            if (c.button == 0)
                d.Key(VK_ESCAPE);
            else
                d.PressAsync(c.button);
        });
        CDiskPromptDlg prompt(c.templateId, c.disk);
        EXPECT_EQ(prompt.DoModalEx(), c.ends);
        EXPECT_TRUE(driver.Finish());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(g_ZipObject.m_eraseDisk, c.erase);
    }
    g_ZipObject.m_eraseDisk = saved;
}

} // namespace
