// Records what a drop asks of the archive actions instead of acting: the
// fixture installs it through the drop target's action hooks.
#include "ArchiveActionsStandIn.h"

#include "operations/DropActions.h"

std::vector<std::string>& ArchiveActionCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

DropActionHooks RecordArchiveActions()
{
    DropActionHooks hooks;
    hooks.runArchiveAction = [](int op) { ArchiveActionCalls().push_back("RunArchiveAction " + std::to_string(op)); };
    hooks.shellFileOperation = [](int operation, HDROP) {
        ArchiveActionCalls().push_back("ShellFileOperation " + std::to_string(operation));
        return 0;
    };
    hooks.zipDroppedFiles = [](HDROP, int mode) {
        ArchiveActionCalls().push_back("ZipDroppedFiles " + std::to_string(mode));
    };
    return SetDropActionHooks(hooks);
}
