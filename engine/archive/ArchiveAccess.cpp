/*
 * Finds out whether an archive can be written by looking at its attributes and then opening it for
 * a moment, and turns a refusal into a message and a result code.
 */
#include "engine/archive/ArchiveAccess.h"

#include "engine/job/ResultCode.h"
#include "framework/PromptSeam.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <string>

ArchiveAccess CheckArchiveAccess(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ArchiveAccess::writable;
    // Tested before the open, which would fail with access denied for a read-only file as well and
    // hide the difference.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return ArchiveAccess::readOnly;
    // OPEN_EXISTING neither creates nor truncates, so the probe leaves the contents alone.
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    // Other errors, such as a sharing violation, count as writable.
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_ACCESS_DENIED ? ArchiveAccess::denied : ArchiveAccess::writable;
    CloseHandle(file);
    return ArchiveAccess::writable;
}

int RefuseUnwritableArchive(const char* path, const char* shown)
{
    const ArchiveAccess access = CheckArchiveAccess(path);
    if (access == ArchiveAccess::writable)
        return 0;
    const std::string text = std::string("Access denied to ") + shown + " !";
    CWnd* main = AfxGetMainWnd();
    CPromptSeam::MessageBox(main != nullptr ? main->m_hWnd : nullptr, text.c_str(), "Error", MB_OK | MB_ICONEXCLAMATION);
    return access == ArchiveAccess::readOnly ? kResultReadOnly : kResultCannotAccess;
}
