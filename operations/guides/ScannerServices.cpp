/*
 * Holds two replaceable hooks behind one mutex and forwards calls to them. The setters swap a hook
 * in and return the old one, so a caller can restore it; the two service calls fail with
 * ERROR_NOT_SUPPORTED while their hook is empty.
 */
#include "operations/guides/ScannerServices.h"

#include <mutex>
#include <utility>

namespace ScannerServices {
namespace {

std::mutex g_mutex;
RunScannerHook g_runScanner;
DeletePathHook g_deletePath;

template <typename Hook>
Hook Swap(Hook& slot, Hook hook)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::swap(slot, hook);
    return hook;
}

template <typename Hook>
Hook Read(const Hook& slot)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return slot;
}

} // namespace

RunScannerHook SetRunScanner(RunScannerHook hook)
{
    return Swap(g_runScanner, std::move(hook));
}

DeletePathHook SetDeletePath(DeletePathHook hook)
{
    return Swap(g_deletePath, std::move(hook));
}

BOOL RunVirusScanner(const char* folder, HANDLE* process)
{
    if (process != nullptr)
        *process = nullptr;
    // Works on a copy taken under the lock, so the mutex is free while the hook runs and the hook
    // may itself call a setter.
    RunScannerHook run = Read(g_runScanner);
    if (!run) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    return run(folder, process);
}

int DeletePath(const char* path)
{
    DeletePathHook remove = Read(g_deletePath);
    return remove ? remove(path) : ERROR_NOT_SUPPORTED;
}
} // namespace ScannerServices
