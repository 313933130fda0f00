// The list trees' search (the Finder's and the Vaz Evedudavi's) runs in the
// "Scanning...." dialog, a layer above the trees.
#pragma once

class CVexloApp;

void InstallListTreeHooks(CVexloApp& app);
