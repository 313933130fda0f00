// Member names as the document shows and extracts them: cleaned of what a
// path on this system cannot hold or must not contain, and split into folder
// and file parts. Plain functions over text.
#pragma once

#include <string>
#include <string_view>

// Skips a leading drive letter and colon, turns '/' into '\', replaces each
// of : " < > | by '_', and drops empty, "." and ".." parts and leading
// separators, so the name can never point outside a target folder. A name
// that ends with a separator (a folder entry) keeps one backslash at its end.
std::string CleanName(std::string_view name);

// Splits a cleaned name at its last backslash; the folder part is empty when
// there is none.
void SplitCleanName(const std::string& clean, std::string& folderPart, std::string& filePart);

// Index of the last '.' of a file part within its first 260 characters, or
// its length.
int ExtensionPosition(std::string_view filePart);
