/*
 * Runs a zip or delete job over shared globals: g_ZipObject, g_CompressorIo and ResultCode. Begin
 * resets that state, then RunJob opens the target, collects the files of a zip job, drives the
 * writer and closes up. During the work, Step and Stage move the dialog's counters and pump
 * messages, so a cancel arrives as a changed ResultCode. As the state is global, one run must end
 * before another begins.
 */
#include "operations/ZipRunner.h"

#include "app/base/AppServices.h"
#include "app/base/OpenPath.h"
#include "app/base/RegistryTable.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderChangeHint.h"
#include "engine/catalogue/FolderNode.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/compressor/Compressor.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "framework/DocTemplate.h"
#include "framework/PromptSeam.h"
#include "framework/WinApp.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/Dragger.h"
#include "operations/ProgressBaseDlg.h"
#include "operations/TargetArchive.h"
#include "operations/ZipJobSource.h"

#include <shlobj.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DWORD kEndWaitMs = 1500;
const char kAccessDenied[] = "Some files were not archived as access to them was denied!";

// The members that stay in the archive and are not abandoned: the stamps
// the archive's own time is chosen from.
std::vector<DosStamp> StayingStamps(const CZipDoc& doc)
{
    std::vector<DosStamp> stamps;
    // The members form a list linked by index through m_pMembers and ended by -1, so they are
    // visited in list order, not array order.
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
        const ArchiveMember& member = doc.m_pMembers[m];
        if (member.mark == MM_KEEP && member.status != KS_ABANDONED)
            stamps.push_back(DosStamp{member.central.date, member.central.time});
    }
    return stamps;
}

} // namespace

CZipRunner::CZipRunner() = default;
CZipRunner::~CZipRunner() = default;

HWND CZipRunner::DialogWindow() const
{
    return m_pDialog != nullptr ? m_pDialog->m_hWnd : nullptr;
}

// Does nothing without a dialog, so callers need no check of their own.
void CZipRunner::SetLine(int id, const char* text)
{
    if (m_pDialog != nullptr)
        m_pDialog->SetItemText(id, text);
}

void CZipRunner::PlayAnimation()
{
    if (m_pDialog == nullptr)
        return;
    // As in the Windows animation control, -1 as the end means the last frame and -1 as the count
    // means repeating until stopped.
    if (m_pDialog->m_animation.m_hWnd != nullptr)
        m_pDialog->m_animation.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    m_pDialog->EnableTimeEstimate(true);
}

int CZipRunner::Poll()
{
    if (m_onProgressStep)
        m_onProgressStep();
    if (m_pDialog != nullptr)
        CProgressBaseDlg::PumpWaitingMessages();
    // Read last, so a code set by the callback or by a message just pumped is returned by this
    // same call.
    return ResultCode;
}

int CZipRunner::Step(uint64_t amount)
{
    if (m_pDialog != nullptr) {
        // The amount is the progress within the current item, not an increment. With 500 finished
        // before, amounts of 120 and then 200 show as 620 and then 700.
        m_pDialog->m_nAmountDone = m_pDialog->m_nAmountBefore + amount;
        m_pDialog->ShowProgress();
    }
    Poll();
    if (ResultCode == kResultCancelled) {
        SetLine(IDC_PROGRESS_STATUS1, "Please wait:");
        SetLine(IDC_PROGRESS_STATUS2, "Terminating operation !");
        SetLine(IDC_PROGRESS_TIME_LEFT, "");
        // The compressor then runs out its input without writing.
        if (g_CompressorIo.m_compressing)
            g_CompressorIo.m_skipWrites = true;
    }
    return ResultCode;
}

int CZipRunner::Stage(int kind, const char* text, uint64_t amount, uint64_t size)
{
    CZipObject& z = g_ZipObject;
    if (CProgressBaseDlg* d = m_pDialog) {
        switch (kind) {
        case stageCompacting:
            PlayAnimation();
            SetLine(IDC_PROGRESS_STATUS1, text);
            SetLine(IDC_PROGRESS_STATUS2, z.m_targetPath);
            d->m_nTotalAmount = amount;
            d->m_nAmountBefore = d->m_nAmountDone = d->m_nCurrentItemSize = 0;
            break;
        case stageFormatting:
            SetLine(IDC_PROGRESS_STATUS1, "Please wait:");
            SetLine(IDC_PROGRESS_STATUS2, "Quick formatting disk");
            d->m_nTotalAmount = amount;
            d->m_nAmountBefore = d->m_nAmountDone = d->m_nCurrentItemSize = 0;
            break;
        case stageProcessing:
            PlayAnimation();
            SetLine(IDC_PROGRESS_STATUS1, "Processing:");
            SetLine(IDC_PROGRESS_STATUS2, "");
            // The total is also kept in m_nSavedTotal, because stageMember puts it back for each
            // member after another stage may have replaced it.
            d->m_nTotalAmount = m_nSavedTotal = amount;
            d->m_nAmountBefore = d->m_nAmountDone = d->m_nCurrentItemSize = 0;
            break;
        case stageMember: {
            CString where;
            // A deletion changes only the texts here; its counters stay as the earlier stage left
            // them.
            if (g_nOperation == operationDelete) {
                where.Format("From \"%s\"", static_cast<const char*>(z.m_archiveFileName.IsEmpty()
                                                                        ? z.m_targetPath
                                                                        : z.m_archiveFileName));
            } else {
                where.Format("to \"%s\"", static_cast<const char*>(z.m_targetPath));
                // A member's size is added only when the next one begins. With members of 300 and
                // 200, the first call leaves 0 before and a size of 300; the second moves to 300
                // before and a size of 200.
                d->m_nAmountBefore += d->m_nCurrentItemSize;
                d->m_nTotalAmount = m_nSavedTotal;
                d->m_nCurrentItemSize = size;
                d->m_nAmountDone = d->m_nAmountBefore;
            }
            SetLine(IDC_PROGRESS_STATUS1, text);
            SetLine(IDC_PROGRESS_STATUS2, where);
            break;
        }
        default:
            break;
        }
        d->ShowProgress();
    }
    // Any stage counts as writing, whatever its kind and even without a dialog. RunJob relies on
    // this flag for the notifications, and a successful zip run that leaves it clear ends as up to
    // date.
    z.m_archiveWritten = TRUE;
    return Poll();
}

void CZipRunner::SaveCounters()
{
    if (m_pDialog == nullptr)
        return;
    // This is the field stageProcessing sets as well, so a later member stage takes its total from
    // whichever wrote last.
    m_nSavedTotal = m_pDialog->m_nTotalAmount;
    m_nSavedFinished = m_pDialog->m_nAmountBefore;
}

void CZipRunner::RestoreCounters()
{
    if (m_pDialog == nullptr)
        return;
    m_pDialog->m_nTotalAmount = m_nSavedTotal;
    m_pDialog->m_nAmountBefore = m_nSavedFinished;
    // Progress inside an item is not saved, so the display resumes at the sum of the finished
    // items.
    m_pDialog->m_nAmountDone = m_nSavedFinished;
    m_pDialog->ShowProgress();
}

void CZipRunner::Begin(CProgressBaseDlg* dialog, int operation)
{
    CZipObject& z = g_ZipObject;
    m_pDialog = dialog;
    m_bAccessDenied = false;
    m_strEndText = "";
    z.m_archiveWritten = FALSE;
    z.m_eraseDisk = TRUE;
    ResultCode = 0;
    g_CompressorIo.m_abort = false;
    // A cancel in the previous run may have left this set, and the new run's output would then be
    // dropped.
    g_CompressorIo.m_skipWrites = false;
    g_nOperation = operation;
    // RunJob closes the document when this flag is set, so a stale TRUE would close one that this
    // run did not create.
    z.m_documentCreated = FALSE;
    if (m_pDialog != nullptr) {
        m_pDialog->m_nAmountBefore = m_pDialog->m_nAmountDone = 0;
        m_pDialog->m_nCurrentItemSize = m_pDialog->m_nTotalAmount = 0;
        m_pDialog->ShowProgress();
        m_pDialog->FocusItem(IDCANCEL);
        SetLine(IDC_PROGRESS_STATUS1, "Please Wait:");
        SetLine(IDC_PROGRESS_STATUS2, "");
        SetLine(IDC_PROGRESS_TIME_LEFT, "");
    }
}

void CZipRunner::CollectFiles(CZipDoc& doc)
{
    CZipObject& z = g_ZipObject;
    // A prepared job skips this block: its job kind stays as set and the Keenpack state is not
    // reset.
    if (z.m_jobSourceKind != ZipJobSource::kindPrepared) {
        doc.ResetKeenpackState();
        // The order of the tests matters: classification runs only with Keenpack on, and the
        // rescan only if classification succeeds and the source records are valid.
        if (!z.m_keenpackOff && doc.ClassifyKeenpackMembers() && doc.m_bSourceRecordsValid)
            doc.RescanKeenpackSources();
        if (z.m_jobKind == CZipObject::jobAdd)
            z.m_jobKind = CZipObject::jobUpdate;
    }
    SetLine(IDC_PROGRESS_STATUS2, "Checking for files to be processed !");
    if (ZipJobSource* source = ZipJobSource::For(z.m_jobSourceKind))
        source->AddSelectionToJob();
    // Folders that could not be listed were left out; the writer's run
    // starts a count of its own.
    m_bAccessDenied = m_bAccessDenied || doc.m_bAccessDenied;
}

// Also runs when the target was refused, so doc may be null; then only the files are closed.
void CZipRunner::CloseRun(CZipDoc* doc)
{
    CZipObject& z = g_ZipObject;
    if (m_pDialog != nullptr)
        m_pDialog->EnableTimeEstimate(false);
    CloseFiles();
    if (doc != nullptr) {
        m_bAccessDenied = m_bAccessDenied || doc->m_bAccessDenied;
        z.SetArchiveTime(StayingStamps(*doc));
    }
}

void CZipRunner::NotifyArchiveChanged(const char* path)
{
    // Sent for every written archive, new or changed. SHCNF_FLUSH holds the call until the notice
    // has been delivered.
    SHChangeNotify(SHCNE_CREATE, SHCNF_PATHA | SHCNF_FLUSH, path, nullptr);
    const std::string full = path;
    // For "C:\zips\a.zip" the cut is 7, giving the folder "C:\zips" and the name from position 8.
    // A path without a separator skips the catalogue.
    const size_t cut = full.find_last_of("\\/");
    if (CComputerDoc* catalogue = g_pComputerDoc; catalogue != nullptr && cut != std::string::npos) {
        // "C:\a.zip" lies in the root "C:\".
        const std::string folderPath = full.substr(0, cut == 2 && full[1] == ':' ? cut + 1 : cut);
        int folder = -1;
        if (catalogue->FindPathNode(folderPath.c_str(), folder, "*.*", FALSE, nullptr) == 0 && folder != -1) {
            // The rescan comes before the search, so that an archive just created can be found in
            // the folder.
            catalogue->RescanFolder(folder);
            const int record = catalogue->FindFileInFolder(full.c_str() + cut + 1, folder);
            if (record != -1) {
                CFolderChangeHint hint(record, IK_FILE);
                catalogue->UpdateAllViews(nullptr, HINT_FOLDER_CHANGED, &hint);
            }
            if (g_pListDoc != nullptr)
                g_pListDoc->MarkFolder(folder, LN_MARKED);
        }
    }
    if (CDocTemplate* archives = CZipDoc::ArchiveTemplate()) {
        // Matches are gathered first, so the template's document list is not being walked while
        // ReloadFromFile runs. The path comparison ignores case.
        std::vector<CZipDoc*> open;
        for (POSITION pos = archives->GetFirstDocPosition(); pos != nullptr;)
            if (auto* doc = dynamic_cast<CZipDoc*>(archives->GetNextDoc(pos)))
                if (!doc->m_bEmptyDocument && lstrcmpiA(doc->m_szPath, path) == 0)
                    open.push_back(doc);
        for (CZipDoc* doc : open)
            doc->ReloadFromFile();
    }
}

void CZipRunner::EndTexts(bool zip)
{
    const CZipObject& z = g_ZipObject;
    if (ResultCode != 0)
        m_strEndText = ResultCodeText(ResultCode);
    else if (!zip)
        m_strEndText = ResultCodeText(0);
    else
        m_strEndText = z.m_archiveWritten ? "Zip Complete!" : "All files are up to date!";
    // A successful deletion leaves the dialog's lines alone; its text goes only to m_strEndText.
    if (ResultCode != 0 || zip) {
        SetLine(IDC_PROGRESS_STATUS1, m_strEndText);
        SetLine(IDC_PROGRESS_STATUS2, "");
        SetLine(IDC_PROGRESS_TIME_LEFT, "");
    }
    if (ResultCode != 0)
        MessageBeep(MB_ICONEXCLAMATION);
    else if (z.m_beepWhenDone)
        MessageBeep(MB_OK);
}

void CZipRunner::WarnAccessDenied()
{
    // The flag can come from the collection or from the writer. It leads to a warning only and
    // does not change ResultCode.
    if (m_bAccessDenied) {
        CPromptSeam::MessageBox(DialogWindow(), kAccessDenied, "Warning", MB_OK | MB_ICONEXCLAMATION);
    } else if (g_ZipObject.m_beepWhenDone && m_pDialog != nullptr) {
        // The final text stays readable before the dialog closes.
        Sleep(kEndWaitMs);
    }
}

void CZipRunner::OpenWhenDone(const CString& path)
{
    const CZipObject& z = g_ZipObject;
    if (!z.m_openZipWhenDone || !z.m_archiveWritten || z.m_doNotOpenAfterwards || path.IsEmpty())
        return;
    // A request of the user-interface thread opens the archive there; any
    // other (the shell's, the control panel's) goes to the main frame, which
    // opens it in a window of the archive-open kind even while it is hidden.
    if (g_Dragger.m_bInProgram != 0 && AppServices::OpenZipInProgram(path))
        return;
    // Also the fallback when OpenZipInProgram returns false.
    PostOpenPath(path);
}

void CZipRunner::RunJob(bool zip)
{
    CZipObject& z = g_ZipObject;
    // Target and source kind are copied now, because the settings record may change during the run
    // or in ClearJob, and both are needed at the end.
    const CString target = z.m_targetPath;
    const int sourceKind = z.m_jobSourceKind;
    CZipDoc* doc = nullptr;
    // Without buffers no target is opened and CloseRun is skipped, but the end texts and the
    // source's EndZipJob still follow.
    if (!g_Compressor.AllocateCompressorBuffers()) {
        ResultCode = kResultNoMemory;
    } else {
        const int refused = OpenTarget(this);
        // Read after OpenTarget, which may set the document. When OpenTarget returns 0 it must
        // have left one, as doc is used below without a check.
        doc = z.m_pCurrentDocument;
        if (refused != 0) {
            ResultCode = refused;
        } else {
            // ResultCode is tested after collecting, so a cancel there stops the job before the
            // writer starts. It is tested again after the writer, so a failing run that already
            // holds 1 keeps 1 instead of taking kResultCannotAccess.
            if (zip)
                CollectFiles(*doc);
            // The writer works through a temporary file (a disk set repairs
            // in place with bounded attempts), so a failure leaves the
            // archive as it was; one that names no reason is still a failure.
            if (ResultCode == 0 && doc->FirstMemberOffset() &&
                (zip ? doc->WriteRun(this) : doc->DeleteRun(this)) != 0 && ResultCode == 0)
                ResultCode = kResultCannotAccess;
        }
        CloseRun(doc);
        // Comes after CloseRun has closed the files. A code from FinishDisk counts only if nothing
        // failed earlier, so the first failure is the one reported.
        if (!zip && z.m_archiveWritten && z.m_targetDriveType == DRIVE_REMOVABLE) {
            if (const int finished = FinishDisk(false); finished != 0 && ResultCode == 0)
                ResultCode = finished;
        }
        g_Compressor.FreeCompressorBuffers();
    }
    const bool created = z.m_documentCreated && doc != nullptr;
    // In MFC, closing can delete the document, so doc must not be used from here on.
    if (created)
        doc->OnCloseDocument();
    // A zip into a document that was open before the run keeps its job here. ClearJob must leave
    // m_archiveWritten alone, since the steps below still read it.
    if (created || !zip)
        z.ClearJob();
    if (z.m_archiveWritten)
        NotifyArchiveChanged(target);
    EndTexts(zip);
    if (zip) {
        WarnAccessDenied();
        OpenWhenDone(target);
        // Looked up again: a source that went during the run has left.
        if (ZipJobSource* source = ZipJobSource::For(sourceKind))
            source->EndZipJob();
    }
    // The runner lives on its caller's stack, so no global pointer to it may outlast the run.
    z.m_pCurrentRunner = nullptr;
    g_nOperation = operationNone;
}

int CZipRunner::RunZip(CProgressBaseDlg* dialog)
{
    Begin(dialog, operationZip);
    RunJob(true);
    return ResultCode;
}

int CZipRunner::RunDelete(CProgressBaseDlg* dialog)
{
    CZipObject& z = g_ZipObject;
    Begin(dialog, operationDelete);
    z.m_jobKind = CZipObject::jobDelete;
    if (z.m_pCurrentDocument != nullptr)
        z.m_pCurrentDocument->m_bDirectoryInProgress = FALSE;
    RunJob(false);
    return ResultCode;
}

void CZipRunner::Install()
{
    // The previous operation is known only once it has been replaced.
    auto previous = std::make_shared<CArchiveProgressDlg::ArchiveOperation>();
    *previous = CArchiveProgressDlg::SetArchiveOperation([previous](CArchiveProgressDlg& dialog, int mode) {
        if (mode == CArchiveProgressDlg::modeAdd || mode == CArchiveProgressDlg::modeDelete) {
            CZipRunner runner;
            ResultCode = mode == CArchiveProgressDlg::modeAdd ? runner.RunZip(&dialog) : runner.RunDelete(&dialog);
        } else if (*previous) {
            (*previous)(dialog, mode);
        }
    });
}
