/*
 * Keeps one process-wide list of remembered paths, shared under one mutex. Each path passes
 * through the same normal form on its way in, out and through a lookup, so the comparisons can be
 * plain string matches.
 */
#include "operations/TemporaryCopies.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

namespace TemporaryCopies {
namespace {

std::mutex g_mutex;
std::vector<std::string> g_paths;

std::string Normal(std::string path)
{
    for (char& c : path)
        c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Stops at three characters, so a root such as "c:\" keeps its backslash.
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

} // namespace

void Remember(const std::string& path)
{
    if (path.empty())
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    std::string normal = Normal(path);
    if (std::find(g_paths.begin(), g_paths.end(), normal) == g_paths.end())
        g_paths.push_back(std::move(normal));
}

void Forget(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_paths.erase(std::remove(g_paths.begin(), g_paths.end(), Normal(path)), g_paths.end());
}

bool Contains(const std::string& path)
{
    const std::string normal = Normal(path);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const std::string& known : g_paths) {
        if (normal == known)
            return true;
        // The character after the prefix must be a separator: "c:\tmp\a" covers "c:\tmp\a\x" but
        // not "c:\tmp\ab". A remembered root already ends in one.
        if (normal.size() > known.size() && normal.compare(0, known.size(), known) == 0 &&
            (known.back() == '\\' || normal[known.size()] == '\\'))
            return true;
    }
    return false;
}
} // namespace TemporaryCopies
