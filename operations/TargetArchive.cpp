// OpenTarget and the "Zip file exists" questions. On a fixed disk the writer
// opens its own files (it writes a temporary file beside the archive and
// replaces the archive only when the new one is complete), so the target
// only decides update or replace and provides the document; a set on a
// removable drive is written in place, and its two files are opened here.
#include "operations/TargetArchive.h"

#include "engine/archive/ArchiveAccess.h"
#include "engine/archive/TargetFiles.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Format.h"
#include "engine/media/Volumes.h"
#include "operations/ConfirmEraseDlgRes.h"
#include "operations/ZipExistsDiskDlg.h"
#include "operations/ZipExistsDlg.h"
#include "operations/ZipJobSource.h"
#include "operations/ZipRunner.h"

#include "framework/DocTemplate.h"

#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

// "Erase disk" followed by "Do not erase" shows the question again; a
// script that keeps answering so must not hold the run for ever.
constexpr int kExistsPromptLimit = 50;

bool IsRemovableTarget()
{
    return g_ZipObject.m_targetDriveType == DRIVE_REMOVABLE;
}

// Whether the question is skipped: the caller prepared the members, the run
// deletes, or the user asked not to be asked.
bool UpdateWithoutAsking()
{
    const CZipObject& z = g_ZipObject;
    return z.m_jobSourceKind == ZipJobSource::kindPrepared || g_nOperation == operationDelete ||
           z.m_jobKind == CZipObject::jobDelete || z.m_noReplacePrompt;
}

// Through the archive template with a hidden frame where the program has
// one, else a document of its own (the runner closes it after the run).
CZipDoc* NewTargetDocument()
{
    if (CDocTemplate* archives = CZipDoc::ArchiveTemplate())
        return dynamic_cast<CZipDoc*>(archives->OpenDocumentFile(nullptr, FALSE));
    auto* doc = new CZipDoc;
    if (!doc->OnNewDocument()) {
        delete doc;
        return nullptr;
    }
    return doc;
}

CZipDoc* OpenTargetDocument(const char* path)
{
    if (CDocTemplate* archives = CZipDoc::ArchiveTemplate())
        return dynamic_cast<CZipDoc*>(archives->OpenDocumentFile(path, FALSE));
    auto* doc = new CZipDoc;
    if (!doc->OnOpenDocument(path)) {
        delete doc;
        return nullptr;
    }
    return doc;
}

// On a removable drive the catalogue's listing of the disk tells.
bool CatalogueKnowsFile(const std::string& path)
{
    if (g_pComputerDoc == nullptr)
        return false;
    int folder = -1;
    int record = -1;
    return g_pComputerDoc->FindPathNode(path.c_str(), folder, "*.*", FALSE, &record) != 0 && record != -1;
}

// Update or Replace sets the update-existing field; anything else cancels.
int SettleAnswer(int code)
{
    if (code != IDC_ZIP_EXISTS_UPDATE && code != IDC_ZIP_EXISTS_REPLACE)
        return kResultCancelled;
    g_ZipObject.m_updateExisting = code == IDC_ZIP_EXISTS_UPDATE;
    return 0;
}

int AskWhetherToUpdate(RunnerProgress* runner)
{
    return IsRemovableTarget() ? AskZipExistsOnDisk(runner) : AskZipExists(runner);
}

} // namespace

int OpenDiskFiles(bool update)
{
    const std::string path = g_ZipObject.m_targetPath.str();
    // Written in place (or emptied for a new set): a file that may not be
    // written is refused before it is opened.
    if (const int refused = RefuseUnwritableArchive(CVolumes::Current().MapPath(path).c_str(), path.c_str()))
        return refused;
    if (!OpenTargetFiles(update ? TargetOpen::existing : TargetOpen::create))
        return update ? kResultCannotAccess : kResultCannotCreate;
    const char root[] = {path.empty() ? 'A' : path[0], ':', '\\', '\0'};
    MeasureDiskSpace(root);
    return 0;
}

CWnd* PromptOwner(RunnerProgress* runner)
{
    HWND dialog = runner != nullptr ? runner->DialogWindow() : nullptr;
    return dialog != nullptr ? CWnd::FromHandle(dialog) : nullptr;
}

void CloseFiles()
{
    CloseTargetFiles();
}

int AskZipExists(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    if (UpdateWithoutAsking()) {
        z.m_updateExisting = TRUE;
        return 0;
    }
    CZipExistsDlg prompt(PromptOwner(runner));
    return SettleAnswer(static_cast<int>(prompt.DoModalEx()));
}

int AskZipExistsOnDisk(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    if (UpdateWithoutAsking()) {
        z.m_updateExisting = TRUE;
        return 0;
    }
    for (int shown = 0; shown < kExistsPromptLimit; ++shown) {
        CZipExistsDiskDlg prompt(PromptOwner(runner));
        const int code = static_cast<int>(prompt.DoModalEx());
        if (code != IDC_ZIP_EXISTS_ERASE)
            return SettleAnswer(code);
        if (z.m_eraseDisk) {
            const int erased = ConfirmEraseAndFormat(z.m_targetPath.GetString()[0], runner);
            if (erased == CFormat::cancelled)
                return kResultCancelled;
            if (erased == IDC_ERASE_NO)
                continue;
        }
        z.m_updateExisting = FALSE;
        return 0;
    }
    return kResultCancelled;
}

int OpenTarget(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    z.m_pCurrentRunner = dynamic_cast<CZipRunner*>(runner);
    z.m_diskNumber = 0;
    z.m_writePosition = 0;
    z.m_updateExisting = FALSE;
    z.m_documentCreated = FALSE;
    const std::string path = z.m_targetPath.str();
    if (z.m_pCurrentDocument == nullptr)
        z.m_pCurrentDocument = CZipDoc::FindOpenDocument(path.c_str());
    z.m_targetDriveType = static_cast<int>(DriveTypeOfPath(path.c_str()));
    const bool removable = IsRemovableTarget();
    const int letter = path.empty() ? 0 : path[0];

    auto createDocument = [&]() -> int {
        z.m_pCurrentDocument = NewTargetDocument();
        if (z.m_pCurrentDocument == nullptr)
            return kResultCannotCreate;
        z.m_documentCreated = TRUE;
        return 0;
    };
    int result = 0;
    bool replacing = false;
    if (z.m_jobKind == CZipObject::jobCreate) {
        if (removable && PromptForDisk(letter, runner) != 0)
            return kResultCancelled;
        if (z.m_pCurrentDocument == nullptr && (result = createDocument()) != 0)
            return result;
    } else if (z.m_pCurrentDocument != nullptr) {
        if ((result = AskWhetherToUpdate(runner)) != 0)
            return result;
        replacing = !z.m_updateExisting;
        if (z.m_updateExisting && removable && (result = CheckLastDisk(runner)) != 0)
            return result;
    } else {
        // On a removable drive the disk itself is asked too: the catalogue
        // may not have listed it.
        const bool exists = removable ? CatalogueKnowsFile(path) || ArchiveOnDisk(path.c_str())
                                      : CZipObject::TargetExists(path.c_str());
        if (exists && (result = AskWhetherToUpdate(runner)) != 0)
            return result;
        replacing = exists && !z.m_updateExisting;
        if (exists && z.m_updateExisting) {
            z.m_pCurrentDocument = OpenTargetDocument(path.c_str());
            if (z.m_pCurrentDocument == nullptr)
                return kResultCannotAccess;
            z.m_documentCreated = TRUE;
            if (removable && (result = CheckLastDisk(runner)) != 0)
                return result;
        } else {
            if ((result = createDocument()) != 0)
                return result;
            if (removable && PromptForDisk(letter, runner) != 0)
                return kResultCancelled;
            // The disk put in may hold the archive: it is asked about before
            // anything replaces it.
            if (removable && !exists && ArchiveOnDisk(path.c_str())) {
                if ((result = AskZipExistsOnDisk(runner)) != 0)
                    return result;
                replacing = !z.m_updateExisting;
                if (z.m_updateExisting) {
                    z.m_pCurrentDocument->OnCloseDocument();
                    z.m_pCurrentDocument = OpenTargetDocument(path.c_str());
                    if (z.m_pCurrentDocument == nullptr)
                        return kResultCannotAccess;
                    if ((result = CheckLastDisk(runner)) != 0)
                        return result;
                }
            }
        }
    }

    CZipDoc* doc = z.m_pCurrentDocument;
    if (z.m_updateExisting) {
        if (doc->m_bKeenpackValid)
            z.m_keenpackOff = FALSE;
    } else {
        doc->m_bNewArchive = TRUE;
        // Replacing an archive by an add or update writes every file the job
        // names, also those the old archive held unchanged.
        if (replacing && (z.m_jobKind == CZipObject::jobAdd || z.m_jobKind == CZipObject::jobUpdate))
            z.m_jobKind = CZipObject::jobCreate;
    }
    if (removable)
        return OpenDiskFiles(z.m_updateExisting != FALSE);
    return 0;
}
