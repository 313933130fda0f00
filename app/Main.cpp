// qmx32.exe. The application object and its windows are not written yet:
// the program wires its services and ends.
#include "app/ProgramServices.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    InstallProgramServices();
    return 0;
}
