// qmxdrive zip, delete and keenpack: jobs through CZipRunner without a
// progress dialog, on a catalogue of the process's own.
//
//   zip ARCHIVE [options] PATH...      files, and folders with their files
//       (and subfolders with --subfolders on); member names start at the
//       folder that holds each PATH, so a folder PATH is the names' first
//       part; with --tree off the names are the bare file names.
//   delete ARCHIVE MEMBER...           the named members (names as stored).
//   keenpack update|refresh|rebuild ARCHIVE
//       a job over the archive's recorded source folders, under the
//       archive's own recorded options, as the Keenpack guide runs it.
//
// Member names are compared without regard to case. The result line carries
// the runner's code and its end text ("Zip Complete!", "All files are up to
// date!", "Operation cancelled" ...).
#include "Drive.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipJob.h"
#include "engine/job/ZipObject.h"
#include "engine/media/SimulatedRemovableDrive.h"
#include "operations/ZipJobSource.h"
#include "operations/ZipPasswordDlg.h"
#include "operations/ZipRunner.h"
#include "operations/ZipWarningDlg.h"

#include <memory>

namespace {

int JobKind(const std::string& value)
{
    if (value == "add")
        return CZipObject::jobAdd;
    if (value == "update")
        return CZipObject::jobUpdate;
    if (value == "refresh")
        return CZipObject::jobRefresh;
    if (value == "replace")
        return CZipObject::jobCreate;
    DriveFail("bad value for --kind: " + value);
}

} // namespace

JobOptions TakeJobOptions(const DriveArgs& args, bool zip)
{
    CZipObject& z = g_ZipObject;
    JobOptions options;
    z.m_keepTree = TRUE;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--password") {
            z.m_password = DriveValue(args, i).c_str();
            z.m_usePassword = !z.m_password.IsEmpty();
        } else if (a == "--cancel-after") {
            options.cancelAfter = DriveInteger(a, DriveValue(args, i), 1, 1 << 30);
        } else if (zip && a == "--setting") {
            z.m_compressionLevel = DriveInteger(a, DriveValue(args, i), 0, 4);
        } else if (zip && a == "--keenpack") {
            z.m_keenpackOff = !DriveOnOff(a, DriveValue(args, i));
        } else if (zip && a == "--keep-old") {
            z.m_keepOldEditions = DriveOnOff(a, DriveValue(args, i));
        } else if (zip && a == "--tree") {
            z.m_keepTree = DriveOnOff(a, DriveValue(args, i));
        } else if (zip && a == "--subfolders") {
            z.m_subfoldersZip = DriveOnOff(a, DriveValue(args, i));
        } else if (zip && a == "--kind") {
            z.m_jobKind = JobKind(DriveValue(args, i));
        } else if (zip && a == "--eol") {
            z.m_eolTranslation = DriveInteger(a, DriveValue(args, i), 0, 2);
        } else if (a.rfind("--", 0) == 0) {
            DriveFail("unknown option " + a);
        } else {
            options.rest.push_back(a);
        }
    }
    return options;
}

void MarkForDeletion(CZipDoc& doc, const DriveArgs& names)
{
    doc.ClearSelection();
    for (const std::string& name : names) {
        bool found = false;
        for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
            if (doc.m_pMembers[m].number >= 0 && _stricmp(doc.MemberName(m), name.c_str()) == 0) {
                doc.m_pMembers[m].mark = MM_DELETE;
                found = true;
            }
        if (!found)
            DriveFail("no member " + name);
    }
}

namespace {

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH] = {};
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full)
        DriveFail("bad path " + path);
    return full;
}

// The job on the archive, its target step left to the runner; the runner
// does not open the archive afterwards.
class RunnerJob : public ZipJob
{
public:
    explicit RunnerJob(const std::string& archive) : ZipJob(FullPath(archive).c_str())
    {
        g_ZipObject.m_doNotOpenAfterwards = TRUE;
    }

    // The archive opened as the job's current document; DriveFail when it
    // cannot be read.
    CZipDoc& OpenArchiveOrFail()
    {
        if (!OpenArchive())
            DriveFail("cannot open " + g_ZipObject.m_targetPath.str());
        return *Document();
    }
};

template <typename Run>
int RunAndReport(const JobOptions& options, Run run)
{
    CZipRunner runner;
    int steps = 0;
    if (options.cancelAfter > 0)
        runner.m_onProgressStep = [&steps, &options] {
            if (++steps == options.cancelAfter)
                ResultCode = kResultCancelled;
        };
    const int code = run(runner);
    return DriveResult(code, runner.m_strEndText);
}

// The job's files: the command line's paths through the catalogue.
class PathSource : public ZipJobSource
{
public:
    explicit PathSource(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

    void AddSelectionToJob() override
    {
        CComputerDoc& catalogue = *g_pComputerDoc;
        CZipDoc& doc = *g_ZipObject.m_pCurrentDocument;
        for (const std::string& path : m_paths) {
            int node = -1;
            int record = -1;
            if (catalogue.FindPathNode(path.c_str(), node, "*.*", FALSE, &record) == 0) {
                catalogue.AddFolderToZip(node, g_ZipObject.m_subfoldersZip, catalogue.m_pFolders[node].parent,
                                         nullptr, 0);
            } else if (record != -1 && node != -1) {
                doc.AddFile(IK_FILE, record, nullptr, node, node, 0);
            } else {
                std::printf("warning: not found %s\n", path.c_str());
            }
        }
    }

private:
    std::vector<std::string> m_paths;
};

} // namespace

int ZipCommand(const DriveArgs& arguments)
{
    DriveArgs args = InstallDrivePrompts(arguments);
    std::shared_ptr<SimulatedRemovableDrive> disks = UseDisksOption(args);
    JobOptions options = TakeJobOptions(args, true);
    if (options.rest.size() < 2)
        DriveFail("usage: qmxdrive zip ARCHIVE [options] PATH...");
    std::vector<std::string> paths;
    for (size_t i = 1; i < options.rest.size(); ++i) {
        std::string path = FullPath(options.rest[i]);
        while (path.size() > 3 && path.back() == '\\')
            path.pop_back();
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            DriveFail("no file or folder " + options.rest[i]);
        paths.push_back(path);
    }
    RunnerJob job(options.rest[0]);
    PathSource source(paths);
    g_ZipObject.m_jobSourceKind = ZipJobSource::kindView;
    ZipJobSource* previous = ZipJobSource::Set(ZipJobSource::kindView, &source);
    const int exitCode = RunAndReport(options, [](CZipRunner& r) { return r.RunZip(nullptr); });
    ZipJobSource::Set(ZipJobSource::kindView, previous);
    return exitCode;
}

int DeleteCommand(const DriveArgs& arguments)
{
    DriveArgs args = InstallDrivePrompts(arguments);
    std::shared_ptr<SimulatedRemovableDrive> disks = UseDisksOption(args);
    // The archive keeps its own kind: Keenpack data only where it has them.
    g_ZipObject.m_keenpackOff = TRUE;
    JobOptions options = TakeJobOptions(args, false);
    if (options.rest.size() < 2)
        DriveFail("usage: qmxdrive delete ARCHIVE MEMBER...");
    RunnerJob job(options.rest[0]);
    MarkForDeletion(job.OpenArchiveOrFail(), DriveArgs(options.rest.begin() + 1, options.rest.end()));
    return RunAndReport(options, [](CZipRunner& r) { return r.RunDelete(nullptr); });
}

int KeenpackCommand(const DriveArgs& arguments)
{
    DriveArgs args = InstallDrivePrompts(arguments);
    std::shared_ptr<SimulatedRemovableDrive> disks = UseDisksOption(args);
    JobOptions options = TakeJobOptions(args, false);
    if (options.rest.size() != 2)
        DriveFail("usage: qmxdrive keenpack update|refresh|rebuild ARCHIVE");
    const std::string& verb = options.rest[0];
    const int kind = verb == "update"    ? CZipObject::jobUpdate
                     : verb == "refresh" ? CZipObject::jobRefresh
                     : verb == "rebuild" ? CZipObject::jobCreate
                                         : -1;
    if (kind == -1)
        DriveFail("bad Keenpack job " + verb);
    CZipObject& z = g_ZipObject;
    z.m_keenpackOff = FALSE;
    RunnerJob job(options.rest[1]);
    CZipDoc& doc = job.OpenArchiveOrFail();
    doc.ResetKeenpackState();
    if (doc.m_bKeenpackValid && doc.ClassifyKeenpackMembers() && doc.m_bSourceRecordsValid)
        doc.RescanKeenpackSources();
    // The archive's own recorded options, the job kind the verb's.
    z.RestoreJobOptions(doc.m_trailer.optionWord, kind, doc.m_trailer.archiveDate);
    z.m_jobKind = kind;
    z.m_jobSourceKind = ZipJobSource::kindPrepared;
    if (doc.NeedsPassword() && z.m_password.IsEmpty()) {
        CZipPasswordDlg prompt;
        if (prompt.DoModalEx() != IDOK || z.m_password.IsEmpty())
            return DriveResult(kResultCancelled, ResultCodeText(kResultCancelled));
    }
    if (kind == CZipObject::jobCreate) {
        CZipWarningDlg warning;
        if (warning.DoModalEx() == IDCANCEL)
            return DriveResult(kResultCancelled, ResultCodeText(kResultCancelled));
    }
    return RunAndReport(options, [](CZipRunner& r) { return r.RunZip(nullptr); });
}
