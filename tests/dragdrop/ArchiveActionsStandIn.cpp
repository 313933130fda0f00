// Stands in for the archive actions (operations/ArchiveActions*) until
// they are built, and records each call instead of acting.
#include "ArchiveActionsStandIn.h"

#include "operations/DropActions.h"
#include "operations/DropTarget.h"

std::vector<std::string>& ArchiveActionCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

void RunArchiveAction(int op)
{
    ArchiveActionCalls().push_back("RunArchiveAction " + std::to_string(op));
}

int CDropTarget::ShellFileOperation(int operation, HDROP)
{
    ArchiveActionCalls().push_back("ShellFileOperation " + std::to_string(operation));
    return 0;
}

void CDropTarget::ZipDroppedFiles(HDROP, int mode)
{
    ArchiveActionCalls().push_back("ZipDroppedFiles " + std::to_string(mode));
}
