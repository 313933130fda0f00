/*
 * Asks Win32 what lies at a path, makes chains of folders from the top down, and splits, joins and
 * converts path strings. MakeFolders finds the level above through ParentFolder and calls itself
 * on it before making its own level.
 */
#include "TargetFiles.h"

#include <windows.h>

TargetState QueryTarget(const std::string& path)
{
    TargetState state;
    WIN32_FILE_ATTRIBUTE_DATA data;
    // Any failure of the query, not only a missing file, leaves the default state with exists
    // false.
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return state;
    state.exists = true;
    state.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    FILETIME local;
    WORD date = 0, time = 0;
    // A time that DOS cannot express, such as one before 1980, leaves the stamp 0, older than any
    // non-zero member stamp.
    if (FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) && FileTimeToDosDateTime(&local, &date, &time))
        state.dosStamp = (uint32_t(date) << 16) | time;
    return state;
}

bool MakeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    std::string parent = ParentFolder(folder);
    // A drive ("C:") is never made; the recursion stops there.
    if (!parent.empty() && parent.back() != ':' && !MakeFolders(parent))
        return false;
    if (CreateDirectoryA(folder.c_str(), nullptr))
        return true;
    // CreateDirectoryA also fails when another process made the folder in between, so what is
    // there now decides.
    attributes = GetFileAttributesA(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ParentFolder(const std::string& path)
{
    size_t end = path.find_last_of("\\/");
    if (end == std::string::npos)
        return std::string();
    // A run of separators goes as one: "a//b" gives "a", and "/b" gives an empty string.
    while (end > 0 && (path[end - 1] == '\\' || path[end - 1] == '/'))
        --end;
    return path.substr(0, end);
}

std::string JoinPath(const std::string& folder, const std::string& relative)
{
    if (folder.empty())
        return relative;
    if (folder.back() == '\\' || folder.back() == '/')
        return folder + relative;
    return folder + '\\' + relative;
}

std::string AnsiFromUtf8(const std::string& name)
{
    if (name.empty())
        return name;
    // Explicit lengths keep terminators out of both counts, so each string is sized exactly; a
    // failed conversion returns the name as it came.
    int wide = MultiByteToWideChar(CP_UTF8, 0, name.data(), int(name.size()), nullptr, 0);
    if (wide <= 0)
        return name;
    std::wstring text(size_t(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.data(), int(name.size()), text.data(), wide);
    int narrow = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wide, nullptr, 0, "_", nullptr);
    if (narrow <= 0)
        return name;
    std::string ansi(size_t(narrow), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wide, ansi.data(), narrow, "_", nullptr);
    return ansi;
}
