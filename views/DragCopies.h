// Where the copies of dragged-out archive members go: one new folder per
// drag, each member under its file-name part. Members whose file-name parts
// are the same (names compare without regard to case) would overwrite one
// another there, so each repeat gets a numbered subfolder of its own.
#pragma once

#include <string>
#include <vector>

// The copies' paths in the order of the names: folder\name for the first
// of a name, folder\2\name, folder\3\name ... for its repeats. Characters
// Windows refuses in a name (control characters and : * ? " < > |) are '_'
// there, as in the copies the unzip library writes.
std::vector<std::string> DragCopyPaths(const std::string& folder, const std::vector<std::string>& names);

// Makes a new folder for one drag's copies under parent ("qmxdrag" and a
// number no folder there has yet); its path, or empty when none could be made.
std::string MakeDragFolder(const std::string& parent);
