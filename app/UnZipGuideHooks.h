// Installs the UnZip Guide behind the main frame's extract command (107),
// the archive view's extract command and the archive actions' guide entry
// (the shell's EXTRACTGUIDE and the drop action's extract).
#pragma once

class CVexloApp;

void InstallUnZipGuideHooks(CVexloApp& app);
