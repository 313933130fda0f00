/*
 * MakeDragFolder creates one new folder on disk, while DragCopyPaths only computes strings under a
 * given folder, so the numbered subfolders it names are not created here.
 */
#include "views/DragCopies.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace
{
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The name as the unzip library writes it: the characters Windows refuses
// in a name become '_', so that the listed path is the copy's.
std::string WindowsName(std::string name)
{
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr(":\"*<>?|", c) != nullptr)
            c = '_';
    return name;
}

std::string WithSlash(const std::string& folder)
{
    return !folder.empty() && folder.back() == '\\' ? folder : folder + "\\";
}
}

std::vector<std::string> DragCopyPaths(const std::string& folder, const std::vector<std::string>& names)
{
    const std::string base = WithSlash(folder);
    std::map<std::string, int> seen;
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& given : names) {
        const std::string name = WindowsName(given);
        // Counting on the lowered name, after the replacement, makes a?.txt and A*.TXT meet as
        // a_.txt: the second gets folder\2\A_.TXT, with its own case kept.
        const int n = ++seen[Lower(name)];
        paths.push_back(n == 1 ? base + name : base + std::to_string(n) + "\\" + name);
    }
    return paths;
}

std::string MakeDragFolder(const std::string& parent)
{
    const std::string base = WithSlash(parent) + "qmxdrag";
    const DWORD start = GetTickCount();
    for (DWORD i = 0; i < 1000; ++i) {
        std::string path = base + std::to_string((start + i) % 100000000);
        // Creating the folder is itself the test for a free number, so no other process can take
        // it in between; only an existing name is worth another try, any other error ends the
        // search at once.
        if (CreateDirectoryA(path.c_str(), nullptr))
            return path;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}
