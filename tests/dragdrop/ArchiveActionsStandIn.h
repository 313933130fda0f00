// What a drop asked of the archive actions, while the stand-in takes their
// place: one line per call ("ShellFileOperation 2", "RunArchiveAction 0").
#pragma once

#include <string>
#include <vector>

std::vector<std::string>& ArchiveActionCalls();
