/*
 * Parses command-line text into switches and paths and builds the DDE commands made from them.
 * ScanFirstSwitch and ScanCommandLine are independent passes that share PathAfterLetter, which
 * skips blanks, strips quotes and limits the length. DecideCommandLine turns the second pass's
 * request into a single action, and HandOverCommand turns flags and a path into text for another
 * instance. The functions keep no state and report failure through empty strings or default
 * values.
 */
#include "app/FirstSwitch.h"

#include <algorithm>
#include <cctype>

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Neither an ASCII letter nor a digit, whatever the locale. This file is
// standard C++ only, so that the host-native fuzz build compiles it.
bool IsNonAlnum(unsigned char c)
{
    // NUL is excluded so that the scans stop at one. Bytes from 0x80 up count as neither letter
    // nor digit.
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c != 0 && !letter && !(c >= '0' && c <= '9');
}

char Lowered(char c)
{
    // The cast matters because tolower is undefined for negative values other than EOF, and char
    // may be signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Bounded(std::string path, size_t limit)
{
    // A limit of 260 keeps at most 259 characters. A limit of 0 gives an empty path instead of
    // wrapping around in the subtraction.
    path.resize(std::min(path.size(), limit > 0 ? limit - 1 : 0));
    return path;
}

// The path after the switch letter at letter: blanks right after the
// letter are skipped, a path written against the letter stays as it is.
std::string PathAfterLetter(const std::string& line, size_t letter, size_t limit)
{
    size_t start = letter + 1;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    if (start >= line.size())
        return {};
    return Bounded(StripEnclosingQuotes(line.substr(start)), limit);
}
}

std::string StripEnclosingQuotes(const std::string& text)
{
    size_t first = 0;
    size_t end = text.size();
    while (first < end && IsBlank(text[first]))
        ++first;
    while (end > first && IsBlank(text[end - 1]))
        --end;
    // At least two characters are required, so a lone quote is kept. Blanks inside the quotes
    // stay, as the trimming is already done.
    if (end - first >= 2 && text[first] == '"' && text[end - 1] == '"') {
        ++first;
        --end;
    }
    return text.substr(first, end - first);
}

bool IsBlankCommandLine(const char* line)
{
    // A null pointer counts as a blank line.
    for (; line != nullptr && *line != '\0'; ++line)
        if (!IsBlank(*line))
            return false;
    return true;
}

FirstSwitch ScanFirstSwitch(const std::string& line, size_t limit)
{
    FirstSwitch result;
    const size_t slash = line.find('/');
    // A slash at the very end has no letter after it and leaves the result at its defaults.
    if (slash == std::string::npos || slash + 1 >= line.size())
        return result;
    result.letter = Lowered(line[slash + 1]);
    if (result.letter == 'c' || result.letter == 'e' || result.letter == 'v' || result.letter == 'q')
        result.path = PathAfterLetter(line, slash + 1, limit);
    return result;
}

CommandLineRequest ScanCommandLine(const std::string& line, size_t limit)
{
    CommandLineRequest request;
    size_t at = 0;
    // The slash needs its own test because IsNonAlnum accepts it too. Any letter or digit ends the
    // scan, so "c:\a /e" has no switch here, although ScanFirstSwitch finds one.
    while (at < line.size() && line[at] != '/' && IsNonAlnum(static_cast<unsigned char>(line[at])))
        ++at;
    if (at + 1 >= line.size() || line[at] != '/')
        return request;
    const size_t letter = at + 1;
    switch (Lowered(line[letter])) {
    case 'b': request.keenpackMode = keenpackRebuild; break;
    case 'f': request.keenpackMode = keenpackRefresh; break;
    case 'u': request.keenpackMode = keenpackUpdate; break;
    case 'c': request.controlPanel = true; break;
    case 'e': request.explorer = true; break;
    case 'v': request.navigator = true; break;
    case 'm': {
        request.download = true;
        // The download's path starts at its first letter or digit.
        const std::string rest = StripEnclosingQuotes(line.substr(letter + 1));
        // For "/m "c:\a.zip"" the quotes are already gone and first stays 0; for "/m =c:\a.zip" it
        // moves past the equals sign.
        size_t first = 0;
        while (first < rest.size() && IsNonAlnum(static_cast<unsigned char>(rest[first])))
            ++first;
        request.path = Bounded(rest.substr(first), limit);
        return request;
    }
    default:
        // An unknown letter returns the default request, which DecideCommandLine refuses.
        return request;
    }
    request.path = PathAfterLetter(line, letter, limit);
    return request;
}

CommandLineAction DecideCommandLine(const CommandLineRequest& request)
{
    // ScanCommandLine sets at most one of these fields, so the order matters only for requests
    // filled in some other way.
    if (request.download)
        return CommandLineAction::openDownload;
    if (request.explorer)
        return CommandLineAction::openExplorer;
    if (request.controlPanel)
        return CommandLineAction::openControlPanel;
    if (request.navigator)
        return CommandLineAction::openNavigator;
    if (request.keenpackMode != keenpackNone)
        return CommandLineAction::keenpack;
    return CommandLineAction::refuse;
}

std::string DdeOpenCommand(const char* verb, const std::string& path)
{
    if (path.find('"') != std::string::npos)
        return {};
    return std::string(verb) + "\"" + path + "\")]";
}

std::string HandOverCommand(bool explorer, bool navigator, bool controlPanel, const std::string& path,
                            bool lineEmpty)
{
    // A path with a double quote makes the result empty here too, just as when there is nothing to
    // hand over.
    if (explorer)
        return DdeOpenCommand("[EXPOPEN(", path);
    if (navigator)
        return DdeOpenCommand("[NAVOPEN(", path);
    if (controlPanel)
        return DdeOpenCommand("[CPOPEN(", path);
    if (lineEmpty)
        return "[DEFOPEN()]";
    return {};
}
