// Starting a file through the shell ("Open"), as the views open a plain file
// and the copies that the archive actions Open and Open a copy extracted:
// ShellExecuteEx with the file's folder as working folder, the process
// handle closed at once, and a failure shown as "Open Failed" with its text.
// The file's name is taken as it is: no environment variables are
// expanded in it (a name may hold "%").
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <functional>
#include <string>

// The text for a ShellExecuteEx failure value below 32; for a value the
// shell's table does not name, the system's text for lastError (or, without
// one, "Open failed (error n).").
std::string ShellOpenFailureText(int value, DWORD lastError);

// Starts the file; false, after the message, when the shell refused.
bool ShellOpenFile(const char* file, const char* folder);

// The member copies: opens every selected member's extracted copy (the
// copy that Open made, or with copies the one Open a copy made); zip files
// go to openZip instead of the shell. Returns how many were started.
class CZipDoc;
int OpenMemberCopies(const CZipDoc& doc, bool copies, const std::function<void(const char* path)>& openZip);

// Stands in for ShellExecuteExA (empty: the shell's own); returns the previous one.
using ShellExecuteHook = std::function<BOOL(SHELLEXECUTEINFOA& info)>;
ShellExecuteHook SetShellExecute(ShellExecuteHook hook);
