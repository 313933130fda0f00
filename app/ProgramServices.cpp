#include "app/ProgramServices.h"

#include "operations/TargetArchive.h"
#include "operations/UnZipRunner.h"
#include "operations/ZipRunner.h"

#include <mutex>

void InstallEngineServices()
{
    // Each install chains to the one it replaces; twice would run twice.
    static std::once_flag once;
    std::call_once(once, [] {
        // The archive writer asks the spanning code for the next disk of a set.
        InstallDiskSpanning();
        // The progress dialog runs zip and delete through the zip runner.
        CZipRunner::Install();
        // The progress dialog runs extract and restore through the unzip runner.
        CUnZipRunner::Install();
    });
}

void InstallProgramServices()
{
    static std::once_flag once;
    std::call_once(once, [] {
        InstallEngineServices();
    });
}
