// Showing a folder in Windows' own Explorer: a window of the shell that
// already shows it is brought forward (its title is the folder's path or
// its last name), otherwise Explorer is started on the folder.
#pragma once

#include <string>

// True when a top window's title names the folder: its whole path or its
// last name, without regard to case; a trailing backslash does not count.
bool TitleNamesFolder(const char* title, const char* folder);

// The text as one command-line argument: in double quotes, with the
// backslashes before a quote (and before the closing one) doubled and
// quotes escaped, so that "C:\" stays C:\ and not C:".
std::string QuoteArgument(const char* text);
