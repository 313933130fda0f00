// Whether a text can be the name of a file or folder in its folder: not
// empty, no path separator or drive colon, none of the characters that
// Windows refuses in names (< > " | ? * and control characters), not "."
// or "..", and not ending in a blank or a dot (Windows would drop them).
#pragma once

bool IsValidFileName(const char* name);
