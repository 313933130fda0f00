/*
 * Connects the virus scan's two hooks to static functions of the application class, which is why
 * the application object passed in is not used.
 */
#include "app/ScannerHooks.h"

#include "app/VexloApp.h"
#include "operations/guides/ScannerServices.h"

void InstallScannerHooks(CVexloApp&)
{
    ScannerServices::SetRunScanner(
        [](const char* folder, HANDLE* process) { return CVexloApp::RunVirusScanner(folder, process); });
    ScannerServices::SetDeletePath([](const char* path) { return CVexloApp::DeletePath(path); });
}
