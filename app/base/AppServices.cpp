/*
 * Keeps the process-wide hooks and the option table pointer behind one mutex and forwards calls to
 * the hook that is installed. Each setter swaps the new value in and returns the old one, so that
 * a caller can restore or chain it. The forwarders copy the hook under the lock and call the copy
 * after releasing it; without a hook they do nothing or return FALSE.
 */
#include "app/base/AppServices.h"

#include "app/base/RegistryTable.h"

#include <mutex>
#include <string>

namespace
{
std::mutex g_mutex;
AppServices::EnableTopWindowsHook g_enableTopWindows;
AppServices::ShowHelpHook g_showHelp;
AppServices::OpenZipInProgramHook g_openZipInProgram;
AppServices::WindowActivatedHook g_windowActivated;
AppServices::WindowClosedHook g_windowClosed;
CRegistryTable* g_table = nullptr;

CRegistryTable& OwnTable()
{
    // Built on the first request that finds no table installed, not at start-up.
    static CRegistryTable table;
    return table;
}
}

AppServices::EnableTopWindowsHook AppServices::SetEnableTopWindows(EnableTopWindowsHook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(g_enableTopWindows, hook);
    return hook;
}

AppServices::OpenZipInProgramHook AppServices::SetOpenZipInProgram(OpenZipInProgramHook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(g_openZipInProgram, hook);
    return hook;
}

BOOL AppServices::OpenZipInProgram(const char* path)
{
    OpenZipInProgramHook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // The mutex is not recursive, so a hook called under the lock would deadlock as soon as it
        // used another of these functions. The copy also stays callable if the hook is replaced
        // during the call.
        hook = g_openZipInProgram;
    }
    return hook ? hook(path) : FALSE;
}

AppServices::ShowHelpHook AppServices::SetShowHelp(ShowHelpHook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(g_showHelp, hook);
    return hook;
}

CRegistryTable* AppServices::SetRegistryTable(CRegistryTable* table)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(g_table, table);
    return table;
}

BOOL AppServices::EnableTopWindows(BOOL enable)
{
    EnableTopWindowsHook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        hook = g_enableTopWindows;
    }
    return hook ? hook(enable) : FALSE;
}

void AppServices::ShowHelp(const char* topic)
{
    ShowHelpHook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        hook = g_showHelp;
    }
    if (hook)
        hook(topic);
}

CRegistryTable& AppServices::RegistryTable()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The lock covers only the choice of the table. The reference is used after it is released, so
    // an installed table must outlive its users.
    return g_table != nullptr ? *g_table : OwnTable();
}

const char* AppServices::ProgramFolder()
{
    // Worked out once and kept in a static, so the returned pointer stays valid for later callers.
    static const std::string folder = [] {
        char path[MAX_PATH] = {};
        DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
        // A truncated path returns the full buffer size and a failure returns 0; both give an
        // empty string here, and the folder becomes ".".
        std::string module(path, length < sizeof path ? length : 0);
        size_t slash = module.find_last_of('\\');
        // "C:\Tools\app.exe" has its last backslash at index 8, which leaves "C:\Tools".
        return slash == std::string::npos ? std::string(".") : module.substr(0, slash);
    }();
    return folder.c_str();
}

AppServices::WindowActivatedHook AppServices::SetWindowActivated(WindowActivatedHook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(g_windowActivated, hook);
    return hook;
}

AppServices::WindowClosedHook AppServices::SetWindowClosed(WindowClosedHook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(g_windowClosed, hook);
    return hook;
}

void AppServices::WindowActivated(int kind, CFrameWnd* frame)
{
    WindowActivatedHook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        hook = g_windowActivated;
    }
    if (hook)
        hook(kind, frame);
}

void AppServices::WindowClosed(int kind, CFrameWnd* frame, BOOL quitWhenPossible)
{
    WindowClosedHook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        hook = g_windowClosed;
    }
    if (hook)
        hook(kind, frame, quitWhenPossible);
}
