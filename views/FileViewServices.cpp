/*
 * Holds one current services object behind a pointer that starts at a built-in default, so callers
 * of FileViewServices() get a usable object before anything is installed. Most defaults do nothing
 * and report "none" or 0.
 */
#include "views/FileViewServices.h"

#include "framework/PromptSeam.h"
#include "framework/Wnd.h"

#include <string>

CFileViewServices::~CFileViewServices() = default;

BOOL CFileViewServices::ShellExecute(SHELLEXECUTEINFOA& info)
{
    return ::ShellExecuteExA(&info);
}

CZipDoc* CFileViewServices::OpenZipDocument(const char*) { return nullptr; }
void CFileViewServices::ReleaseZipDocument(CZipDoc*) {}
bool CFileViewServices::HasKeenpackData(CZipDoc*) { return false; }
bool CFileViewServices::HasKeenpackSources(CZipDoc*) { return false; }

int CFileViewServices::ShowKeenpackNotice(CWnd* owner, const char* path, const char* text)
{
    const std::string message = std::string(path) + "\n" + text;
    CPromptSeam::MessageBox(owner != nullptr ? owner->m_hWnd : nullptr, message.c_str(), "Keenpack Notice",
                            MB_OK | MB_ICONINFORMATION);
    // 0 is not the cancel code, so a batch goes on after the notice.
    return 0;
}

int CFileViewServices::RunKeenpackZip(CWnd*, CZipDoc*, int) { return 0; }
void CFileViewServices::RunKeenpackGuide(CWnd*, CZipDoc*) {}
void CFileViewServices::UpdateMainWindow() {}
int CFileViewServices::InitialNode() { return -1; }
void CFileViewServices::RunZipGuide(CWnd*, const char*) {}

namespace
{
CFileViewServices g_defaultServices;
CFileViewServices* g_services = &g_defaultServices;
}

// The defaults are reported as nullptr, so passing the result back in restores the earlier state.
// Ownership is not taken: an installed object must live until it is replaced.
CFileViewServices* SetFileViewServices(CFileViewServices* services)
{
    CFileViewServices* previous = g_services == &g_defaultServices ? nullptr : g_services;
    g_services = services != nullptr ? services : &g_defaultServices;
    return previous;
}

CFileViewServices& FileViewServices()
{
    return *g_services;
}
