// From a member's stored name to the path of its output below the target
// folder. The name is refused (UNZIP_OUTPUT_FILE) when it could lead outside
// the target or to something that is not a plain file there:
//   - an empty name, a leading '/' or '\' (an absolute path),
//   - a ':' anywhere (a drive, or an NTFS stream),
//   - a ".." part,
//   - a part ending in '.' or ' ' (Windows drops those, so "... " could become
//     a parent reference),
//   - a part that names a device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or
//     without extension).
// The check is on the whole name, also when folders are dropped, so that a
// hostile name is refused the same way in both modes. Characters that Windows
// does not allow in names (control characters and " * < > ? |) become '_'.
// Both '/' and '\' separate parts; empty and "." parts are dropped.
#pragma once

#include <string>

struct MemberPath {
    std::string relative;  // backslash-separated; empty: nothing to make
    bool isFolder = false; // the member is a folder entry (trailing separator)
};

// Returns 0 or UNZIP_OUTPUT_FILE. With noFolders only the last part is kept,
// and a folder entry yields an empty path.
int MemberOutputPath(const std::string& name, bool noFolders, MemberPath& path);
