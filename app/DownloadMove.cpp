#include "app/DownloadMove.h"

#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/StringHelpers.h"

namespace
{
// Enough for the copies a browser leaves of one file; past it the download
// stays where it is.
constexpr int kNumberedNames = 999;
}

bool IsBrowserDownload(const std::string& path, bool force)
{
    // A line that starts with a switch ("/e c:\a.zip") is no path.
    if (path.empty() || path[0] == '/' || GetFileKind(path.c_str()) != IK_ZIP)
        return false;
    return force || PathContainsFolder("Temporary Internet Files", path.c_str());
}

std::string CleanDownloadName(const std::string& path)
{
    // Either separator ends the folder part: the name never leads elsewhere.
    CString name;
    GetNameWithoutTags(name, FindFileNamePart(path.c_str()), true);
    std::string clean = name.GetString();
    if (clean.find_first_not_of(". ") == std::string::npos || clean.find(':') != std::string::npos)
        return {};
    return clean;
}

std::string FreeDownloadPath(const std::string& folder, const std::string& name,
                             const std::function<bool(const std::string&)>& taken)
{
    if (folder.empty() || name.empty())
        return {};
    std::string base = folder;
    if (base.back() != '\\')
        base += '\\';
    const size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = stem.size() == name.size() ? std::string() : name.substr(dot);
    for (int number = 1; number <= kNumberedNames; ++number) {
        std::string candidate = base + (number == 1 ? name : stem + " (" + std::to_string(number) + ")" + extension);
        if (!taken(candidate))
            return candidate;
    }
    return {};
}
