// What a drop asked of the archive actions while the recorder stands in for
// them: one line per call ("ShellFileOperation 2", "RunArchiveAction 0").
#pragma once

#include "operations/DropActions.h"

#include <string>
#include <vector>

std::vector<std::string>& ArchiveActionCalls();
// Installs the recorder; returns the hooks it replaces.
DropActionHooks RecordArchiveActions();
