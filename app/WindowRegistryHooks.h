// Installs the application object's window registry behind the hooks of
// app/base/AppServices.h, through which the lower layers reach it.
#pragma once

class CVexloApp;

void InstallWindowRegistryHooks(CVexloApp& app);
