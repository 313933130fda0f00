/*
 * Saves and tests shortcut files through COM. MakeLink obtains two interfaces of one shell object:
 * Create sets the fields through the first and saves through the second, while Exists only
 * attempts a load.
 */
#include "engine/catalogue/ShellLink.h"

#include "engine/catalogue/WideText.h"
#include "win32/ComRef.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace
{
// The order matters: link is dereferenced only after its creation succeeded.
bool MakeLink(ComRef<IShellLinkA>& link, ComRef<IPersistFile>& file)
{
    return SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                      link.OutVoid())) &&
           SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.OutVoid()));
}
}

int CShellLink::Create(const char* target, const char* linkPath, const char* description, const char* iconFile,
                       int iconIndex, const char* arguments)
{
    ComRef<IShellLinkA> link;
    ComRef<IPersistFile> file;
    if (linkPath == nullptr || !MakeLink(link, file))
        return 1;
    // A failed save, not only a failed completion, leaves no shortcut.
    const std::wstring wide = WidenAnsi(linkPath);
    // The chain stops at the first failure, so Save is reached only when each setter succeeded.
    // Null texts are set as empty ones. SaveCompleted must return exactly S_OK; another success
    // code counts as failure.
    const bool saved = SUCCEEDED(link->SetPath(target ? target : "")) &&
                       SUCCEEDED(link->SetDescription(description ? description : "")) &&
                       SUCCEEDED(link->SetArguments(arguments ? arguments : "")) &&
                       SUCCEEDED(link->SetIconLocation(iconFile ? iconFile : "", iconIndex)) &&
                       !wide.empty() && SUCCEEDED(file->Save(wide.c_str(), TRUE)) &&
                       file->SaveCompleted(wide.c_str()) == S_OK;
    return saved ? 0 : 1;
}

int CShellLink::Exists(const char* linkPath)
{
    ComRef<IShellLinkA> link;
    ComRef<IPersistFile> file;
    if (linkPath == nullptr || !MakeLink(link, file))
        return FALSE;
    const std::wstring wide = WidenAnsi(linkPath);
    return !wide.empty() && SUCCEEDED(file->Load(wide.c_str(), STGM_READ)) ? TRUE : FALSE;
}
