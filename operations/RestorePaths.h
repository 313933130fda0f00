// Paths of the restore runs: the "Copy (n) of" name beside an existing file,
// the check that a path built from archive data does not climb out, and the
// characters of such a path that Windows refuses in names.
#pragma once

#include <functional>
#include <string>

// "folder\Copy (n) of name.ext" for path "folder\name.ext", with the
// smallest n from 1 up for which exists() is false.
std::string CopyOfName(const std::string& path, const std::function<bool(const std::string&)>& exists);

// True when a part of the path is "..".
bool HasParentStep(const std::string& path);

// path with the characters Windows refuses in file names (: * ? " < > | and
// control characters) made '_' in every part after a leading drive ("C:"):
// a ':' from the archive would otherwise write into a stream of a file.
std::string WindowsPathFromArchive(const std::string& path);
