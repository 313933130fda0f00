// What the shell extension decides from text alone: the parent segment of
// the " &Zip to " item, the zip test of a name, the items of its two menus
// (text, help text, the command each sends) and the program path in the
// registered open command. Standard C++ only, so the tests run it as it is.
#pragma once

#include <cstddef>
#include <string>

// One item of a menu: its text, its help text and the EXECUTE it ends with.
struct ShellMenuItem
{
    const char* text;
    const char* help;
    const char* command;
};

// The menu of a zip (3 items) and of any other selection (2 items). The
// zip menu's first text is fixed; the other menu's first text depends on
// whether the shell gave a folder (ZipHereOrToText).
const ShellMenuItem* MenuItems(bool zip);
size_t MenuItemCount(bool zip);
// The item verb on that menu, or nullptr when there is none.
const ShellMenuItem* MenuItemOf(bool zip, size_t verb);

// " &Zip here..." when the shell gave a folder, else " &Zip to " and the segment.
std::string ZipHereOrToText(bool folderGiven, const std::string& parentSegment);

// The last folder segment of the file's folder with its leading backslash
// (C:\Data\a.txt gives \Data), or the drive's root for a file in a root
// (C:\a.txt gives C:\); empty for a name without a folder.
std::string ParentSegment(const std::string& path);

// Whether the file name's own extension (after its last ".") begins with
// "zip" in any case; a dot in a folder of the path does not count.
bool IsZipName(const std::string& path);

// The EXECUTE of a drop on a zip.
const char* DropCommand(bool leftButton);

// The program path of a registered open command: the text inside the
// leading pair of double quotes, at most maxLength characters. False for a
// command that does not begin with a quote, has no closing quote, or whose
// path is empty or too long: nothing is started from a guessed path.
bool ProgramPathOfCommand(const std::string& command, size_t maxLength, std::string& path);

// The text into a buffer of size bytes, cut to fit and terminated.
void CopyBounded(char* dest, size_t size, const std::string& text);
