/*
 * Reads DDE command texts and looks up item names in two fixed tables. ParseDdeCommand bounds the
 * bytes through DdeTextFromBytes, matches a command name after the bracket and takes the quoted
 * argument from the rest. A position in either table is the matching enum value, so names and
 * enumerators must be kept in the same order.
 */
#include "app/DdeCommand.h"

#include <cctype>
#include <cstring>

const char* const kDdeCommandNames[ddeCommandCount] = {
    "OPEN(",
    "NSOPEN(",
    "UPDATE(",
    "DEFOPEN(",
    "PREPFORZIP(",
    "NONDEFDROPONZIP(",
    "DEFDROPONZIP(",
    "EXTRACTHERE(",
    "EXTRACTTOSUBFOLDER(",
    "EXTRACTGUIDE(",
    "DEFEXTRACTHERE(",
    "DELETEFROMZIP(",
    "ZIPHERE(",
    "ZIPGUIDE(",
    "EXPOPEN(",
    "NAVOPEN(",
    "CPOPEN(",
    "EXITTHREAD(",
};

const char* const kDdeItemNames[ddeItemCount] = {
    "[TARGET]",
    "[UZTARGET]",
    "[UZSOURCE]",
    "[FILELIST]",
    "[QDEFMENUFLAG]",
    "[QZIPSOURCE]",
};

std::optional<std::string> DdeTextFromBytes(const void* data, std::size_t size)
{
    if (data == nullptr)
        return std::nullopt;
    // The NUL itself must lie inside the window, so the longest text accepted has 259 characters.
    const std::size_t window = size < kDdeTextLimit ? size : kDdeTextLimit;
    const char* text = static_cast<const char*>(data);
    const void* nul = std::memchr(text, 0, window);
    if (nul == nullptr)
        return std::nullopt;
    return std::string(text, static_cast<const char*>(nul));
}

bool ParseDdeCommand(std::string_view bytes, int& index, std::string& argument)
{
    index = -1;
    argument.clear();
    const std::optional<std::string> text = DdeTextFromBytes(bytes.data(), bytes.size());
    if (!text || text->empty() || (*text)[0] != '[')
        return false;
    const std::string_view body = std::string_view(*text).substr(1);
    int found = -1;
    for (int i = 0; i < ddeCommandCount; ++i) {
        if (body.substr(0, std::strlen(kDdeCommandNames[i])) == kDdeCommandNames[i]) {
            found = i;
            break;
        }
    }
    if (found == -1)
        return false;
    const std::string_view tail = body.substr(std::strlen(kDdeCommandNames[found]));
    if (tail.size() > 2) {
        // The shortest quoted form is "")] : a tail of three characters
        // would leave an argument of length -1.
        constexpr std::string_view kClose = "\")]";
        if (tail.size() < 1 + kClose.size() || tail[0] != '"' || tail.substr(tail.size() - kClose.size()) != kClose)
            return false;
        // For the tail "C:\a.zip")] of 12 characters this takes 12 - 1 - 3 = 8 from position 1,
        // which is C:\a.zip. Only the two ends were compared, so quotes inside the argument are
        // kept.
        argument = std::string(tail.substr(1, tail.size() - 1 - kClose.size()));
    }
    index = found;
    return true;
}

int FindDdeItemName(std::string_view name)
{
    for (int i = 0; i < ddeItemCount; ++i) {
        const std::string_view item = kDdeItemNames[i];
        // Equal lengths let the loop below index both names with one counter.
        if (item.size() != name.size())
            continue;
        bool same = true;
        // toupper is undefined for negative values other than EOF, hence the casts to unsigned
        // char.
        for (std::size_t c = 0; c < item.size() && same; ++c)
            same = std::toupper(static_cast<unsigned char>(item[c])) == std::toupper(static_cast<unsigned char>(name[c]));
        if (same)
            return i;
    }
    return -1;
}
