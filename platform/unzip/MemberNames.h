// From a member's stored name to the path of its output below the target
// folder. The name is refused (UNZIP_OUTPUT_FILE) when it could lead outside
// the target or to something that is not a plain file there:
//   - an empty name, a leading '/' or '\' (an absolute path),
//   - from an archive made on DOS, OS/2 or Windows, a ':' anywhere (there it
//     can only be a drive, or an NTFS stream),
//   - a ".." part,
//   - a part ending in '.' or ' ' (Windows drops those, so "... " could become
//     a parent reference),
//   - a part that names a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or
//     without extension).
// The check is on the whole name, also when folders are dropped, so that a
// hostile name is refused the same way in both modes. Characters that Windows
// does not allow in names become '_' (WindowsNamePart); on the other systems
// (Unix, macOS ...) ':' is a plain character of a name, and "a:b.txt" is
// written as "a_b.txt" rather than into a stream of "a".
// Both '/' and '\' separate parts; empty and "." parts are dropped.
#pragma once

#include <cstdint>
#include <string>

struct MemberPath
{
    std::string relative;  // backslash-separated; empty: nothing to make
    bool isFolder = false; // the member is a folder entry (trailing separator)
};

// Returns 0 or UNZIP_OUTPUT_FILE. With noFolders only the last part is kept,
// and a folder entry yields an empty path. colonIsPlain: the archive was made
// where ':' may stand in a name (ColonIsPlainOn).
int MemberOutputPath(const std::string& name, bool noFolders, MemberPath& path, bool colonIsPlain = false);

// One part of a path (no separators) with each character that Windows does
// not allow in a file name (control characters and : * ? " < > |) made '_'.
std::string WindowsNamePart(std::string part);

// Whether names from the system numbered host (the high byte of "version
// made by") may hold ':' as a plain character: every system but MS-DOS,
// OS/2 (FAT and HPFS), Windows NTFS and VFAT, where it marks a drive or a
// stream.
bool ColonIsPlainOn(uint8_t host);
