/*
 * Turns a dropped CF_HDROP block into a list of path strings and tests whether those paths would
 * put a folder inside itself. ReadDropList validates and copies, so its callers can release the
 * block afterwards; DropsIntoItself works on the copies and asks the file system which are
 * folders.
 */
#include "operations/DropList.h"

#include "operations/TransferBlocks.h"

#include <shellapi.h>

namespace {

// The path without its trailing separators, for comparing folders.
std::string Trimmed(const std::string& path)
{
    size_t end = path.size();
    while (end > 0 && (path[end - 1] == '\\' || path[end - 1] == '/'))
        --end;
    return path.substr(0, end);
}

bool SameName(const std::string& a, const std::string& b, size_t length)
{
    // Compares the first length characters without regard to case; both strings must have at least
    // that many.
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(length), b.c_str(),
                          static_cast<int>(length)) == CSTR_EQUAL;
}

} // namespace

bool ReadDropList(HGLOBAL block, std::vector<std::string>& paths)
{
    paths.clear();
    if (block == nullptr)
        return false;
    const SIZE_T size = GlobalSize(block);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    if (bytes == nullptr)
        return false;
    // Negative means a malformed block; 0 is a valid list that yields no paths.
    const long count = CountDropFiles(bytes, size);
    GlobalUnlock(block);
    if (count < 0)
        return false;
    HDROP drop = static_cast<HDROP>(block);
    for (UINT i = 0; i < static_cast<UINT>(count); ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        // The length excludes the terminator that DragQueryFileA writes, hence one extra
        // character, dropped again below.
        std::string path(length + 1, '\0');
        DragQueryFileA(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(std::move(path));
    }
    return true;
}

bool DropsIntoItself(const std::vector<std::string>& paths, const char* target)
{
    if (target == nullptr || *target == 0)
        return false;
    const std::string into = Trimmed(target);
    for (const std::string& listed : paths) {
        const DWORD attributes = GetFileAttributesA(listed.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        const std::string folder = Trimmed(listed);
        if (folder.empty() || folder.size() > into.size() || !SameName(folder, into, folder.size()))
            continue;
        // The match must end at a separator: C:\Docs holds C:\Docs\Sub, but not C:\Docs2.
        if (folder.size() == into.size() || into[folder.size()] == '\\' || into[folder.size()] == '/')
            return true;
    }
    return false;
}
