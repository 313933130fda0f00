// Browser downloads: a zip that a browser hands over is moved out of its
// cache into the download folder, under a name no other file there has.
#include "app/DownloadMove.h"
#include "app/VexloApp.h"
#include "app/base/OptionId.h"
#include "engine/catalogue/NameOrder.h"

#include <shellapi.h>

#include <string>

namespace
{
bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The shell's move, silent, with no questions; true when the file arrived.
bool MoveWithShell(const std::string& source, const std::string& target)
{
    // Both lists end with two NULs.
    const std::string from = source + '\0';
    const std::string to = target + '\0';
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_MOVE;
    operation.pFrom = from.c_str();
    operation.pTo = to.c_str();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR;
    return ::SHFileOperationA(&operation) == 0 && !operation.fAnyOperationsAborted && Exists(target);
}

// A copy that never replaces a file, and the cached file deleted after it.
bool CopyAndDelete(const std::string& source, const std::string& target)
{
    if (!::CopyFileA(source.c_str(), target.c_str(), TRUE))
        return false;
    ::DeleteFileA(source.c_str());
    return true;
}
}

BOOL CVexloApp::MoveDownload(char* outPath, const char* inPath, BOOL force)
{
    const std::string source = inPath != nullptr ? inPath : "";
    if (!IsBrowserDownload(source, force != FALSE))
        return FALSE;
    // Read here: the first pass runs before the options are.
    BYTE move = m_bBrowserOptions[3];
    m_Registry.ReadBool(optionBrowserMove, move);
    std::string result = source;
    if (move) {
        std::string folder = m_Registry.m_strDownloadFolder;
        char stored[MAX_PATH] = {};
        if (m_Registry.QueryValue(optionDownloadFolder, stored, sizeof stored) && stored[0] != '\0')
            folder = stored;
        // The download's own name is free for it: a file already in the
        // folder under its clean name stays where it is.
        const std::string target = FreeDownloadPath(folder, CleanDownloadName(source), [&](const std::string& path) {
            return !NamesEqual(path.c_str(), source.c_str()) && Exists(path);
        });
        // When neither the move nor the copy works, the file stays where it
        // is and is opened there.
        if (!target.empty() && !NamesEqual(target.c_str(), source.c_str()) &&
            (MoveWithShell(source, target) || CopyAndDelete(source, target)))
            result = target;
    }
    lstrcpynA(outPath, result.c_str(), MAX_PATH);
    return TRUE;
}
