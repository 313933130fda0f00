#include "MemberNames.h"

#include "dunzip.h"

#include <cctype>
#include <vector>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsDeviceName(const std::string& part)
{
    std::string base = part.substr(0, part.find('.'));
    for (char& c : base)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

char CleanChar(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20)
        return '_';
    switch (c) {
    case '"': case '*': case '<': case '>': case '?': case '|':
        return '_';
    default:
        return c;
    }
}

}  // namespace

int MemberOutputPath(const std::string& name, bool noFolders, MemberPath& path)
{
    path = MemberPath();
    if (name.empty() || IsSeparator(name[0]) || name.find(':') != std::string::npos)
        return UNZIP_OUTPUT_FILE;
    path.isFolder = IsSeparator(name.back());

    std::vector<std::string> parts;
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = begin;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        std::string part = name.substr(begin, end - begin);
        begin = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == ".." || part.back() == '.' || part.back() == ' ' || IsDeviceName(part))
            return UNZIP_OUTPUT_FILE;
        for (char& c : part)
            c = CleanChar(c);
        parts.push_back(std::move(part));
    }
    if (parts.empty())
        return UNZIP_OUTPUT_FILE;
    if (noFolders) {
        if (!path.isFolder)
            path.relative = parts.back();
        return UNZIP_OK;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path.relative += '\\';
        path.relative += parts[i];
    }
    return UNZIP_OK;
}
