// How the Zip Guide's naming steps read a typed archive name against the
// destination folder, and how step 1 shortens its list of picked names.
// Plain functions over text.
#pragma once

#include <string>
#include <vector>

enum ZipNameKind : int
{
    kZipNamePlain = 0,      // "a": in the destination folder
    kZipNameRelative = 1,   // "sub\a": below the destination folder
    kZipNameRooted = 2,     // "\a": also below the destination folder
    kZipNameDrive = 3,      // "C:a": as typed
    kZipNameAbsolute = 4,   // "C:\x\a": as typed
    kZipNameInvalid = -1,
};

struct ZipName
{
    int kind = kZipNameInvalid;
    std::string archiveName;   // the file name, ".zip" ensured
    std::string targetPath;    // the full path, ".zip" ensured
};

// The kind of a typed name; leading blanks are skipped. Invalid: empty, a
// name ending in a colon or backslash, a colon as the first character.
int ClassifyZipName(const std::string& typed);

// The name and path of the archive for typed in destination. Invalid also
// when the path would not fit a MAX_PATH buffer.
ZipName BuildZipName(const std::string& typed, const std::string& destination);

// Step 1's edit text for the picked names: each but the last followed by
// ",  "; once the text is longer than 35 characters after a name and its
// separator, "..." ends it.
std::string PickedNamesText(const std::vector<std::string>& names);
