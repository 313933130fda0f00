// The archive actions that a drop ends in, as the drop target calls them.
// They live with the archive actions (operations/ArchiveActions*); the drop
// target's own action members (ShellFileOperation, ZipDroppedFiles,
// AddDroppedFilesToJob, AppendShellFile) are declared in DropTarget.h and
// defined with them.
#pragma once

// Extract, restore, open or delete members of the drag manager's source
// archive: 0 extract here, 1 extract to a subfolder, 2 UnZip Guide, 3 to 6
// restore and open, 7 delete from the archive.
void RunArchiveAction(int op);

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
