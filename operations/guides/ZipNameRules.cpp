/*
 * Turns a typed archive name and a destination folder into a file name and a full path.
 * BuildZipName relies on ClassifyZipName to choose how the two are joined, then ensures the
 * extension and checks the length. No file system is touched, so the results depend on the text
 * alone. PickedNamesText is separate and just shortens a list for display.
 */
#include "operations/guides/ZipNameRules.h"

namespace
{
// The name edits' path buffers: a name or path must fit with its ending zero.
constexpr size_t kPathBuffer = 260;
constexpr size_t kSummaryCut = 35;

std::string WithoutLeadingBlanks(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool EndsWithBackslash(const std::string& folder)
{
    const size_t last = folder.find_last_not_of(" \t");
    return last != std::string::npos && folder[last] == '\\';
}

void EnsureZip(std::string& name)
{
    if (name.empty())
        return;
    // The comparison ignores case: "A.ZIP" stays as it is, while "a.txt" becomes "a.txt.zip".
    if (name.size() >= 4) {
        std::string tail = name.substr(name.size() - 4);
        for (char& c : tail)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (tail == ".zip")
            return;
    }
    name += ".zip";
}
}

int ClassifyZipName(const std::string& typed)
{
    const std::string t = WithoutLeadingBlanks(typed);
    // Longer text could not be held by the path buffers at all.
    if (t.empty() || t.size() >= kPathBuffer)
        return kZipNameInvalid;
    // Such text ends in a drive or folder and leaves no file name.
    if (t.back() == ':' || t.back() == '\\')
        return kZipNameInvalid;
    const size_t backslash = t.find('\\');
    // Looks for the last colon up to the first backslash, or in the whole text if there is none.
    // For "C:a" the colon is at 1 with no backslash, which gives kZipNameDrive.
    const size_t colon = t.rfind(':', backslash == std::string::npos ? std::string::npos : backslash);
    const bool colonBefore = colon != std::string::npos && (backslash == std::string::npos || colon < backslash);
    if (colonBefore && colon == 0)
        return kZipNameInvalid;
    if (backslash == std::string::npos)
        return colonBefore ? kZipNameDrive : kZipNamePlain;
    if (backslash == 0)
        return kZipNameRooted;
    // In "C:\x\a" the first backslash is at 2 and the colon at 1, so the name is absolute; in
    // "sub\a" the character before the backslash is "b", so it is relative.
    if (t[backslash - 1] == ':')
        return kZipNameAbsolute;
    return kZipNameRelative;
}

ZipName BuildZipName(const std::string& typed, const std::string& destination)
{
    ZipName result;
    const int kind = ClassifyZipName(typed);
    if (kind == kZipNameInvalid)
        return result;
    const std::string t = WithoutLeadingBlanks(typed);
    // Keeps what follows the last colon or backslash: "a" from both "sub\a" and "C:a".
    result.archiveName = t.substr(t.find_last_of(":\\") == std::string::npos ? 0 : t.find_last_of(":\\") + 1);
    const std::string separator = EndsWithBackslash(destination) ? "" : "\\";
    switch (kind) {
    case kZipNamePlain:
        result.targetPath = destination + separator + result.archiveName;
        break;
    case kZipNameRelative:
        result.targetPath = destination + separator + t;
        break;
    case kZipNameRooted:
        // Avoids a doubled backslash: "\a" in "C:\" gives "C:\a", and in "C:\Zips" it gives
        // "C:\Zips\a".
        result.targetPath = destination + (EndsWithBackslash(destination) ? t.substr(1) : t);
        break;
    default:
        result.targetPath = t;
        break;
    }
    EnsureZip(result.archiveName);
    EnsureZip(result.targetPath);
    // Tested after the extension is added: a path of 256 characters without ".zip" grows to 260
    // and is refused, while 255 grows to 259 and fits.
    if (result.targetPath.size() >= kPathBuffer)
        return ZipName();
    result.kind = kind;
    return result;
}

std::string PickedNamesText(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        text += names[i];
        if (i + 1 < names.size())
            text += ",  ";
        // The length includes the separator just added. Names of 20, 20 and 5 characters give 23,
        // then 46, so the third is replaced by "..."; with the first two alone nothing is cut.
        if (text.size() > kSummaryCut && i + 1 < names.size()) {
            text += "...";
            break;
        }
    }
    return text;
}
