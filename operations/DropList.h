// The paths of a CF_HDROP block that came from outside (the shell, another
// program, a data object). The block is checked against its own size before
// DragQueryFileA reads it, so a wide list from the shell arrives as ANSI
// paths and a names offset outside the block, or a list that does not end
// inside it, is refused instead of read past its end.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// False (and no paths) when the block is not a CF_HDROP list.
bool ReadDropList(HGLOBAL block, std::vector<std::string>& paths);

// True when a listed folder is the target folder or holds it: such a drop
// would copy or move a folder into itself.
bool DropsIntoItself(const std::vector<std::string>& paths, const char* target);
