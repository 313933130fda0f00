// Installs the Zip Guide behind the commands and actions that start it: the
// main frame's and the archive views' 33040, and the zip drop modes 1 to 3
// and "Zip Progress" of the archive actions.
#pragma once

class CVexloApp;

void InstallZipGuideHooks(CVexloApp& app);
