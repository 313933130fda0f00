/*
 * Keeps a mutex-guarded map of substituted drives by number; a lookup that finds no entry there
 * gets a Win32 drive.
 */
#include "engine/media/RemovableDrive.h"

#include "engine/media/Win32RemovableDrive.h"

#include <map>
#include <mutex>

namespace
{
std::mutex g_mutex;
std::map<int, std::shared_ptr<RemovableDrive>> g_substitutes;
}

std::shared_ptr<RemovableDrive> RemovableDrive::ForDrive(int drive)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto found = g_substitutes.find(drive);
        if (found != g_substitutes.end())
            return found->second;
    }
    // Made anew on each call and not stored, so the map holds substitutes only.
    return std::make_shared<Win32RemovableDrive>(drive);
}

std::shared_ptr<RemovableDrive> RemovableDrive::Substitute(int drive, std::shared_ptr<RemovableDrive> substitute)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::shared_ptr<RemovableDrive> previous;
    auto found = g_substitutes.find(drive);
    if (found != g_substitutes.end())
    {
        // Moved out before the erase, so the caller receives the old drive and can put it back
        // later.
        previous = std::move(found->second);
        g_substitutes.erase(found);
    }
    if (substitute)
        g_substitutes[drive] = std::move(substitute);
    return previous;
}
