// Installs the option sheets' hooks: the main frame's "&Options..." runs
// the options sheet, and the pages reach the application's options, its
// shortcut files and its folder picker through operations/guides/OptionSheetHooks.h.
#pragma once

class CVexloApp;

void InstallOptionHooks(CVexloApp& app);
