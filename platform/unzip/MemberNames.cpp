/*
 * Splits a stored name at either separator, refuses the whole name at the first unacceptable part,
 * and joins what is left with backslashes. Each part is tested before WindowsNamePart changes any
 * character in it, so a replacement cannot hide a part that must be refused.
 */
#include "MemberNames.h"

#include "dunzip.h"

#include <cctype>
#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool IsDeviceName(const std::string& part)
{
    // Only the text before the first dot counts, so "nul.tar.gz" gives "NUL" and is refused, while
    // "console" passes.
    std::string base = part.substr(0, part.find('.'));
    for (char& c : base)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

} // namespace

std::string WindowsNamePart(std::string part)
{
    for (char& c : part) {
        switch (c) {
        case ':':
        case '"':
        case '*':
        case '<':
        case '>':
        case '?':
        case '|':
            c = '_';
            break;
        default:
            // The cast keeps bytes from 0x80 up, negative where char is signed, from being taken
            // for control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                c = '_';
        }
    }
    return part;
}

bool ColonIsPlainOn(uint8_t host)
{
    // 0 MS-DOS and OS/2 FAT, 6 OS/2 HPFS, 10 Windows NTFS, 14 VFAT.
    return host != 0 && host != 6 && host != 10 && host != 14;
}

int MemberOutputPath(const std::string& name, bool noFolders, MemberPath& path, bool colonIsPlain)
{
    path = MemberPath();
    if (name.empty() || IsSeparator(name[0]) || (!colonIsPlain && name.find(':') != std::string::npos))
        return UNZIP_OUTPUT_FILE;
    path.isFolder = IsSeparator(name.back());

    std::vector<std::string> parts;
    size_t begin = 0;
    // A trailing separator gives one last pass with begin equal to the size; substr allows that,
    // and the empty part is skipped: "a/" yields "a", then "".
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
        parts.push_back(WindowsNamePart(std::move(part)));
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
