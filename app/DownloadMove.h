// Browser downloads: which paths count as one, and the free name in the
// download folder that a move puts one under. A download never replaces a
// file that is already there: a taken name gets a number, "a (2).zip".
#pragma once

#include <functional>
#include <string>

// A zip by its extension and, unless forced, lying under a folder named
// "Temporary Internet Files" (the browser's cache).
bool IsBrowserDownload(const std::string& path, bool force);

// The download's file name without bracketed tags ("a[1].zip" -> "a.zip").
// Empty when no usable name remains (nothing, only dots, a drive or stream
// colon).
std::string CleanDownloadName(const std::string& path);

// folder \ name, or with " (2)", " (3)" ... before the extension when taken
// says the name is in use; empty when no free name is found.
std::string FreeDownloadPath(const std::string& folder, const std::string& name,
                             const std::function<bool(const std::string&)>& taken);
