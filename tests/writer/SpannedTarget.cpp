#include "SpannedTarget.h"

#include "engine/ResultCode.h"
#include "engine/TargetFiles.h"
#include "engine/Volumes.h"
#include "engine/ZipDoc.h"
#include "engine/ZipObject.h"
#include "operations/TargetArchive.h"
#include "operations/ZipExistsDiskDlg.h"

namespace {

// "Zip file exists" on a disk: 0 with update existing set, 1 cancelled.
int AskExists()
{
    CZipObject& z = g_ZipObject;
    for (int shown = 0; shown < 10; ++shown) {
        CZipExistsDiskDlg prompt;
        switch (prompt.DoModalEx()) {
        case IDC_ZIP_EXISTS_UPDATE:
            z.m_updateExisting = TRUE;
            return 0;
        case IDC_ZIP_EXISTS_REPLACE:
            z.m_updateExisting = FALSE;
            return 0;
        case IDC_ZIP_EXISTS_ERASE: {
            const int erased = ConfirmEraseAndFormat(z.m_targetPath.GetString()[0], nullptr);
            if (erased == 2)
                return 1;
            if (erased == 1099)
                continue;
            z.m_updateExisting = FALSE;
            return 0;
        }
        default:
            return 1;
        }
    }
    return 1;
}

} // namespace

int OpenSpannedTarget(RunnerProgress* runner)
{
    CZipObject& z = g_ZipObject;
    CZipDoc* doc = z.m_pCurrentDocument;
    const std::string path = z.m_targetPath.str();
    const int letter = path[0];
    z.m_diskNumber = 0;
    z.m_writePosition = 0;
    z.m_targetDriveType = static_cast<int>(DriveTypeOfPath(path.c_str()));
    z.m_updateExisting = !doc->m_bNewArchive && z.m_jobKind != CZipObject::jobCreate;
    if (z.m_updateExisting) {
        if (int result = CheckLastDisk(runner))
            return result;
    } else {
        if (PromptForDisk(letter, runner) != 0)
            return kResultCancelled;
        if (z.m_jobKind != CZipObject::jobCreate && ArchiveOnDisk(path.c_str())) {
            if (AskExists() != 0)
                return kResultCancelled;
            if (z.m_updateExisting) {
                if (!doc->OnOpenDocument(path.c_str()))
                    return kResultCannotAccess;
                if (int result = CheckLastDisk(runner))
                    return result;
            }
        }
        if (!z.m_updateExisting)
            doc->m_bNewArchive = TRUE;
    }
    if (!OpenTargetFiles(z.m_updateExisting ? TargetOpen::existing : TargetOpen::create))
        return z.m_updateExisting ? kResultCannotAccess : kResultCannotCreate;
    const char root[] = {static_cast<char>(letter), ':', '\\', '\0'};
    MeasureDiskSpace(root);
    return 0;
}
