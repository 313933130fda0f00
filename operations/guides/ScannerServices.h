// ScannerServices: the application's services that the scan reaches from
// below the program: starting the scanner (CVexloApp::RunVirusScanner) and
// deleting the extracted copy (CVexloApp::DeletePath). The program's wiring
// installs them; without them the scanner cannot start (FALSE,
// ERROR_NOT_SUPPORTED) and nothing is deleted (the answer is not 0).
#pragma once

#include <windows.h>

#include <functional>

namespace ScannerServices {
// Starts the scanner on the folder; TRUE when it started, with the
// scanner's process handle in *process for the caller to wait on and
// close (null when the shell gave none). FALSE leaves the reason in
// GetLastError.
using RunScannerHook = std::function<BOOL(const char* folder, HANDLE* process)>;
// Deletes a file or folder for good; 0 on success.
using DeletePathHook = std::function<int(const char* path)>;

RunScannerHook SetRunScanner(RunScannerHook hook);
DeletePathHook SetDeletePath(DeletePathHook hook);

BOOL RunVirusScanner(const char* folder, HANDLE* process);
int DeletePath(const char* path);
} // namespace ScannerServices
