/*
 * Text rules for the guide's destination and member fields, working on strings alone without
 * looking at the disk.
 */
#include "operations/guides/UnZipGuideRules.h"

#include <cctype>
#include <cstring>

std::string ProposedDestination(const std::string& folder, const std::string& archiveName)
{
    std::string name = archiveName;
    const size_t dot = name.rfind('.');
    // Only the last extension goes, so "a.tar.gz" gives "a.tar"; a leading dot is kept, so ".zip"
    // stays whole.
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    std::string text = folder;
    // Three characters or fewer is taken as a root such as "C:\", which already ends in a
    // backslash.
    if (text.size() > 3 && text.back() != '\\')
        text += '\\';
    return text + name;
}

std::string PickedMembersText(const std::vector<std::string>& names)
{
    constexpr size_t kLimit = 256;
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        text += names[i];
        if (i + 1 == names.size())
            break;
        text += ",  ";
        // Tested after a whole name is added, so the text can run past 256 characters.
        if (text.size() >= kLimit) {
            text += "...";
            break;
        }
    }
    return text;
}

bool IsFullDestinationPath(const std::string& path)
{
    if (path.find_first_of("*?\"<>|") != std::string::npos)
        return false;
    // A colon only as the drive's.
    if (path.find(':', 2) != std::string::npos)
        return false;
    // "C:\Out" and "\\server\share" pass, while "C:Out", "\Out" and "Out" do not.
    const bool drive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                       path[2] == '\\';
    const bool unc = path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
    return drive || unc;
}
