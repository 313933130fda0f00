/*
 * Cleans a member name in one pass, collecting each part and joining the kept ones with
 * backslashes, then splits the result and finds its extension. "C:/a/../b/" becomes "a\b\", which
 * splits into folder "a\b" and an empty file part.
 */
#include "engine/archive/MemberName.h"

#include "engine/catalogue/StringHelpers.h"

#include <cstring>

std::string CleanName(std::string_view name)
{
    if (name.size() >= 2 && IsAsciiLetter(static_cast<unsigned char>(name[0])) && name[1] == ':')
        name.remove_prefix(2);
    std::string out;
    std::string part;
    auto endPart = [&]() {
        // A ".." part is only dropped; it does not take the part before it away.
        if (!part.empty() && part != "." && part != "..") {
            if (!out.empty())
                out += '\\';
            out += part;
        }
        part.clear();
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            endPart();
            continue;
        }
        // strchr also matches the terminator, so a NUL inside the name becomes '_' too.
        part += std::strchr(":\"<>|", c) != nullptr ? '_' : c;
    }
    endPart();
    if (!out.empty() && !name.empty() && (name.back() == '/' || name.back() == '\\'))
        out += '\\';
    return out;
}

void SplitCleanName(const std::string& clean, std::string& folderPart, std::string& filePart)
{
    size_t slash = clean.rfind('\\');
    if (slash == std::string::npos) {
        folderPart.clear();
        filePart = clean;
        return;
    }
    folderPart = clean.substr(0, slash);
    filePart = clean.substr(slash + 1);
}

int ExtensionPosition(std::string_view filePart)
{
    size_t limit = filePart.size() < 260 ? filePart.size() : 260;
    for (size_t i = limit; i-- > 0;)
        if (filePart[i] == '.')
            return static_cast<int>(i);
    return static_cast<int>(filePart.size());
}
