// qmxdrive test ARCHIVE [--password P] and qmxdrive extract ARCHIVE DIR
// [options] [MEMBER...]: CUnZipRunner::TestArchive and ExtractSelected over
// the archive opened as a CZipDoc, without a progress dialog. The result
// line carries the runner's code and its end text.
#include "Drive.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "operations/UnZipRunner.h"

#include <cstring>
#include <memory>

namespace {

struct UnzipOptions
{
    DriveArgs rest;
    // 0 means that the run is not cancelled; the option itself accepts 1 and up.
    int cancelAfter = 0;
    std::shared_ptr<SimulatedRemovableDrive> disks;
};

// Takes args by value because UseDisksOption removes its own options from the list. Job settings
// go straight into g_ZipObject, and the rest is returned. With extract false, the extract-only
// options end up as unknown options.
UnzipOptions TakeUnzipOptions(DriveArgs args, bool extract)
{
    UnzipOptions options;
    options.disks = UseDisksOption(args);
    // Only the password and the tree setting are reset here; the unzip operation and the line-end
    // mode keep what g_ZipObject holds unless an option sets them.
    g_ZipObject.m_password = "";
    g_ZipObject.m_rebuildTree = TRUE;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--password") {
            g_ZipObject.m_password = DriveValue(args, i).c_str();
        } else if (a == "--cancel-after") {
            options.cancelAfter = DriveInteger(a, DriveValue(args, i), 1, 1 << 30);
        } else if (extract && a == "--tree") {
            g_ZipObject.m_rebuildTree = DriveOnOff(a, DriveValue(args, i));
        } else if (extract && a == "--eol") {
            g_ZipObject.m_eolTranslation = DriveInteger(a, DriveValue(args, i), 0, 2);
            g_ZipObject.m_convertLfToCrLf = g_ZipObject.m_eolTranslation == 1;
        } else if (extract && a == "--unzip") {
            std::string v = DriveValue(args, i);
            if (v == "add")
                g_ZipObject.m_unzipOperation = 0;
            else if (v == "update")
                g_ZipObject.m_unzipOperation = 1;
            else if (v == "freshen")
                g_ZipObject.m_unzipOperation = 2;
            else
                DriveFail("bad value for --unzip: " + v);
        } else if (a.rfind("--", 0) == 0) {
            // Any leftover word that starts with "--" stops the run, so a member with such a name
            // cannot be given.
            DriveFail("unknown option " + a);
        } else {
            options.rest.push_back(a);
        }
    }
    return options;
}

// Runs the job over the open archive; returns the exit code.
template <typename Run>
int RunOverArchive(const std::string& archive, const UnzipOptions& options, const DriveArgs& members, Run run)
{
    // Set up before the archive is opened, because opening may link Keenpack source folders to the
    // catalogue. g_pComputerDoc only points to it; this function owns it.
    auto catalogue = std::make_unique<CComputerDoc>();
    catalogue->OnNewDocument();
    g_pComputerDoc = catalogue.get();
    auto doc = std::make_unique<CZipDoc>();
    // The unique_ptr owns the document, so the document must not delete itself.
    doc->m_bAutoDelete = FALSE;
    if (!doc->OnOpenDocument(archive.c_str()))
        return DriveResult(kResultCannotAccess, ResultCodeText(kResultCannotAccess));
    doc->ClearSelection();
    // Members form a list linked by next that ends at -1. Without names on the command line, all
    // of them are selected.
    for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next)
        if (members.empty())
            doc->m_pMembers[m].mark = MM_SELECTED;
    for (const std::string& name : members) {
        bool found = false;
        // Does not stop at the first hit, so every member whose name matches without regard to
        // case is selected: "a.txt" also takes "A.TXT".
        for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next)
            if (_stricmp(doc->MemberName(m), name.c_str()) == 0) {
                doc->m_pMembers[m].mark = MM_SELECTED;
                found = true;
            }
        // One unknown name ends the program before the runner starts, so nothing is extracted for
        // the names that did match.
        if (!found)
            DriveFail("no member " + name);
    }
    g_ZipObject.m_pCurrentDocument = doc.get();
    CUnZipRunner runner;
    int steps = 0;
    if (options.cancelAfter > 0)
        runner.m_onProgressStep = [&steps, &options] {
            // Equality sets the code once, at step N: with --cancel-after 3 the first two steps
            // pass and the third cancels.
            if (++steps == options.cancelAfter)
                ResultCode = kResultCancelled;
        };
    int code = run(runner);
    // The global pointers are cleared around the deletion so that they do not outlive what they
    // point to. The document goes before the catalogue it may link to. The runner lives on, as its
    // end text is still needed for the result line.
    g_ZipObject.m_pCurrentDocument = nullptr;
    doc.reset();
    g_pComputerDoc = nullptr;
    return DriveResult(code, runner.m_strEndText);
}

} // namespace

// The empty member list makes RunOverArchive select the whole archive.
int TestCommand(const DriveArgs& arguments)
{
    UnzipOptions options = TakeUnzipOptions(InstallDrivePrompts(arguments), false);
    if (options.rest.size() != 1)
        DriveFail("usage: qmxdrive test ARCHIVE [--password P]");
    return RunOverArchive(options.rest[0], options, {}, [](CUnZipRunner& r) { return r.TestArchive(nullptr); });
}

int ExtractCommand(const DriveArgs& arguments)
{
    UnzipOptions options = TakeUnzipOptions(InstallDrivePrompts(arguments), true);
    if (options.rest.size() < 2)
        DriveFail("usage: qmxdrive extract ARCHIVE DIR [options] [MEMBER...]");
    g_ZipObject.m_extractFolder = options.rest[1].c_str();
    // The first two words are the archive and the folder, so "a.zip out x.txt" leaves x.txt as the
    // only member. The size check above keeps begin() + 2 within the list.
    DriveArgs members(options.rest.begin() + 2, options.rest.end());
    return RunOverArchive(options.rest[0], options, members,
                          [](CUnZipRunner& r) { return r.ExtractSelected(nullptr); });
}
