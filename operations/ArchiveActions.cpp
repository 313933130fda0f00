/*
 * Runs one archive action from opening the archive to releasing it, and turns a shell request's
 * path list into a drag source. An action first fills the shared job record g_ZipObject and marks
 * the members, then starts the modal progress dialog or the guide, and reads the outcome from the
 * global ResultCode. That order matters: the progress dialog is given only a mode, so paths, marks
 * and action kind must be in place before it starts. Resolving a path list runs nothing; it only
 * rewrites the request, using the catalogue in g_pComputerDoc.
 */
#include "operations/ArchiveActions.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/StringHelpers.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/ArchiveDeleteDlg.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/GuideMode.h"
#include "operations/TemporaryCopies.h"
#include "operations/UnZipRunner.h"

#include <cctype>

const char kNothingDeleted[] = "Nothing was deleted: no member of the archive is selected.";

namespace {

// Blocks until the dialog has ended itself. The dialog's own return value only tells whether it
// could be made; the result of the work comes through ResultCode, so it must be read after the
// modal loop.
int RunProgress(int mode, bool showWhenSlow = true)
{
    CArchiveProgressDlg dialog;
    dialog.m_nMode = mode;
    dialog.m_bShowWhenSlow = showWhenSlow ? 1 : 0;
    // A dialog that cannot be made ran nothing: ResultCode is not this run's.
    if (dialog.DoModalEx() == -1)
        return kArchiveActionNotDone;
    return ResultCode;
}

std::string Lower(std::string text)
{
    // The cast keeps bytes from 128 up non-negative; tolower is undefined for negative values
    // other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The copies that open and open a copy made are the program's own: a later
// delete of them never goes to the Recycle Bin.
void RememberOpenedCopies(const CZipDoc& doc)
{
    // Members are chained by index and -1 ends the chain. The chain belongs to the document, so
    // this has to run before the document is released.
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next) {
        const ArchiveMember& member = doc.m_pMembers[m];
        if (member.mark != MM_SELECTED)
            continue;
        // A member can carry two copies, each present or absent on its own; null means there is
        // none.
        if (member.tempCopy != nullptr)
            TemporaryCopies::Remember(member.tempCopy);
        if (member.tempCopy2 != nullptr)
            TemporaryCopies::Remember(member.tempCopy2);
    }
}

int RunUnZipGuide(const ArchiveActionRequest& request)
{
    CZipObject& z = g_ZipObject;
    // A node alone is not enough: its paths can only be looked up while a catalogue exists.
    const bool target = request.targetFolderNode != -1 && g_pComputerDoc != nullptr;
    if (target) {
        CString path, shortPath;
        g_pComputerDoc->GetNodePath(request.targetFolderNode, path, nullptr, -1, FALSE, FALSE);
        g_pComputerDoc->GetShortPath(request.targetFolderNode, shortPath, nullptr);
        // The full path goes to the job and to the remembered folder, while the step text gets the
        // short form.
        z.m_extractFolder = path;
        z.m_stepStrings[1] = shortPath;
        z.m_rememberedFolders[1] = path;
    } else {
        // With no usable target only the remembered folder is preset, to the default unzip folder.
        z.m_rememberedFolders[1] = z.m_defaultUnzipFolder;
    }
    GuideMode = kGuideUnZip;
    ArchiveActionHooks::GuideCall call;
    call.guide = ArchiveActionHooks::guideUnZipStep2;
    call.sourceView = request.sourceView;
    // True only for a request without a source view that does name a target folder; a drag from
    // one of the program's views gives false.
    call.fromStep1 = request.sourceView == nullptr && target;
    return ArchiveActionHooks::RunGuide(call) == ArchiveActionHooks::kNotDone ? kArchiveActionNotDone : ResultCode;
}

int RunDelete(const ArchiveActionRequest& request)
{
    ArchiveActionView* view = request.sourceView;
    // A missing view counts as zero selected items, so every use of view after the check below has
    // a view to work on.
    const int count = view != nullptr ? view->GetSelectedCount() : 0;
    if (count < 1) {
        CPromptSeam::MessageBox(nullptr, kNothingDeleted, "Confirm Archived File Delete", MB_OK | MB_ICONINFORMATION);
        return kArchiveActionNotDone;
    }
    CArchiveDeleteDlg question(count);
    if (question.DoModalEx() != IDOK)
        return kArchiveActionNotDone;
    // Setting the archive and marking both wait for the user's yes, so a declined question leaves
    // no member marked for deletion.
    view->SetActionArchive();
    // The marked count can be lower than the selected count the question named, so it is tested
    // again before the dialog starts.
    if (view->MarkSelectionForDelete() < 1) {
        // Only new or removed members (not stored) or members of another disk.
        CPromptSeam::MessageBox(nullptr, kNothingDeleted, "Confirm Archived File Delete", MB_OK | MB_ICONINFORMATION);
        return kArchiveActionNotDone;
    }
    return RunProgress(CArchiveProgressDlg::modeDelete);
}

} // namespace

int RunArchiveAction(int op, const ArchiveActionRequest& request)
{
    // Relies on the ArchiveOp values running from 0 to 7 without a gap. Any other op, such as 8,
    // returns before the shared job record is touched.
    if (op < archiveExtractHere || op > archiveDelete)
        return kArchiveActionNotDone;
    CZipObject& z = g_ZipObject;
    // The path is stored before the archive is opened, so it stays in the job record even when
    // opening fails.
    z.m_targetPath = request.sourcePath.c_str();
    CString name;
    GetNameWithoutTags(name, z.m_targetPath, false);
    z.m_archiveFileName = name;
    CZipDoc* doc = ArchiveActionHooks::OpenZipDocument(request.sourcePath.c_str());
    if (doc == nullptr)
        return kArchiveActionNotDone;

    // A delete skips this because RunDelete marks its members itself, after the question. For the
    // other actions old marks are cleared first, so that only this request's choice is worked on.
    if (op != archiveDelete) {
        doc->ClearSelection();
        // An archive dragged as a whole has no member selection to ask for, so everything is
        // chosen by mask. The summary text and its length are reset together before the mask is
        // added as its only entry.
        if (request.sourceType == kDragSourceZip) {
            z.m_nameSummary.Empty();
            z.m_summaryLength = 0;
            z.AddToNameSummary("*.*");
            doc->SelectByMask("*.*");
        } else if (request.sourceView != nullptr) {
            request.sourceView->SelectMembersForAction();
        }
    }

    int result = kArchiveActionNotDone;
    switch (op) {
    case archiveExtractHere:
    case archiveExtractToSubfolder:
        // The extraction folder keeps the letter case of the request; only the step text is put in
        // lower case.
        z.m_extractFolder = request.targetPath.c_str();
        z.m_stepStrings[1] = Lower(request.targetPath).c_str();
        if (op == archiveExtractToSubfolder)
            z.MakeSubfolderTarget();
        result = RunProgress(CArchiveProgressDlg::modeExtract);
        break;
    case archiveUnZipGuide:
        result = RunUnZipGuide(request);
        break;
    case archiveRestore:
    case archiveRestoreCopy:
    case archiveOpenCopy:
        // These three ops and archiveOpen share modeRestore, so the action kind is what tells them
        // apart and must be set before the dialog starts.
        z.m_archiveActionKind = op == archiveRestore       ? CUnZipRunner::actionRestore
                                : op == archiveRestoreCopy ? CUnZipRunner::actionRestoreCopy
                                                           : CUnZipRunner::actionOpenCopy;
        result = RunProgress(CArchiveProgressDlg::modeRestore);
        break;
    case archiveOpen:
        // Opening a member never shows the progress dialog.
        z.m_archiveActionKind = CUnZipRunner::actionOpen;
        result = RunProgress(CArchiveProgressDlg::modeRestore, false);
        break;
    case archiveDelete:
        result = RunDelete(request);
        break;
    default:
        break;
    }
    // Done whatever the result was, since copies may be recorded on the members in any case, and
    // before the release because it walks the document.
    if (op == archiveOpen || op == archiveOpenCopy)
        RememberOpenedCopies(*doc);
    // Matches the successful OpenZipDocument above. The cases leave the switch by break and not by
    // return, so each of them gets here.
    ArchiveActionHooks::ReleaseZipDocument();
    return result;
}

// The return value is 0 on every path; a caller sees success only by the changed request.
int ResolveDdeDropSource(const std::vector<std::string>& paths, ArchiveActionRequest& request)
{
    if (paths.empty() || request.dragRunning || g_pComputerDoc == nullptr)
        return 0;
    CComputerDoc& catalogue = *g_pComputerDoc;
    int sourceNode = -1;
    // The paths are reduced to one source folder and the last path found in the catalogue wins.
    // For C:\a\b, a folder, that is the node of C:\a; for C:\a\b\x.txt, a file, it is the node of
    // C:\a\b.
    for (const std::string& path : paths) {
        int node = -1;
        int record = -1;
        const int found = catalogue.FindPathNode(path.c_str(), node, "*.*", FALSE, &record);
        if (found == 0 && node != -1) {
            // A folder: its parent holds it.
            const int parent = catalogue.m_pFolders[node].parent;
            // A folder without a parent stands for itself.
            sourceNode = parent != -1 ? parent : node;
        } else if (record != -1 && node != -1) {
            sourceNode = node;
        }
    }
    // When no path is known to the catalogue the request stays exactly as it came in.
    if (sourceNode == -1)
        return 0;
    request.sourceFolderNode = sourceNode;
    request.sourceView = nullptr;
    request.sourceDrive = catalogue.GetNodeDrive(sourceNode);
    // The source is a set of files in a folder, not one record; the -1 is also what the target
    // gets below.
    request.sourceFileRecord = -1;
    request.sourceType = kDragSourceFiles;
    request.sourcePath.clear();
    request.sourceName.clear();
    // A target folder that is already set is kept; otherwise files are worked on in the folder
    // they came from.
    if (request.targetFolderNode == -1) {
        request.targetDrive = request.sourceDrive;
        request.targetType = kDropTargetFolder;
        request.targetFolderNode = sourceNode;
        request.targetFileRecord = request.sourceFileRecord;
        CString path;
        catalogue.GetNodePath(sourceNode, path, nullptr, -1, FALSE, FALSE);
        request.targetPath = path.GetString();
        request.targetFile.clear();
    }
    return 0;
}
