/*
 * Runs the quick format on a simulated drive A and compares the disk image left behind with one
 * computed from the original. The fixture puts an image, an old set and a label on disk 1; a test
 * then formats, reads the image file back and checks it by region, along with the drive's journal
 * and the calls the runner received. Failures are injected before the format starts and the
 * answers to its prompts are scripted beforehand. A separate table covers disks and drives that
 * must come through unchanged.
 */
#include "FatImage.h"

#include "engine/job/RunnerProgress.h"
#include "engine/media/FatTable.h"
#include "engine/media/Format.h"
#include "engine/media/SimulatedRemovableDrive.h"
#include "support/GlobalState.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The runner's side of the format: what it was told, and a dialog or none.
struct RecordingRunner : RunnerProgress
{
    int Step(uint64_t amount) override
    {
        // Keeps the latest amount, so that a test can compare the final step with the size
        // announced for the stage. Zero is returned here and from Stage so that the format goes
        // on.
        lastStep = amount;
        return 0;
    }
    int Stage(int kind, const char* text, uint64_t amount, uint64_t size) override
    {
        stages.push_back({kind, amount});
        return 0;
    }
    void SaveCounters() override { ++saves; }
    void RestoreCounters() override { ++restores; }
    HWND DialogWindow() const override { return dialog; }

    // A made-up handle, which the tests compare with the owner of the prompt. Setting it to null
    // gives a runner without a dialog, for which no prompt may appear.
    HWND dialog = reinterpret_cast<HWND>(0x1234);
    std::vector<std::pair<int, uint64_t>> stages;
    uint64_t lastStep = 0;
    int saves = 0;
    int restores = 0;
};

// Drive A: a simulated drive whose disk 1 holds an image and some files.
class QuickFormat : public testing::TestWithParam<const FatGeometry*>
{
protected:
    void SetUp() override
    {
        // 1,457,664 bytes is 2,847 clusters of 512 bytes, the data area of the floppy. The FAT16
        // image runs on a drive of the same stated size, so the free space expected after a format
        // is the same for both.
        m_drive = std::make_shared<SimulatedRemovableDrive>(m_folder / "disks", 1'457'664);
        RemovableDrive::Substitute(0, m_drive);
        m_image = MakeFatImage(*GetParam());
        m_folder.WriteFile("disks\\1.img", m_image.AsString());
        m_folder.WriteFile("disks\\1\\set.zip", "PK old set");
        m_drive->SetLabel("PKBACK# 002");
    }

    FatImage Formatted() const
    {
        // Replaces the bytes alone: the boot fields and bad clusters stay those of the original
        // image, so the regions are looked up by the layout the disk had before the format.
        FatImage after = m_image;
        const std::string bytes = m_folder.ReadFile("disks\\1.img");
        after.bytes.assign(bytes.begin(), bytes.end());
        return after;
    }

    // The image a quick format must leave: FATs cleared from entry 2 up to
    // the last cluster but for the bad marks, the root directory zeroed.
    FatImage Expected() const
    {
        // Starts from the original image, so whatever is not changed below, such as the boot
        // sector, the slack entries and the data area, is expected to survive.
        FatImage want = m_image;
        const FatBootSector& boot = want.boot;
        for (uint32_t copy = 0; copy < boot.fatCount; ++copy)
        {
            uint8_t* fat = want.Sector(boot.FirstFatSector() + copy * boot.sectorsPerFat);
            // The last cluster is clusterCount + 1 because numbering starts at 2: 2,847 clusters
            // end at entry 2,848. Going further would clear the slack that the format has to keep.
            for (uint32_t entry = 2; entry <= boot.clusterCount + 1; ++entry)
                SetFatEntry(fat, entry, boot.type, 0);
            // Clearing first and marking afterwards gives the bad clusters their mark back in this
            // copy, whatever the loop above did to them.
            for (uint32_t bad : want.badClusters)
                SetFatEntry(fat, bad, boot.type, FatBadClusterMark(boot.type));
        }
        std::memset(want.Sector(boot.FirstRootSector()), 0, size_t(boot.RootSectors()) * 512);
        return want;
    }

    bool Untouched() const { return m_folder.ReadFile("disks\\1.img") == m_image.AsString(); }

    // Declared first and so destroyed last, after the folder, the drive pointer and the image.
    GlobalState m_savedState;
    TestFolder m_folder;
    std::shared_ptr<SimulatedRemovableDrive> m_drive;
    FatImage m_image;
    RecordingRunner m_runner;
};

// Compares region by region, so that a failure says where.
void ExpectSameImage(const FatImage& got, const FatImage& want)
{
    const FatBootSector& boot = want.boot;
    // Takes sector numbers and compares equal ranges of both images. The layout comes from the
    // wanted image alone, so a damaged boot sector in the result cannot shift the regions.
    auto region = [&](uint32_t first, uint32_t count) {
        return std::vector<uint8_t>(got.Sector(first), got.Sector(first) + size_t(count) * 512) ==
               std::vector<uint8_t>(want.Sector(first), want.Sector(first) + size_t(count) * 512);
    };
    EXPECT_TRUE(region(0, boot.reservedSectors)) << "boot and reserved sectors";
    for (uint32_t copy = 0; copy < boot.fatCount; ++copy)
        EXPECT_TRUE(region(boot.FirstFatSector() + copy * boot.sectorsPerFat, boot.sectorsPerFat)) << "FAT " << copy;
    EXPECT_TRUE(region(boot.FirstRootSector(), boot.RootSectors())) << "root directory";
    EXPECT_TRUE(region(boot.FirstDataSector(), boot.totalSectors - boot.FirstDataSector())) << "data area";
    ASSERT_EQ(got.bytes.size(), want.bytes.size());
}
}

TEST_P(QuickFormat, ClearsTheFatsAndTheRootKeepingBadClustersAndData)
{
    CFormat format;
    ASSERT_EQ(format.QuickFormat(0, &m_runner), CFormat::formatted);
    const FatImage after = Formatted();
    ExpectSameImage(after, Expected());
    // The second FAT copy is read here, which shows that the marks are kept there too and not just
    // in the first.
    for (uint32_t bad : m_image.badClusters)
        EXPECT_EQ(GetFatEntry(after.Fat(1), bad, m_image.boot.type), FatBadClusterMark(m_image.boot.type)) << bad;
    EXPECT_EQ(GetFatEntry(after.Fat(0), 3, m_image.boot.type), 0u);

    EXPECT_EQ(m_drive->Journal(), (std::vector<std::string>{"lock", "dismount", "unlock", "close"}))
        << "dismounted while locked, then unlocked";
    // The work announced counts one FAT copy, not both: 9 + 14 = 23 sectors for the floppy. The
    // last step must reach that same number, or the progress display would end short of its full
    // length or beyond it.
    const uint64_t sectors = m_image.boot.sectorsPerFat + m_image.boot.RootSectors();
    EXPECT_EQ(m_runner.stages, (std::vector<std::pair<int, uint64_t>>{{RunnerProgress::stageFormatting, sectors}}));
    EXPECT_EQ(m_runner.lastStep, sectors);
    EXPECT_EQ(m_runner.saves, 1);
    EXPECT_EQ(m_runner.restores, 1);

    std::string label = "?";
    ASSERT_TRUE(m_drive->ReadLabel(label));
    EXPECT_EQ(label, "") << "the format takes the label with the root directory";
    uint64_t free = 0;
    ASSERT_TRUE(m_drive->GetFreeBytes(free));
    EXPECT_EQ(free, 1'457'664u) << "the old set is gone";
}

TEST_P(QuickFormat, AWriteFailureAsksAndRetryFormats)
{
    ScriptedPrompts prompts;
    prompts.Answer(IDRETRY);
    // The failure must be set before the format starts, and the answer queued before the prompt
    // comes up.
    m_drive->FailWrite(2);
    CFormat format;
    ASSERT_EQ(format.QuickFormat(0, &m_runner), CFormat::formatted);
    const std::vector<PromptRequest> seen = prompts.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, CFormat::kErrorText);
    // Spells out the first 58 characters, line break included, so that a change to the shared
    // constant is noticed as well.
    EXPECT_EQ(seen[0].text.substr(0, 58), "Error accessing disk - (may require low level formatting)\n");
    EXPECT_EQ(seen[0].style, UINT(MB_RETRYCANCEL | MB_ICONWARNING));
    EXPECT_EQ(seen[0].owner, m_runner.dialog);
    ExpectSameImage(Formatted(), Expected());
    // The failed attempt closes the drive without a dismount, and Retry starts over with a new
    // lock. The counters are therefore saved and restored twice, once for each attempt.
    EXPECT_EQ(m_drive->Journal(), (std::vector<std::string>{"lock", "close", "lock", "dismount", "unlock", "close"}));
    EXPECT_EQ(m_runner.saves, 2);
    EXPECT_EQ(m_runner.restores, 2);
}

TEST_P(QuickFormat, AWriteFailureThenCancelEndsCancelled)
{
    ScriptedPrompts prompts;
    prompts.Answer(IDCANCEL);
    m_drive->FailWrite(1);
    CFormat format;
    EXPECT_EQ(format.QuickFormat(0, &m_runner), CFormat::cancelled);
    EXPECT_EQ(prompts.Seen().size(), 1u);
    // After this failure the image must be the same byte for byte, and the journal shows neither a
    // dismount nor a second lock.
    EXPECT_TRUE(Untouched());
    EXPECT_EQ(m_drive->Journal(), (std::vector<std::string>{"lock", "close"}));
    EXPECT_EQ(m_runner.restores, 1) << "the counters go back on failure too";
}

// Runs the fixture's tests once for each geometry. The geometry's name becomes part of the test
// name, so it has to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Images, QuickFormat, testing::Values(&kFloppy144, &kSmallFat16),
                         [](const testing::TestParamInfo<const FatGeometry*>& info) { return std::string(info.param->name); });

// Disks and drives the format does not take, one a row.
struct RefusalCase
{
    const char* what;
    void (*arrange)(SimulatedRemovableDrive& drive, TestFolder& folder);
    bool dialog;
    int result;
    int prompts;   // error messages shown (answered Cancel)
};

TEST(QuickFormatRefusal, LeavesTheDiskAsItWas)
{
    // A fixed drive counts as formatted without a prompt, although nothing is written. The FAT32
    // row zeroes the 16-bit FAT size at bytes 22 and 23, and the blank disk is 2,880 sectors of
    // zeros.
    const RefusalCase cases[] = {
        {"fixed drive: nothing to do", [](SimulatedRemovableDrive& d, TestFolder&) { d.SetRemovable(false); }, true,
         CFormat::formatted, 0},
        {"FAT32 boot sector",
         [](SimulatedRemovableDrive&, TestFolder& f) {
             std::string image = f.ReadFile("disks\\1.img");
             image[22] = image[23] = 0;
             f.WriteFile("disks\\1.img", image);
         },
         true, CFormat::cancelled, 1},
        {"blank disk: no boot sector",
         [](SimulatedRemovableDrive&, TestFolder& f) { f.WriteFile("disks\\1.img", std::string(2880 * 512, '\0')); },
         true, CFormat::cancelled, 1},
        {"no volume", [](SimulatedRemovableDrive&, TestFolder& f) { DeleteFileA((f / "disks\\1.img").c_str()); }, true,
         CFormat::cancelled, 1},
        {"failure without a dialog is not offered again", [](SimulatedRemovableDrive& d, TestFolder&) { d.FailWrite(1); },
         false, CFormat::cancelled, 0},
    };
    for (const RefusalCase& c : cases)
    {
        GlobalState saved;
        TestFolder folder;
        auto drive = std::make_shared<SimulatedRemovableDrive>(folder / "disks", 1'457'664);
        RemovableDrive::Substitute(0, drive);
        folder.WriteFile("disks\\1.img", MakeFatImage(kFloppy144).AsString());
        c.arrange(*drive, folder);
        // The row without a volume has deleted the image, so there is nothing to read; the empty
        // string then skips the comparison after the format.
        const std::string before = GetFileAttributesA((folder / "disks\\1.img").c_str()) != INVALID_FILE_ATTRIBUTES
                                       ? folder.ReadFile("disks\\1.img")
                                       : "";
        ScriptedPrompts prompts(IDCANCEL);
        RecordingRunner runner;
        if (!c.dialog)
            runner.dialog = nullptr;
        CFormat format;
        EXPECT_EQ(format.QuickFormat(0, &runner), c.result) << c.what;
        EXPECT_EQ(int(prompts.Seen().size()), c.prompts) << c.what;
        if (!before.empty())
        {
            EXPECT_EQ(folder.ReadFile("disks\\1.img"), before) << c.what;
        }
        // Compares the two counters with each other and not with a number, since the rows stop at
        // different points: a save must have its restore wherever the format ends.
        EXPECT_EQ(runner.saves, runner.restores) << c.what;
    }
}
