// The archive actions that a drop ends in, as the drop target calls them.
// They live with the archive actions (operations/ArchiveActions*); the drop
// target's own action members (ShellFileOperation, ZipDroppedFiles,
// AddDroppedFilesToJob, AppendShellFile) are declared in DropTarget.h and
// defined with them.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>

// Extract, restore, open or delete members of the drag manager's source
// archive: 0 extract here, 1 extract to a subfolder, 2 UnZip Guide, 3 to 6
// restore and open, 7 delete from the archive.
void RunArchiveAction(int op);

// What a drop runs in place of the actions (a test records the calls);
// an empty member runs the real action. Returns the hooks it replaces.
struct DropActionHooks
{
    std::function<void(int op)> runArchiveAction;
    std::function<int(int operation, HDROP list)> shellFileOperation;
    std::function<void(HDROP list, int mode)> zipDroppedFiles;
};
DropActionHooks SetDropActionHooks(DropActionHooks hooks);

// The operations of CDropTarget::ShellFileOperation: SHFileOperation's own
// function codes, so move is 1 and copy 2 (the reverse of DropActionCode).
constexpr int kShellMove = 1;
constexpr int kShellCopy = 2;
constexpr int kShellDelete = 3;

// The zip modes of CDropTarget::ZipDroppedFiles.
constexpr int kZipAddToTarget = 0;
constexpr int kZipNameYourZip = 1;
constexpr int kZipGuideStep2 = 2;
constexpr int kZipGuideStep3 = 3;
