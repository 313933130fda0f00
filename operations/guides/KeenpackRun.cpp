#include "operations/guides/KeenpackRun.h"

#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/ZipJobSource.h"
#include "operations/ZipPasswordDlg.h"
#include "operations/ZipWarningDlg.h"
#include "operations/guides/GuideStepRes.h"

#include <string>
#include <utility>

namespace
{
KeenpackProgressHook g_progressHook;

// The rebuild replaces the archive: it must be ours to write. Opened as
// the rebuild's own file would be, but left as it is; the writer makes the
// new archive beside it and replaces it only when the run succeeds, so a
// refused or failed rebuild keeps every byte.
bool MayRewrite(const char* path)
{
    HANDLE file = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

HWND HandleOf(CWnd* window)
{
    return window != nullptr ? window->m_hWnd : nullptr;
}
}

INT_PTR RunKeenpackArchiveProgress(CWnd* previous)
{
    CArchiveProgressDlg progress(previous);
    progress.m_pOwnerWnd = previous;
    progress.m_nMode = CArchiveProgressDlg::modeAdd;
    progress.DoModalEx();
    // Its own end code says nothing of the run: the run is over either way.
    return STEP_DONE;
}

KeenpackProgressHook SetKeenpackProgressHook(KeenpackProgressHook hook)
{
    return std::exchange(g_progressHook, std::move(hook));
}

INT_PTR RunKeenpackJob(CWnd* previous, int jobKind)
{
    CZipObject& z = g_ZipObject;
    CZipDoc* doc = z.m_pCurrentDocument;
    if (doc == nullptr)
        return -1;
    z.m_jobKind = jobKind;
    z.m_jobSourceKind = ZipJobSource::kindPrepared;
    if (doc->NeedsPassword()) {
        CZipPasswordDlg password(previous);
        password.m_pOwnerWnd = previous;
        if (password.DoModalEx() != IDOK || z.m_password.IsEmpty())
            return -1;
    }
    if (jobKind == CZipObject::jobCreate) {
        CZipWarningDlg warning(previous);
        warning.m_pOwnerWnd = previous;
        if (warning.DoModalEx() != IDOK)
            return -1;
        if (!MayRewrite(z.m_targetPath)) {
            const std::string text = "Access denied to " + z.m_targetPath.str() + " !";
            CPromptSeam::MessageBox(HandleOf(previous), text.c_str(), "Error", MB_OK | MB_ICONWARNING);
            return -1;
        }
    }
    return g_progressHook ? g_progressHook(previous) : RunKeenpackArchiveProgress(previous);
}
