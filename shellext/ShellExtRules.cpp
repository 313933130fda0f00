/*
 * Works out menu items, path parts and commands from strings alone, with no Windows calls. A menu
 * verb is an index into one of two tables, so the order of the rows decides which text, help and
 * command belong together. The path functions accept both slashes and look at text only; they do
 * not check that a file exists.
 */
#include "shellext/ShellExtRules.h"

#include <cctype>
#include <cstring>
#include <iterator>

namespace
{
// The zip menu's items by verb, then the other selections'. The other
// menu's first text is built (ZipHereOrToText); its row holds the "here" form.
const ShellMenuItem kZipMenu[] = {
    {" &Extract here", "Extract all files to this folder", "[EXTRACTHERE()]"},
    {" E&xtract to subfolder", "Extract all file(s) to new subfolder", "[EXTRACTTOSUBFOLDER()]"},
    {" Extract &Guide...", "Open the Vexlo Extraction Guide", "[EXTRACTGUIDE()]"},
};
const ShellMenuItem kFilesMenu[] = {
    {" &Zip here...", "Add files to this Zip file or folder", "[ZIPHERE()]"},
    {" Zip &Guide...", "Open the Vexlo Add Guide", "[ZIPGUIDE()]"},
};

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}
}

const ShellMenuItem* MenuItems(bool zip)
{
    return zip ? kZipMenu : kFilesMenu;
}

size_t MenuItemCount(bool zip)
{
    return zip ? std::size(kZipMenu) : std::size(kFilesMenu);
}

const ShellMenuItem* MenuItemOf(bool zip, size_t verb)
{
    // The bound depends on the menu: verb 2 is an item for a zip and nullptr for other files.
    return verb < MenuItemCount(zip) ? &MenuItems(zip)[verb] : nullptr;
}

std::string ZipHereOrToText(bool folderGiven, const std::string& parentSegment)
{
    return folderGiven ? kFilesMenu[0].text : " &Zip to " + parentSegment;
}

std::string ParentSegment(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos)
        return {};
    const std::string folder = path.substr(0, slash);
    // A drive's root: "C:" (from C:\a.txt) or "C:\" itself.
    if (folder.size() == 2 && folder[1] == ':')
        return folder + "\\";
    const size_t previous = folder.find_last_of("\\/");
    // A relative path with one folder: Data\a.txt gives \Data.
    if (previous == std::string::npos)
        return "\\" + folder;
    return "\\" + folder.substr(previous + 1);
}

bool IsZipName(const std::string& path)
{
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i]))
            start = i + 1;
    // In C:\a.zip\b the last dot lies before start, so the folder's extension is not taken for the
    // file's.
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < start)
        return false;
    const std::string extension = path.substr(dot + 1);
    static const char kZip[] = "zip";
    // Keeps the loop below within the string. Only the first three characters are compared, so
    // "zipx" passes too.
    if (extension.size() < 3)
        return false;
    for (size_t i = 0; i < 3; ++i)
        if (std::tolower(static_cast<unsigned char>(extension[i])) != kZip[i])
            return false;
    return true;
}

const char* DropCommand(bool leftButton)
{
    return leftButton ? "[DEFDROPONZIP()]" : "[NONDEFDROPONZIP()]";
}

bool ProgramPathOfCommand(const std::string& command, size_t maxLength, std::string& path)
{
    path.clear();
    if (command.empty() || command[0] != '"')
        return false;
    const size_t close = command.find('"', 1);
    // The path runs from index 1 to close - 1, so its length is close - 1, and close == 1 means
    // empty quotes.
    if (close == std::string::npos || close == 1 || close - 1 > maxLength)
        return false;
    path = command.substr(1, close - 1);
    return true;
}

void CopyBounded(char* dest, size_t size, const std::string& text)
{
    if (size == 0)
        return;
    // One byte is kept for the terminator: "abcd" into 4 bytes becomes "abc".
    const size_t length = text.size() < size ? text.size() : size - 1;
    std::memcpy(dest, text.data(), length);
    dest[length] = '\0';
}
