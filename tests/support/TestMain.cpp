// main() of every test executable.
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    // A crash must end the process, never open a dialog that waits.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    // Output to a file is held in a buffer: a suite that dies would take
    // with it the lines that say how far it came.
    setvbuf(stdout, nullptr, _IONBF, 0);
    testing::InitGoogleTest(&argc, argv);
    InstallUnexpectedPromptGuard();
    return RUN_ALL_TESTS();
}
