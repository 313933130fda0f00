/*
 * Starts the guide at step 1 or step 2: it fills the global job record and GuideMode, then runs
 * the step as a modal dialog on the stack and returns its end code. The globals are set before the
 * step is constructed.
 */
#include "operations/guides/UnZipGuide.h"

#include "engine/job/ZipObject.h"
#include "operations/GuideMode.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipStep1Dlg.h"
#include "operations/guides/UnZipStep2Dlg.h"

INT_PTR StartUnZipGuide(CWnd* owner)
{
    CZipObject& z = g_ZipObject;
    z.m_rememberedFolders[0] = "My Computer\\Vaz Evedudavi";
    z.m_rememberedFolders[1] = z.m_defaultUnzipFolder;
    z.m_jobKind = 0;
    z.m_archiveWritten = FALSE;
    GuideMode = kGuideUnZip;
    CUnZipStep1Dlg step(IDD_UNZIP_STEP1, owner);
    step.m_pOwnerWnd = owner;
    return step.DoModalEx();
}

// Unlike StartUnZipGuide, this leaves the job kind and the remembered folders as the caller set
// them.
INT_PTR StartUnZipGuideAtStep2(CWnd* owner, ArchiveActionView* sourceView, bool fromStep1)
{
    // The caller has set the destination folder: the default unzip folder,
    // or the folder a shell request names.
    g_ZipObject.m_archiveWritten = FALSE;
    GuideMode = kGuideUnZip;
    CUnZipStep2Dlg step(owner);
    step.SetSourceView(sourceView);
    step.SetFromStep1(fromStep1 || sourceView == nullptr ? 1 : 0);
    step.m_pOwnerWnd = owner;
    return step.DoModalEx();
}
