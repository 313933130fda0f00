// CVexloApp: the virus scanner's launcher, deleting a path, and the paths
// of the program's shortcut files.
#include "app/VexloApp.h"

#include "app/base/SharedPathBuffer.h"
#include "engine/catalogue/IdList.h"
#include "operations/guides/ScannerParameters.h"
#include "operations/guides/ScannerSettings.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// The API returns 0 on failure and the size it needs when the buffer is too small, so in both
// cases the path comes back unchanged. RunVirusScanner hands this function to the template
// expansion as its way to shorten paths.
std::string ShortForm(const std::string& path)
{
    char shortPath[MAX_PATH];
    const DWORD n = GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(shortPath, n) : path;
}

// The response file, written whole and closed; false (with the reason in
// GetLastError) when it cannot be.
bool WriteResponseFile(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // WriteFile can succeed with fewer bytes than asked for, so the count is compared as well.
    const bool whole = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                       written == text.size();
    // The error is kept now because CloseHandle and DeleteFileA below may overwrite it. A short
    // write that left no code becomes ERROR_WRITE_FAULT.
    const DWORD error = whole ? ERROR_SUCCESS : (GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT);
    const bool closed = CloseHandle(file) != FALSE;
    if (!whole || !closed) {
        // A partly written file is removed, so no scanner can be given a cut-off text.
        DeleteFileA(path.c_str());
        SetLastError(whole ? ERROR_WRITE_FAULT : error);
        return false;
    }
    return true;
}

// A drive's root ("C:\", "C:"), a share's ("\\server\share") or nothing
// at all once the path is made full.
bool IsRootPath(const char* path)
{
    char full[MAX_PATH * 2];
    const DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
    // A path that can't be resolved, or is too long, counts as a root, which makes DeletePath
    // refuse it.
    if (n == 0 || n >= sizeof full)
        return true;
    std::string f(full, n);
    while (!f.empty() && (f.back() == '\\' || f.back() == '/'))
        f.pop_back();
    if (f.empty() || (f.size() == 2 && f[1] == ':'))
        return true;
    if (f.size() > 2 && (f[0] == '\\' || f[0] == '/') && (f[1] == '\\' || f[1] == '/')) {
        // Counting starts at 1 for the server, and each separator after the leading two adds one:
        // "\\server\share" gives 2 and is a root, "\\server\share\dir" gives 3 and is not.
        int parts = 1;
        for (size_t i = 2; i < f.size(); ++i)
            if (f[i] == '\\' || f[i] == '/')
                ++parts;
        return parts <= 2;
    }
    return false;
}

CVexloApp::ShortcutFolderHook g_shortcutFolder;

// The special folder's parsing name, or the test's folder in its place.
bool ShortcutFolder(int folderId, std::string& path)
{
    if (g_shortcutFolder)
        return g_shortcutFolder(folderId, path) && !path.empty();
    LPITEMIDLIST list = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, folderId, &list)) || list == nullptr)
        return false;
    char folder[MAX_PATH];
    const int named = GetShellDisplayName(nullptr, list, SHGDN_FORPARSING, folder, MAX_PATH);
    // The shell allocated the list and the caller owns it; freeing it before the result is tested
    // covers both outcomes.
    CoTaskMemFree(list);
    if (!named)
        return false;
    path = folder;
    return true;
}

} // namespace

// Returns the hook that was set before, so a caller can put it back later. An empty hook brings
// back the shell's own lookup.
CVexloApp::ShortcutFolderHook CVexloApp::SetShortcutFolderHook(ShortcutFolderHook hook)
{
    std::swap(hook, g_shortcutFolder);
    return hook;
}

BOOL CVexloApp::RunVirusScanner(const char* folder, HANDLE* process)
{
    // Cleared before the first check, so that every failure leaves the caller a null handle.
    if (process != nullptr)
        *process = nullptr;
    if (folder == nullptr || *folder == '\0' || g_ScannerSettings.m_szCommand[0] == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    char temp[MAX_PATH];
    const DWORD n = GetTempPathA(MAX_PATH, temp);
    if (n == 0 || n >= MAX_PATH)
        return FALSE;
    std::string tempFolder(temp, n);
    if (tempFolder.back() != '\\')
        tempFolder += '\\';
    ScannerLaunch launch;
    if (!ExpandScannerTemplate(g_ScannerSettings.m_szParameters, folder, tempFolder, ShortForm, launch)) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    std::memcpy(g_szSharedPath, launch.parameters.c_str(), launch.parameters.size() + 1);
    // The response file has to be complete and closed before the launch, since it is opened
    // without sharing.
    if (launch.responseMode && !WriteResponseFile(launch.responsePath, launch.responseText))
        return FALSE;

    // The user's command may name the environment ("%ProgramFiles%"); the
    // folder, made from an archive's name, is never expanded.
    char command[MAX_PATH];
    const DWORD expanded = ExpandEnvironmentStringsA(g_ScannerSettings.m_szCommand, command, MAX_PATH);
    // This count includes the ending zero, so exactly MAX_PATH still fits; GetTempPathA's count
    // above leaves it out, hence the stricter test there.
    if (expanded == 0 || expanded > MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return FALSE;
    }
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "Open";
    info.lpFile = command;
    info.lpParameters = g_szSharedPath;
    info.lpDirectory = folder;
    info.nShow = SW_SHOW;
    // Cleared so that an older error can't pass for the launch's own.
    SetLastError(ERROR_SUCCESS);
    if (!ShellExecuteExA(&info)) {
        if (GetLastError() == ERROR_SUCCESS) {
            // On failure hInstApp may hold a code up to 32, used when no last error was set: 5 is
            // passed on as error 5, while 0 or 40 becomes ERROR_FILE_NOT_FOUND.
            const INT_PTR code = reinterpret_cast<INT_PTR>(info.hInstApp);
            SetLastError(code > 0 && code <= 32 ? static_cast<DWORD>(code) : ERROR_FILE_NOT_FOUND);
        }
        return FALSE;
    }
    // The caller who asked for the handle must close it; otherwise it is closed here. It can be
    // null even after a successful launch.
    if (process != nullptr)
        *process = info.hProcess;
    else if (info.hProcess != nullptr)
        CloseHandle(info.hProcess);
    return TRUE;
}

// Returns 0 on success, otherwise ERROR_INVALID_PARAMETER or the shell's code. It overwrites
// g_szSharedPath, which RunVirusScanner also uses.
int CVexloApp::DeletePath(const char* path)
{
    if (path == nullptr || *path == '\0')
        return ERROR_INVALID_PARAMETER;
    const size_t length = std::strlen(path);
    // The shell wants the list ended by two zeros.
    if (length + 2 > sizeof g_szSharedPath || IsRootPath(path))
        return ERROR_INVALID_PARAMETER;
    std::memcpy(g_szSharedPath, path, length);
    g_szSharedPath[length] = '\0';
    // Without this second zero the shell would read whatever the shared buffer held before as
    // further paths to delete.
    g_szSharedPath[length + 1] = '\0';
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = g_szSharedPath;
    // FOF_ALLOWUNDO is not set, so the deletion does not go to the Recycle Bin.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
    return SHFileOperationA(&operation);
}

char* CVexloApp::GetShortcutPath(int kind, char* buffer, int size, const char* name)
{
    int folderId = 0;
    const char* file = nullptr;
    // Declared outside the switch because file points into its text until the path is put
    // together.
    std::string own;
    switch (kind) {
    case 1:
        if (name == nullptr)
            return nullptr;
        own = std::string(name) + ".lnk";
        file = own.c_str();
        folderId = CSIDL_DESKTOPDIRECTORY;
        break;
    case 2:
    case 16:
        file = "Vexlo Explorer.lnk";
        break;
    case 4:
    case 32:
        file = "Vexlo Navigator.lnk";
        break;
    case 8:
    case 64:
        file = "Vexlo.lnk";
        break;
    default:
        return nullptr;
    }
    // Kinds 2, 4 and 8 lie on the desktop; 16, 32 and 64 are the same three files in the Start
    // menu.
    if (folderId == 0)
        folderId = kind < 16 ? CSIDL_DESKTOPDIRECTORY : CSIDL_STARTMENU;
    if (buffer == nullptr || size <= 0)
        return nullptr;
    std::string path;
    if (!ShortcutFolder(folderId, path))
        return nullptr;
    if (path.empty() || path.back() != '\\')
        path += '\\';
    path += file;
    // A path that doesn't fit with its ending zero is refused, not cut, and the buffer stays
    // untouched.
    if (path.size() + 1 > static_cast<size_t>(size))
        return nullptr;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return buffer;
}
