// The Keenpack update of an archive named on the command line ("/u", "/f",
// "/b") or by the shell's update verb: the check that classifies the
// archive's members against their sources and tells when nothing is to be
// done, and the run that brings the archive up to date.
#include "app/VexloApp.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/job/ZipObject.h"
#include "operations/GuideMode.h"
#include "operations/ZipJobSource.h"
#include "operations/guides/KeenpackNoticeDlg.h"
#include "operations/guides/KeenpackRun.h"

#include <cstdint>
#include <string>

namespace
{
constexpr int kDisplayLimit = 48;
constexpr int kDisplayHead = 3;
constexpr int kKeenpackOperation = 4;

constexpr char kFileNotFound[] = "File not Found !    ";
constexpr char kUpToDate[] = "This Zip file is up to date !    ";
constexpr char kNoKeenpack[] = "No Keenpack information for this file !    ";

// The check also runs on the DDE thread: the notice takes the plain modal
// loop, which leaves the program's other windows as they are.
void ShowNotice(const std::string& path, const char* text)
{
    ShowKeenpackNotice(nullptr, path.c_str(), text, true);
}

// The job kind of a Keenpack mode: a refresh or a rebuild as asked, an
// update otherwise (the shell's update verb comes with no mode).
int KeenpackJobKind(int mode)
{
    if (mode == CZipObject::jobRefresh || mode == CZipObject::jobCreate)
        return mode;
    return CZipObject::jobUpdate;
}
}

BOOL CVexloApp::CheckKeenpackUpdate(char* path)
{
    CZipObject& z = g_ZipObject;
    const std::string full = path != nullptr ? path : "";
    GuideMode = kKeenpackOperation;
    z.m_jobSourceKind = ZipJobSource::kindPrepared;
    z.m_archiveFileName = FindFileNamePart(full.c_str());
    z.m_targetPath = full.c_str();
    char display[kDisplayLimit + 1] = {};
    EllipsizePath(display, full.c_str(), kDisplayLimit, kDisplayHead);
    // Never longer than the path it replaces.
    if (path != nullptr)
        StrCopy(path, display);
    z.m_stepStrings[0] = display;

    // A path that names no file is told so at once, without the archive
    // reader's own warning first.
    CZipDoc* doc = ::GetFileAttributesA(full.c_str()) != INVALID_FILE_ATTRIBUTES ? OpenZipDocument(full.c_str())
                                                                                 : nullptr;
    if (doc == nullptr) {
        ReleaseZipDocument();
        ShowNotice(full, kFileNotFound);
        return TRUE;
    }
    doc->ResetKeenpackState();
    if (doc->m_bKeenpackValid && doc->ClassifyKeenpackMembers() && doc->m_bSourceRecordsValid)
        doc->RescanKeenpackSources();
    // Invalid source data has turned the archive into a plain one.
    if (doc->m_bKeenpackValid) {
        int changed = 0, added = 0;
        uint64_t bytes = 0;
        doc->CountByStatus(0, changed, bytes);
        doc->CountByStatus(4, added, bytes);
        if (changed + added != 0)
            RunKeenpackUpdate();
        else
            ShowNotice(full, kUpToDate);
    } else {
        ShowNotice(full, kNoKeenpack);
    }
    ReleaseZipDocument();
    return TRUE;
}

void CVexloApp::RunKeenpackUpdate()
{
    CZipObject& z = g_ZipObject;
    CZipDoc* doc = z.m_pCurrentDocument;
    if (doc == nullptr)
        return;
    uint16_t word = 0, date = 0;
    int mode = CZipObject::jobNone;
    z.SaveJobOptions(word, mode, date);
    const int kind = KeenpackJobKind(mode);
    z.RestoreJobOptions(doc->m_trailer.optionWord, kind, doc->m_trailer.archiveDate);

    const BOOL doNotOpen = z.m_doNotOpenAfterwards;
    z.m_doNotOpenAfterwards = TRUE;
    RunKeenpackJob(nullptr, kind);
    z.m_doNotOpenAfterwards = doNotOpen;
    z.RestoreJobOptions(word, mode, date);
}
