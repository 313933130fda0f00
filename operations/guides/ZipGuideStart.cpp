/*
 * Prepares the job record and opens one of the guide's dialogs modally. The menu start sets the
 * two folders and goes on to the folder start, which resets the job and enters RunZipGuide at step
 * 1. RunZipGuide itself changes no job fields, so other callers must set them first.
 */
#include "operations/guides/ZipGuideStart.h"

#include "engine/job/ZipObject.h"
#include "operations/GuideMode.h"
#include "operations/guides/ZipNameDlg.h"
#include "operations/guides/ZipProgressDlg.h"
#include "operations/guides/ZipStep1Dlg.h"
#include "operations/guides/ZipStep2Dlg.h"
#include "operations/guides/ZipStep3Dlg.h"

namespace
{
template <class Dialog>
INT_PTR RunFirst(CWnd* owner)
{
    Dialog dialog(owner);
    dialog.m_pOwnerWnd = owner;
    return dialog.DoModalEx();
}
}

INT_PTR RunZipGuide(int entry, CWnd* owner)
{
    switch (entry) {
    case zipEntryStep1:
        return RunFirst<CZipStep1Dlg>(owner);
    case zipEntryNameFile:
        return RunFirst<CZipNameDlg>(owner);
    case zipEntryStep2:
        return RunFirst<CZipStep2Dlg>(owner);
    case zipEntryStep3:
        return RunFirst<CZipStep3Dlg>(owner);
    case zipEntryProgress:
        return RunFirst<CZipProgressDlg>(owner);
    default:
        // An unknown entry opens no dialog.
        return -1;
    }
}

INT_PTR StartZipGuideFromMenu(CWnd* owner)
{
    CZipObject& z = g_ZipObject;
    z.m_rememberedFolders[0] = "C:\\";
    // Slot 1 is the destination folder that TakeZipName later puts before a plain name.
    z.m_rememberedFolders[1] = z.m_defaultZipFolder;
    return StartZipGuideInFolder(owner);
}

INT_PTR StartZipGuideInFolder(CWnd* owner)
{
    CZipObject& z = g_ZipObject;
    // These fields are set before the dialog is constructed, so step 1 starts with the new job.
    // The remembered folders are left alone, as the caller has chosen them.
    z.m_jobKind = CZipObject::jobAdd;
    // A new archive: no name or document of an earlier run carries over.
    z.m_archiveFileName.Empty();
    z.m_pCurrentDocument = nullptr;
    GuideMode = kGuideZip;
    return RunZipGuide(zipEntryStep1, owner);
}
