// Installs the application's scanner services (starting the scanner and
// deleting a path, VexloAppScanner.cpp) behind the hooks through which the
// virus scan reaches them (operations/guides/ScannerServices.h).
#pragma once

class CVexloApp;

void InstallScannerHooks(CVexloApp& app);
