// qmx32.exe: the application object and the framework's WinMain.
#include "app/VexloApp.h"

#include <windows.h>

CVexloApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    return AfxWinMain(instance, previous, commandLine, showCommand);
}
