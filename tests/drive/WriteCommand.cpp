// qmxdrive write: the archive writer itself (CZipDoc::WriteRun and
// DeleteRun) without the zip runner, for the checks of what it writes.
//
//   write ARCHIVE BASE [options] NAME...
//       adds the files BASE\NAME (NAME may hold subfolders) to ARCHIVE,
//       made when it does not exist, else opened and updated; member names
//       are relative to BASE. Keenpack data are off unless --keenpack on;
//       the job kind is update unless --kind says otherwise.
//   --delete     removes the members NAME... instead.
//   --unlisted   with --disks: the archive on the disk is not opened first
//                (as when the catalogue has not listed it), so that the
//                target step finds it on the disk.
//
// With --disks the job works in place on the set, through the zip runner's
// target step for a removable drive (SpannedTarget.h). The result line
// carries the result code and its text ("No Errors", "Operation
// cancelled" ...); the exit code is 1 also when the writer did not write.
#include "Drive.h"

#include "SpannedTarget.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/job/ZipJob.h"
#include "engine/job/ZipObject.h"
#include "engine/media/SimulatedRemovableDrive.h"
#include "operations/TargetArchive.h"

#include <memory>

namespace {

// Progress that shows nothing; with --cancel-after it asks the run to stop
// at the Nth step or stage.
class CountingProgress : public RunnerProgress
{
public:
    explicit CountingProgress(int cancelAfter) : m_cancelAfter(cancelAfter) {}
    int Step(uint64_t) override { return Count(); }
    int Stage(int, const char*, uint64_t, uint64_t) override { return Count(); }
    void SaveCounters() override {}
    void RestoreCounters() override {}
    HWND DialogWindow() const override { return nullptr; }

private:
    int Count()
    {
        if (m_cancelAfter > 0 && ++m_steps >= m_cancelAfter && ResultCode == 0)
            ResultCode = kResultCancelled;
        return ResultCode;
    }
    int m_cancelAfter;
    int m_steps = 0;
};

} // namespace

int WriteCommand(const DriveArgs& arguments)
{
    DriveArgs args = InstallDrivePrompts(arguments);
    std::shared_ptr<SimulatedRemovableDrive> disks = UseDisksOption(args);
    bool remove = false;
    bool unlisted = false;
    DriveArgs rest;
    for (const std::string& a : args) {
        if (a == "--delete")
            remove = true;
        else if (a == "--unlisted")
            unlisted = true;
        else
            rest.push_back(a);
    }
    CZipObject& z = g_ZipObject;
    z.m_keenpackOff = TRUE;
    z.m_jobKind = CZipObject::jobUpdate;
    JobOptions options = TakeJobOptions(rest, true);
    if (options.rest.size() < 3)
        DriveFail("usage: qmxdrive write ARCHIVE BASE [options] NAME...");
    const std::string& base = options.rest[1];
    const DriveArgs names(options.rest.begin() + 2, options.rest.end());

    ZipJob job(options.rest[0].c_str());
    const std::string archive = z.m_targetPath.str();
    if (disks ? !unlisted && ArchiveOnDisk(archive.c_str()) : CZipObject::TargetExists(archive.c_str())) {
        if (!job.OpenArchive())
            DriveFail("cannot open " + archive);
    } else {
        job.NewArchive();
    }
    CZipDoc& doc = *job.Document();
    if (remove)
        MarkForDeletion(doc, names);
    else
        for (const std::string& name : names)
            if (!job.AddFile(base, name))
                DriveFail("cannot add " + name);

    CountingProgress progress(options.cancelAfter);
    ResultCode = 0;
    if (disks)
        if (int refused = OpenSpannedTarget(&progress))
            return DriveResult(refused, ResultCodeText(refused));
    const int written = remove ? doc.DeleteRun(&progress) : doc.WriteRun(&progress);
    const int exitCode = DriveResult(ResultCode, ResultCodeText(ResultCode));
    return written == 0 ? exitCode : 1;
}
