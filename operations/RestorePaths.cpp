/*
 * Builds and checks restore paths purely as strings; the disk is reached only through the exists
 * callback given to CopyOfName.
 */
#include "operations/RestorePaths.h"

#include "platform/unzip/MemberNames.h"

#include <cctype>

std::string CopyOfName(const std::string& path, const std::function<bool(const std::string&)>& exists)
{
    size_t cut = path.find_last_of('\\');
    std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
    std::string file = cut == std::string::npos ? path : path.substr(cut + 1);
    // Only the last dot counts, and the extension keeps it: "a.tar.gz" splits into "a.tar" and
    // ".gz".
    size_t dot = file.find_last_of('.');
    std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
    std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
    for (int n = 1;; ++n) {
        std::string name = folder + "\\Copy (" + std::to_string(n) + ") of " + stem + extension;
        if (!exists(name))
            return name;
    }
}

bool HasParentStep(const std::string& path)
{
    // The added separators let a first or last ".." match too, while a name such as "a..b" does
    // not.
    std::string padded = "\\" + path + "\\";
    for (char& c : padded)
        if (c == '/')
            c = '\\';
    return padded.find("\\..\\") != std::string::npos;
}

std::string WindowsPathFromArchive(const std::string& path)
{
    bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    // The drive is copied apart, or its colon would be replaced like any other.
    std::string out = drive ? path.substr(0, 2) : std::string();
    size_t begin = out.size();
    while (begin <= path.size()) {
        size_t end = path.find_first_of("\\/", begin);
        if (end == std::string::npos)
            end = path.size();
        // Parts are changed singly and their separators kept as they were: "x/a?b" becomes
        // "x/a_b".
        out += WindowsNamePart(path.substr(begin, end - begin));
        if (end < path.size())
            out += path[end];
        begin = end + 1;
    }
    return out;
}
