/*
 * Supplies the two text steps of showing a folder: matching a window title against it and quoting
 * it for a command line.
 */
#include "app/ShellFolderWindow.h"

#include <windows.h>

#include <cstring>

bool TitleNamesFolder(const char* title, const char* folder)
{
    if (title == nullptr || folder == nullptr || *title == 0 || *folder == 0)
        return false;
    std::string path(folder);
    // A lone backslash is kept. "C:\Docs\" becomes "C:\Docs" with the last name "Docs", while
    // "C:\" becomes "C:", which is then its own name.
    if (path.size() > 1 && path.back() == '\\')
        path.pop_back();
    const size_t slash = path.find_last_of('\\');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return lstrcmpiA(title, folder) == 0 || lstrcmpiA(title, path.c_str()) == 0 ||
           (!name.empty() && lstrcmpiA(title, name.c_str()) == 0);
}

std::string QuoteArgument(const char* text)
{
    std::string quoted = "\"";
    // Backslashes are held back until the next character shows whether they must be doubled; one
    // before a quote comes out as three and the quote.
    size_t backslashes = 0;
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
        if (*p == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote escape it: double them, then escape the quote.
        quoted.append(*p == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += *p;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}
