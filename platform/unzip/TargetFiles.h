// The file-system side of writing items: folders, what lies at an output
// path, and DOS times. Plain functions over Win32 paths.
#pragma once

#include <cstdint>
#include <string>

struct TargetState
{
    bool exists = false;
    bool isFolder = false;
    uint32_t dosStamp = 0; // last write time as local DOS date << 16 | time
};

TargetState QueryTarget(const std::string& path);

// Makes folder and any missing folders above it; true when it exists after.
bool MakeFolders(const std::string& folder);

// The path up to its last separator ("" when there is none).
std::string ParentFolder(const std::string& path);

// A UTF-8 name (flag bit 11) in the system's ANSI code page; characters it
// lacks become '_', never a look-alike ("best fit" could turn a fullwidth
// solidus into a separator).
std::string AnsiFromUtf8(const std::string& name);

// folder + '\' + relative, with no doubled separator.
std::string JoinPath(const std::string& folder, const std::string& relative);
