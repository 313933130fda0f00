// Paths of the restore runs: the "Copy (n) of" name beside an existing file,
// and the check that a path built from archive data does not climb out.
#pragma once

#include <functional>
#include <string>

// "folder\Copy (n) of name.ext" for path "folder\name.ext", with the
// smallest n from 1 up for which exists() is false.
std::string CopyOfName(const std::string& path, const std::function<bool(const std::string&)>& exists);

// True when a part of the path is "..".
bool HasParentStep(const std::string& path);
