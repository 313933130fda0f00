// The UnZip Guide's plain rules: the destination step 3 proposes, the
// summary of members picked in "Select files to UnZip", and which typed
// destinations are full paths.
#pragma once

#include <string>
#include <vector>

// The folder, then "\" unless the folder is a bare root ("C:\") or already
// ends with one, then the archive's name without its extension. Only the
// name loses its extension: a dotted folder stays whole.
std::string ProposedDestination(const std::string& folder, const std::string& archiveName);

// The names joined by ",  "; once the text has reached 256 characters
// after a name and its separator, "..." follows and no more names.
std::string PickedMembersText(const std::vector<std::string>& names);

// A drive path ("C:\...") or a UNC path ("\\server\share..."), with no
// character a file name cannot hold.
bool IsFullDestinationPath(const std::string& path);
