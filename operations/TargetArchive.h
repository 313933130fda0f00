// The job's target archive: deciding whether a zip or delete run updates
// the existing archive or replaces it, the prompts where it exists, the
// disks of a set spanned over removable media (which disk is in the drive,
// finishing a full disk with its truncation and label, asking for the next
// one, erasing and quick-formatting it), and the disk's free space.
//
// The job's state is the settings record's (g_ZipObject): target path,
// current document, update existing, target drive type, disk number, write
// position, input and output descriptors, erase disk. Every function takes
// the run's progress (the zip runner, or a test's stand-in).
//
//   TargetArchive.cpp  OpenTarget and the two "Zip file exists" questions
//   DiskSpanning.cpp   the disk prompts, labels, free space, next disk
#pragma once

class CWnd;
class RunnerProgress;

// The owner of the run's prompts: its progress dialog, or none.
CWnd* PromptOwner(RunnerProgress* runner);

// Opens or creates the target's document and, for a set on a removable
// drive, its files. 0, or a result code (1 after a cancelled prompt).
int OpenTarget(RunnerProgress* runner);
// "Zip file exists" (with "Erase disk" on a removable drive): 0, or 1 after
// Cancel; sets the update-existing field.
int AskZipExistsOnDisk(RunnerProgress* runner);
int AskZipExists(RunnerProgress* runner);
// The two files of a set on the disk in the drive (output read/write, or
// created when not updating; input read-only), and the disk's free space
// measured. 0, 102 or 103; 108 (or 103) with "Access denied to" for an
// archive file that may not be written, which is left as it was.
int OpenDiskFiles(bool update);
// Closes the job's input and output descriptors where they are open.
void CloseFiles();

// With Keenpack data: waits for the set's last disk (the one holding the
// directory). 0, 1 cancelled, or 101 for a set without Keenpack data.
int CheckLastDisk(RunnerProgress* runner);
// Finishes the disk in the drive and has the next one put in. 0 on a new
// disk, 1 refused (the disk before is asked back when it is not in the
// drive), 105 when the target is not spanned or the archive file cannot be
// made on the new disk (result code 102; the disk before is asked back).
int NextDisk(RunnerProgress* runner);
// Truncates the current disk's archive file to the write position and
// labels the disk. 0, 103 or 104.
int FinishDisk(bool forceLabel);
// "PKBACK# nnn" on the target's drive (unless not forced and disk 0).
void WriteVolumeLabel(bool forceLabel);
// The disk capacity (the writer's) from the free space of the drive's root,
// in 64 bits, plus the current output file's clusters when it is open;
// clamped to the archive's 32-bit limit.
void MeasureDiskSpace(const char* root);
// Asks for a disk in the drive until one is ready with free space. 0 ready,
// 1 refused.
int PromptForDisk(int driveLetter, RunnerProgress* runner);
// With erase disk set: "Confirm disk erase" and the quick format. 1 go on
// (formatted, or nothing to do), 1099 do not erase, 2 cancelled.
int ConfirmEraseAndFormat(int driveLetter, RunnerProgress* runner);
// Makes these functions the writer's hand-over between the disks of a set
// (DiskChanger's maker).
void InstallDiskSpanning();
// Whether the archive file lies on the disk in the drive now (the disk
// itself asked, not the catalogue's listing of it).
bool ArchiveOnDisk(const char* path);
