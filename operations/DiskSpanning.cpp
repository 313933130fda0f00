// The disks of a spanned set: the disk prompts, finishing a disk (its
// truncation and label), the next disk, free space, erasing. The drive is
// reached through RemovableDrive and the archive's file through
// CVolumes::MapPath, so that a simulated drive serves tests and the console
// driver. A disk prompt's OK means the user says the disk is in: the drive
// is then told which one (RemovableDrive::WaitForDisk; the simulated drive
// puts that disk in).
//
// The archive writer reaches these through a DiskChanger made for each run
// on a removable target; the maker is registered when this file is linked.
#include "operations/TargetArchive.h"

#include "engine/archive/DiskChanger.h"
#include "engine/archive/TargetFiles.h"
#include "engine/archive/ZipDoc.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Format.h"
#include "engine/media/RemovableDrive.h"
#include "engine/media/Volumes.h"
#include "operations/ConfirmEraseDlg.h"
#include "operations/DiskPromptDlg.h"
#include "zipformat/ZipRecords.h"

#include "framework/PromptSeam.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

namespace {

const char kAccessFault[] = "Severe Error - File access fault - QXE01100";
const char kTruncationFault[] = "Severe Error - File truncation fault - QXE01200";

// Attempts of FinishDisk's open and of its truncation.
constexpr int kFinishAttempts = 5;
constexpr unsigned kFinishRetryWaitMs = 100;
// A disk prompt answered OK again and again without the disk asked for
// ever being there (a script, a broken drive) ends as a refusal.
constexpr int kMaxDiskPrompts = 25;

int DriveNumber(int letter)
{
    return std::toupper(letter) - 'A';
}

int TargetLetter()
{
    const char* path = g_ZipObject.m_targetPath.GetString();
    return path != nullptr && path[0] != '\0' ? path[0] : 'A';
}

std::shared_ptr<RemovableDrive> DriveOf(int letter)
{
    return RemovableDrive::ForDrive(DriveNumber(letter));
}

std::string TargetFile()
{
    return CVolumes::Current().MapPath(g_ZipObject.m_targetPath.str());
}

// A disk prompt for the current disk number: true on OK (or "Erase disk").
bool AskForDisk(UINT templateId, RunnerProgress* runner)
{
    CDiskPromptDlg prompt(templateId, g_ZipObject.m_diskNumber, PromptOwner(runner));
    return prompt.DoModalEx() == IDOK;
}

void SystemError(const char* text)
{
    CPromptSeam::MessageBox(nullptr, text, "System Error", MB_OK | MB_ICONEXCLAMATION);
}

std::string RootOf(int letter)
{
    return {static_cast<char>(letter), ':', '\\'};
}

// Asks until the label of the disk in the drive names the disk wanted; with
// askFirst even when it does (an unlabelled disk reads as the first one).
int WaitForLabelledDisk(int disk, UINT templateId, RunnerProgress* runner, bool askFirst)
{
    const int letter = TargetLetter();
    g_ZipObject.m_diskNumber = disk;
    for (int shown = 0; askFirst || ReadVolumeDisk(letter) != disk; ++shown) {
        if (shown == kMaxDiskPrompts || !AskForDisk(templateId, runner))
            return 1;
        DriveOf(letter)->WaitForDisk(disk);
        askFirst = false;
    }
    return 0;
}

// The writer's hand-over to these functions for one run.
class SpanningDiskChanger : public DiskChanger
{
public:
    explicit SpanningDiskChanger(RunnerProgress* runner) : m_runner(runner) {}
    int NextDisk() override { return ::NextDisk(m_runner); }
    int FinishDisk(bool forceLabel) override { return ::FinishDisk(forceLabel); }
    int InsertDisk(int disk) override
    {
        CloseTargetFiles();
        if (WaitForLabelledDisk(disk, IDD_INSERT_DISK, m_runner, true) != 0 || !OpenTargetFiles(TargetOpen::existing))
            return 1;
        MeasureDiskSpace(RootOf(TargetLetter()).c_str());
        return 0;
    }

private:
    RunnerProgress* m_runner;
};

std::unique_ptr<DiskChanger> MakeSpanningDiskChanger(RunnerProgress* runner)
{
    return std::make_unique<SpanningDiskChanger>(runner);
}

} // namespace

void InstallDiskSpanning()
{
    DiskChanger::SetMaker(MakeSpanningDiskChanger);
}

bool ArchiveOnDisk(const char* path)
{
    const std::string real = CVolumes::Current().MapPath(path);
    const DWORD attributes = GetFileAttributesA(real.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int CheckLastDisk(RunnerProgress* runner)
{
    CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
    if (doc == nullptr)
        return 0;
    if (doc->m_bKeenpackValid)
        return WaitForLabelledDisk(doc->m_nDirectoryDisk, IDD_UPDATE_DISK, runner, false);
    return doc->IsMultiDisk() ? kResultMultiVolume : 0;
}

int NextDisk(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    if (z.m_targetDriveType != DRIVE_REMOVABLE)
        return kResultOutOfSpace;
    const uint64_t position = z.m_writePosition;
    CloseTargetFiles();
    FinishDisk(true);
    z.m_writePosition = 0;
    ++z.m_diskNumber;
    const int letter = TargetLetter();
    // The disk in hand stays the last; the writer goes on there, once it is
    // back in the drive (asked for at once when the new disk is surely in).
    auto backToDiskBefore = [&](bool newDiskIn) {
        --z.m_diskNumber;
        z.m_writePosition = position;
        if (WaitForLabelledDisk(z.m_diskNumber, IDD_INSERT_DISK, runner, newDiskIn) == 0 &&
            OpenTargetFiles(TargetOpen::orCreate))
            CZipDoc::WriterIo().SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(position), SEEK_SET);
    };
    if (PromptForDisk(letter, runner) != 0) {
        backToDiskBefore(false);
        return 1;
    }
    if (!OpenTargetFiles(TargetOpen::create)) {
        // Not a refusal: the run fails with it, and recovery ends the set on
        // the disk before.
        backToDiskBefore(true);
        ResultCode = kResultCannotCreate;
        return kResultOutOfSpace;
    }
    // Measured again with the file made: an old file of that name is gone.
    MeasureDiskSpace(RootOf(letter).c_str());
    CZipDoc* doc = z.m_pCurrentDocument;
    if (runner != nullptr && doc != nullptr && doc->m_nCurrentMember != -1)
        runner->Stage(RunnerProgress::stageMember, doc->MemberName(doc->m_nCurrentMember), 0,
                      doc->m_pMembers[doc->m_nCurrentMember].central.uncompressedSize);
    return 0;
}

int FinishDisk(bool forceLabel)
{
    const std::string real = TargetFile();
    const int64_t length = static_cast<int64_t>(g_ZipObject.m_writePosition);
    bool opened = false;
    for (int attempt = 0; attempt < kFinishAttempts; ++attempt) {
        if (attempt > 0)
            Sleep(kFinishRetryWaitMs);
        int fd = _sopen(real.c_str(), _O_RDWR | _O_BINARY, _SH_DENYNO);
        if (fd < 0)
            continue;
        opened = true;
        const bool cut = _chsize_s(fd, length) == 0;
        if (_close(fd) == 0 && cut) {
            WriteVolumeLabel(forceLabel);
            return 0;
        }
    }
    SystemError(opened ? kTruncationFault : kAccessFault);
    return opened ? kResultCannotTruncate : kResultCannotAccess;
}

void WriteVolumeLabel(bool forceLabel)
{
    const int letter = TargetLetter();
    const int disk = g_ZipObject.m_diskNumber;
    // A set on one disk gets no label, unless the disk carries the label of
    // a later disk of an older set, which would mislead.
    if (!forceLabel && disk == 0 && ReadVolumeDisk(letter) == 0)
        return;
    DriveOf(letter)->SetLabel(MakeVolumeLabel(disk));
}

void MeasureDiskSpace(const char* root)
{
    const std::shared_ptr<RemovableDrive> drive = DriveOf(root != nullptr && root[0] != '\0' ? root[0] : 'A');
    CCompressorIo& io = CZipDoc::WriterIo();
    DiskSpace space;
    uint64_t capacity = 0;
    if (drive->GetDiskSpace(space)) {
        capacity = space.FreeBytes();
        const int output = g_ZipObject.m_outputDescriptor;
        const int64_t length = output >= 0 ? _filelengthi64(output) : -1;
        if (length > 0)
            capacity += space.RoundToClusters(static_cast<uint64_t>(length));
    }
    io.m_diskCapacity = std::min<uint64_t>(capacity, kMaxArchiveOffset);
}

int PromptForDisk(int driveLetter, RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    const std::shared_ptr<RemovableDrive> drive = DriveOf(driveLetter);
    if (!AskForDisk(IDD_INSERT_DISK, runner))
        return 1;
    for (int shown = 0; shown < kMaxDiskPrompts; ++shown) {
        if (!drive->WaitForDisk(z.m_diskNumber) || !drive->IsReady()) {
            if (!AskForDisk(IDD_INSERT_DISK, runner))
                return 1;
            continue;
        }
        if (z.m_eraseDisk) {
            const int erased = ConfirmEraseAndFormat(driveLetter, runner);
            if (erased == CFormat::cancelled)
                return 1;
            if (erased == IDC_ERASE_NO) {
                if (!AskForDisk(IDD_INSERT_DISK, runner))
                    return 1;
                continue;
            }
        }
        MeasureDiskSpace(RootOf(driveLetter).c_str());
        if (CZipDoc::WriterIo().m_diskCapacity > 0)
            return 0;
        if (!AskForDisk(IDD_DISK_FULL, runner))
            return 1;
    }
    return 1;
}

int ConfirmEraseAndFormat(int driveLetter, RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    if (!z.m_eraseDisk)
        return 1;
    if (z.m_confirmDisketteErase) {
        // Only "Erase" erases: closing the question keeps the disk as it is.
        CConfirmEraseDlg confirm(PromptOwner(runner));
        if (confirm.DoModalEx() != IDC_ERASE_YES)
            return IDC_ERASE_NO;
    }
    CFormat format;
    return format.QuickFormat(DriveNumber(driveLetter), runner);
}
