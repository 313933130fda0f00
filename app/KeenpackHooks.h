// The Keenpack dialogs' wiring: the main frame's "Update..." (32816) runs
// the Keenpack update step; the archive view's 32816 runs the Keenpack
// guide over the archive the view has prepared.
#pragma once

class CVexloApp;

void InstallKeenpackHooks(CVexloApp& app);
