// main() of every test executable.
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <windows.h>

int main(int argc, char** argv)
{
    // A crash must end the process, never open a dialog that waits.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    InstallUnexpectedPromptGuard();
    return RUN_ALL_TESTS();
}
