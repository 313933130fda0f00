/*
 * Checks the simulated removable drive, whose disks are folders and image files under a test
 * folder, then the lookup that picks a drive object, then the Win32 drive. The simulated tests put
 * files or images straight into the disk folders and ask the drive what it sees, so the folder
 * layout is part of what they pin down. Calls number disks from 0, while paths and labels number
 * them from 1. Substitute changes static state that outlives the object under test, so a test that
 * sets a drive has to take it back.
 */
#include "engine/media/RemovableDrive.h"
#include "engine/media/SimulatedRemovableDrive.h"
#include "engine/media/Win32RemovableDrive.h"
#include "support/TestFolder.h"
#include "zipformat/ZipRecords.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(SimulatedRemovableDrive, LabelsAreKeptPerDisk)
{
    TestFolder folder;
    SimulatedRemovableDrive drive(folder / "disks", 1'457'664);
    EXPECT_TRUE(drive.IsRemovable());
    EXPECT_TRUE(drive.IsReady());
    EXPECT_EQ(drive.RootPath(), folder / "disks\\1\\");
    // Starts non-empty so that a ReadLabel that succeeds without writing its output is caught.
    std::string label = "x";
    ASSERT_TRUE(drive.ReadLabel(label));
    EXPECT_EQ(label, "") << "a new disk has no label";

    ASSERT_TRUE(drive.SetLabel(MakeVolumeLabel(0)));
    ASSERT_TRUE(drive.WaitForDisk(1));
    EXPECT_EQ(drive.CurrentDisk(), 1);
    EXPECT_EQ(drive.RootPath(), folder / "disks\\2\\");
    ASSERT_TRUE(drive.ReadLabel(label));
    EXPECT_EQ(label, "");
    ASSERT_TRUE(drive.SetLabel(MakeVolumeLabel(1)));
    EXPECT_FALSE(drive.SetLabel("TWELVE CHARS")) << "FAT labels hold 11 characters";

    ASSERT_TRUE(drive.WaitForDisk(0));
    ASSERT_TRUE(drive.ReadLabel(label));
    EXPECT_EQ(label, "PKBACK# 001");
    // An empty label clears disk 1 alone. Disk 2 must still hold "PKBACK# 002" below, both after
    // this and after the refused 12-character label.
    ASSERT_TRUE(drive.SetLabel(""));
    ASSERT_TRUE(drive.ReadLabel(label));
    EXPECT_EQ(label, "");
    ASSERT_TRUE(drive.WaitForDisk(1));
    ASSERT_TRUE(drive.ReadLabel(label));
    // value_or(0) turns a label that doesn't parse into 0, which fails against the expected 1.
    EXPECT_EQ(SetDiskFromVolumeLabel(label).value_or(0), 1);
}

TEST(SimulatedRemovableDrive, FreeSpaceCountsFilesInWholeClusters)
{
    TestFolder folder;
    // 5220 bytes: the last 100 don't fill a cluster and are dropped, leaving 10.
    SimulatedRemovableDrive drive(folder / "disks", 10 * 512 + 100);
    DiskSpace space;
    ASSERT_TRUE(drive.GetDiskSpace(space));
    EXPECT_EQ(space.bytesPerSector, 512u);
    EXPECT_EQ(space.sectorsPerCluster, 1u);
    EXPECT_EQ(space.totalClusters, 10u);
    EXPECT_EQ(space.freeClusters, 10u);

    folder.WriteFile("disks\\1\\set.zip", std::string(513, 'z'));
    CreateDirectoryA((folder / "disks\\1\\sub").c_str(), nullptr);
    folder.WriteFile("disks\\1\\sub\\a.txt", "a");
    ASSERT_TRUE(drive.SetLabel("PKBACK# 001"));
    ASSERT_TRUE(drive.GetDiskSpace(space));
    EXPECT_EQ(space.freeClusters, 7u) << "two clusters for 513 bytes, one for the file in sub, none for the label";
    uint64_t free = 0;
    ASSERT_TRUE(drive.GetFreeBytes(free));
    EXPECT_EQ(free, 7u * 512);
    EXPECT_EQ(space.RoundToClusters(513), 1024u);

    // Needs 20 clusters on top of the 3 in use, with 10 on the disk; an unsigned 10 - 23 would
    // wrap to a huge count.
    folder.WriteFile("disks\\1\\big.bin", std::string(20 * 512, 'b'));
    ASSERT_TRUE(drive.GetFreeBytes(free));
    EXPECT_EQ(free, 0u) << "a full disk has nothing free, never a wrapped count";
}

TEST(SimulatedRemovableDrive, FreeSpaceOfALargeDiskIsNotCutTo32Bits)
{
    TestFolder folder;
    // 5 GiB cut to 32 bits would come out as 1 GiB. It is a multiple of 512, so counting in
    // clusters loses nothing and both results must match exactly.
    const uint64_t capacity = 5ull << 30;
    SimulatedRemovableDrive drive(folder / "disks", capacity);
    uint64_t free = 0;
    ASSERT_TRUE(drive.GetFreeBytes(free));
    EXPECT_EQ(free, capacity);
    DiskSpace space;
    ASSERT_TRUE(drive.GetDiskSpace(space));
    EXPECT_EQ(space.FreeBytes(), capacity);
}

TEST(SimulatedRemovableDrive, VolumeNeedsItsImageAndALockToWrite)
{
    TestFolder folder;
    SimulatedRemovableDrive drive(folder / "disks", 1'457'664);
    EXPECT_EQ(drive.OpenVolume(), nullptr) << "no image: an unformatted disk";

    // Four sectors, 0 to 3. The image's length sets the end of the volume, not the drive's
    // capacity, so two sectors from 2 can be read and two from 3 cannot.
    folder.WriteFile("disks\\1.img", std::string(4 * 512, '\x11'));
    std::unique_ptr<RemovableVolume> volume = drive.OpenVolume();
    ASSERT_NE(volume, nullptr);
    uint8_t sectors[2 * 512];
    ASSERT_TRUE(volume->ReadSectors(2, 2, sectors));
    EXPECT_EQ(sectors[1023], 0x11);
    EXPECT_FALSE(volume->ReadSectors(3, 2, sectors)) << "past the disk's end";
    const uint8_t zeros[512] = {};
    EXPECT_FALSE(volume->WriteSectors(0, 1, zeros)) << "not locked";
    ASSERT_TRUE(volume->Lock());
    // The count starts here: the write to sector 0 is the first, the next one fails, and its
    // repeat goes through.
    drive.FailWrite(2);
    EXPECT_TRUE(volume->WriteSectors(0, 1, zeros));
    EXPECT_FALSE(volume->WriteSectors(1, 1, zeros)) << "the fault set for the second write";
    EXPECT_TRUE(volume->WriteSectors(1, 1, zeros)) << "a fault comes once";
    EXPECT_TRUE(volume->Dismount());
    EXPECT_TRUE(volume->Unlock());
    // Destroying the volume adds "close" to the journal, so it has to come before the journal is
    // compared.
    volume.reset();
    EXPECT_EQ(drive.Journal(), (std::vector<std::string>{"lock", "dismount", "unlock", "close"}));
    EXPECT_EQ(folder.ReadFile("disks\\1.img").substr(0, 1024), std::string(1024, '\0'));
    EXPECT_EQ(folder.ReadFile("disks\\1.img").substr(1024), std::string(2 * 512, '\x11'));
}

TEST(RemovableDrive, SubstituteTakesTheDrivesPlaceUntilTakenBack)
{
    TestFolder folder;
    auto simulated = std::make_shared<SimulatedRemovableDrive>(folder / "disks", 1'457'664);
    // Substitute returns the drive it replaces, null when none was set. Passing null brings the
    // Win32 drive back.
    EXPECT_EQ(RemovableDrive::Substitute(0, simulated), nullptr);
    EXPECT_EQ(RemovableDrive::ForDrive(0), simulated);
    EXPECT_NE(dynamic_cast<Win32RemovableDrive*>(RemovableDrive::ForDrive(1).get()), nullptr);
    EXPECT_EQ(RemovableDrive::Substitute(0, nullptr), simulated);
    EXPECT_NE(dynamic_cast<Win32RemovableDrive*>(RemovableDrive::ForDrive(0).get()), nullptr);
}

TEST(Win32RemovableDrive, TheSystemDriveIsFixedAndHasSpace)
{
    // C: of the Wine prefix: a fixed drive, always there.
    Win32RemovableDrive drive(2);
    // Drive numbers count from A: as 0, so 2 is C:.
    EXPECT_EQ(drive.RootPath(), "C:\\");
    EXPECT_FALSE(drive.IsRemovable());
    EXPECT_TRUE(drive.IsReady());
    uint64_t free = 0;
    EXPECT_TRUE(drive.GetFreeBytes(free));
    DiskSpace space;
    ASSERT_TRUE(drive.GetDiskSpace(space));
    EXPECT_GT(space.bytesPerSector, 0u);
}
