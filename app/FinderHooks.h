// The Finder's wiring: the main frame's "New Finder View" (57671) opens a
// Finder on a new list document through the Finder template.
#pragma once

class CVexloApp;

void InstallFinderHooks(CVexloApp& app);
