// A run on the disks of a removable drive. A set spanned over removable
// disks cannot be rebuilt through a temporary file, so the run works in
// place through the two files its target opened (input read-only, output
// read/write, both on the disk in the drive): kept members slide down over
// the gaps, new members follow, a full disk is finished and the next one
// asked for through the run's DiskChanger, and the directory and end record
// end the set on the last disk. A failure part-way is repaired by cutting
// the archive back after its last complete member (RecoverArchive) and
// writing a directory for what is there.
//
// A member counts as kept (mark 1) only once its bytes are in place, so
// that recovery never lists a member whose data was cut.
#include "engine/archive/ZipDoc.h"

#include "engine/archive/ArchiveMemberSorts.h"
#include "engine/archive/DiskChanger.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/TargetFiles.h"
#include "engine/compressor/Compressor.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Volumes.h"

#include "framework/PromptSeam.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <fcntl.h>
#include <io.h>
#include <memory>

namespace {

const char kCannotRecover[] = "Severe Error - Cannot recover file - QXE01300";
const char kRecoveryContinue[] = "File recovery in progress - do you wish to continue ?        ";
const char kRecoveryQuit[] = "File recovery in progress \n\n Termination will cause loss of data ! \n\n Are you sure you "
                             "want to quit ?      ";

// Recovery asks whether to go on after this many attempts at the directory.
constexpr int kRecoveryAttemptsBeforeAsking = 10;
// However the prompts are answered, a run gives up after this many
// recoveries, and after this many refusals of the earlier disk.
constexpr int kMaxRecoveries = 40;
constexpr int kMaxDiskRefusals = 10;

HWND MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    return main != nullptr ? main->m_hWnd : nullptr;
}

void Warn(const char* text, const char* caption)
{
    CPromptSeam::MessageBox(MainWindow(), text, caption, MB_OK | MB_ICONEXCLAMATION);
}

bool AskYes(const char* text)
{
    return CPromptSeam::MessageBox(MainWindow(), text, "Prompt", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The writer's changer for the time of a run: the one a caller set, else
// one made for the run and taken off again at its end.
class RunChanger
{
public:
    RunChanger(CCompressorIo& io, RunnerProgress* runner) : m_io(io)
    {
        if (io.GetDiskChanger() == nullptr) {
            m_made = DiskChanger::Make(runner);
            io.SetDiskChanger(m_made.get());
        }
    }
    ~RunChanger()
    {
        if (m_made)
            m_io.SetDiskChanger(nullptr);
    }
    RunChanger(const RunChanger&) = delete;
    RunChanger& operator=(const RunChanger&) = delete;
    DiskChanger* Get() const { return m_io.GetDiskChanger(); }

private:
    CCompressorIo& m_io;
    std::unique_ptr<DiskChanger> m_made;
};

} // namespace

int CZipDoc::LastCompleteMember(int disk) const
{
    // By offset, not table order: in an update the new members follow the
    // kept ones whatever their place in the table.
    int last = -1;
    for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next) {
        const ArchiveMember& m = m_pMembers[member];
        if (m.mark == MM_KEEP && m.central.diskNumber == disk &&
            (last == -1 || m.central.localHeaderOffset > m_pMembers[last].central.localHeaderOffset))
            last = member;
    }
    return last;
}

void CZipDoc::KeepUntouched(int from)
{
    // Members lie in the table in archive order, and every move so far went
    // below the member that failed: what follows it is as it was.
    for (int member = from; member != -1; member = m_pMembers[member].next) {
        ArchiveMember& m = m_pMembers[member];
        if (m.number < 0 || m.central.diskNumber != m_nDirectoryDisk || m.status == KS_NEW || m.status == KS_REMOVED)
            continue;
        RestoreSavedHeader(member);
        m.editionMark = 0;
        m.mark = MM_KEEP;
    }
}

int CZipDoc::RecoverArchive()
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    io.m_abort = io.m_skipWrites = false;
    CloseTargetFiles();
    if (!OpenTargetFiles(TargetOpen::existing)) {
        Warn(kCannotRecover, "System Error");
        ResultCode = kResultCannotAccess;
        return 0;
    }
    if (m_bDirectoryInProgress) {
        if (++m_nRecoveryAttempts > kRecoveryAttemptsBeforeAsking && !AskYes(kRecoveryContinue)) {
            ResultCode = kResultCannotAccess;
            return 0;
        }
        if (m_nSuspectMember != -1)
            m_pMembers[m_nSuspectMember].mark = MM_NONE;
    } else {
        m_nRecoveryAttempts = 0;
    }
    m_nSuspectMember = -1;
    DiskChanger* changer = io.GetDiskChanger();
    for (;;) {
        // A member whose data ran on onto the disk given up ends past this
        // disk's file: it goes too.
        const int64_t length = _filelengthi64(z.m_outputDescriptor);
        int last = LastCompleteMember(z.m_diskNumber);
        while (last != -1 && m_pMembers[last].central.localHeaderOffset + LocalSizeFromCentral(last) >
                                 static_cast<uint64_t>(std::max<int64_t>(length, 0))) {
            m_pMembers[last].mark = MM_NONE;
            last = LastCompleteMember(z.m_diskNumber);
        }
        if (last != -1) {
            z.m_writePosition = m_pMembers[last].central.localHeaderOffset + LocalSizeFromCentral(last);
            m_nSuspectMember = last;
            break;
        }
        if (z.m_diskNumber == 0) {
            // Nothing complete on the first disk: the directory follows what
            // lies before the first member (the spanning marker of a new set).
            const bool marked = length >= static_cast<int64_t>(kSpanMarkerSize);
            z.m_writePosition = m_bNewArchive ? (marked ? kSpanMarkerSize : 0) : m_nFirstMemberOffset;
            break;
        }
        // Nothing complete on this disk: its file goes, and the disk before
        // it is asked for.
        CloseTargetFiles();
        _unlink(CVolumes::Current().MapPath(z.m_targetPath.str()).c_str());
        const int previous = z.m_diskNumber - 1;
        int refusals = 0;
        while (changer == nullptr || changer->InsertDisk(previous) != 0) {
            const bool givenUp = changer == nullptr || ++refusals >= kMaxDiskRefusals;
            if (givenUp || AskYes(kRecoveryQuit)) {
                if (givenUp)
                    Warn(kCannotRecover, "System Error");
                ResultCode = kResultCannotAccess;
                return 0;
            }
        }
    }
    if (io.SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(z.m_writePosition), SEEK_SET)) {
        Warn(kCannotRecover, "System Error");
        ResultCode = kResultCannotAccess;
        return 0;
    }
    return 1;
}

int CZipDoc::SpannedRun(RunnerProgress* runner, bool compact)
{
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = *s_pWriterIo;
    m_bLimitReached = FALSE;
    m_bAccessDenied = FALSE;
    RunChanger changer(io, runner);
    m_pRunProgress = runner;
    struct RunEnd
    {
        CZipDoc& doc;
        ~RunEnd() { doc.m_pRunProgress = nullptr; }
    } runEnd{*this};
    if (compact && m_bNewArchive)
        return 1;
    if (changer.Get() == nullptr || z.m_outputDescriptor < 0 || (!m_bNewArchive && z.m_inputDescriptor < 0)) {
        ResultCode = kResultCannotAccess;
        return 1;
    }
    if (!compact && !g_Compressor.HasBuffers() && !g_Compressor.AllocateCompressorBuffers())
        return 1;

    SortForRun(compact);
    if (m_bNewArchive) {
        for (int member = m_nFirstMember; member != -1; member = m_pMembers[member].next)
            m_pMembers[member].mark = MM_NONE;
    } else {
        z.m_writePosition = m_nFirstMemberOffset;
    }
    io.m_abort = io.m_skipWrites = false;
    m_bDirectoryInProgress = FALSE;
    m_nRecoveryAttempts = 0;
    m_nSuspectMember = -1;
    z.m_archiveWritten = FALSE;
    auto fail = [&]() {
        CloseTargetFiles();
        RestoreSavedHeaders();
        return 1;
    };
    if (io.SeekCheck(z.m_outputDescriptor, static_cast<int64_t>(z.m_writePosition), SEEK_SET)) {
        ResultCode = kResultCannotAccess;
        return fail();
    }

    // A pass that stops before anything was written leaves the archive as
    // it was; once something was, only recovery and a new directory make it
    // whole again.
    bool touched = m_bNewArchive != FALSE;
    bool failed = false;
    if (compact) {
        failed = CompactRun(runner) != 0;
    } else {
        PrepareRun();
        if (!m_bNewArchive)
            failed = KeepPass(runner) != 0;
        if (!failed && ResultCode == 0) {
            touched = true;
            failed = ProcessMembers(runner) != 0;
        }
    }
    touched = touched || z.m_archiveWritten;
    if (!touched && (failed || ResultCode != 0))
        return fail();
    // A cancel between members leaves every kept member in place; anything
    // else cut something.
    if (io.m_abort || (failed && ResultCode != kResultCancelled)) {
        const int cause = ResultCode;
        if (RecoverArchive() == 0)
            return fail();
        ResultCode = cause;
    }

    // The first failure or the cancel stays the run's result.
    int firstCause = ResultCode;
    for (int attempt = 0;; ++attempt) {
        io.m_abort = io.m_skipWrites = false;
        ResultCode = 0;
        if (WriteDirectory() == 0 && WriteEndRecord() == 0)
            break;
        if (ResultCode == kResultCancelled) {
            // The next disk was refused: the disk in hand is finished.
            CloseTargetFiles();
            return 1;
        }
        if (firstCause == 0)
            firstCause = ResultCode != 0 ? ResultCode : kResultOutOfSpace;
        if (attempt >= kMaxRecoveries) {
            Warn(kCannotRecover, "System Error");
            ResultCode = kResultCannotAccess;
            return fail();
        }
        if (RecoverArchive() == 0)
            return fail();
    }
    m_bDirectoryInProgress = FALSE;
    CloseTargetFiles();
    const int finished = changer.Get()->FinishDisk(false);
    ResultCode = firstCause != 0 ? firstCause : finished;
    z.m_archiveWritten = TRUE;
    m_bNewArchive = FALSE;
    return compact && ResultCode != 0 ? 1 : 0;
}
