/*
 * Resets the disk number and write position in g_ZipObject, decides between updating and writing
 * anew, and opens the disk files to match. The decision is kept in m_updateExisting, which is read
 * again after the question because it may have changed. Any refusal or error returns before the
 * files are opened.
 */
#include "SpannedTarget.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Volumes.h"
#include "operations/TargetArchive.h"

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
            if (int result = AskZipExistsOnDisk(runner))
                return result;
            // It was false on entering this branch, so true here means updating was chosen at the
            // question. The document must then be opened before the last disk is checked.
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
    return OpenDiskFiles(z.m_updateExisting != FALSE);
}
