// CMainFrame: the commands of the drop menus. Each sets the drag-and-drop
// manager's action code and acts on the drop that is in progress (its drop
// target and file list, valid while the drop's menu runs).
//
// The action codes are the program's own (1 copy, 2 move); the shell file
// operation takes SHFileOperation's (1 move, 2 copy).
#include "app/MainFrame.h"

#include "app/MainFrameRes.h"
#include "operations/DropActions.h"
#include "operations/DropTarget.h"
#include "operations/Dragger.h"

namespace
{
enum class DropEffect
{
    none,
    shellCopy,
    shellMove,
    unzipHere,
    unzipToFolder,
    unzipGuide,
    zipHere,
    zipGuide,
};

struct DropCommand
{
    UINT id;
    BYTE actionCode;
    DropEffect effect;
};

// The target type of a zip file.
constexpr BYTE kZipTargetType = 7;

constexpr DropCommand kDropCommands[] = {
    {ID_DROP_CANCEL, 0, DropEffect::none},
    {ID_DROP_COPY_HERE, 1, DropEffect::shellCopy},
    {ID_DROP_MOVE_HERE, 2, DropEffect::shellMove},
    {ID_DROP_DELETE, 3, DropEffect::none},
    {ID_DROP_OPEN, 9, DropEffect::none},
    {ID_DROP_UNZIP_OPEN, 16, DropEffect::none},
    {ID_DROP_UNZIP_HERE, 7, DropEffect::unzipHere},
    {ID_DROP_UNZIP_TO_FOLDER, 19, DropEffect::unzipToFolder},
    {ID_DROP_UNZIP_GUIDE, 18, DropEffect::unzipGuide},
    {ID_DROP_ZIP_HERE, 6, DropEffect::zipHere},
    {ID_DROP_ZIP_GUIDE, 17, DropEffect::zipGuide},
};

const DropCommand* FindDropCommand(UINT id)
{
    for (const DropCommand& command : kDropCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

// The files of a zip made by a drop come from one of the program's windows.
void ZipDrop(CDropTarget* target, HDROP list, int mode)
{
    if (target == nullptr || list == nullptr)
        return;
    g_Dragger.m_bInProgram = 1;
    target->ZipDroppedFiles(list, mode);
}

void ShellDrop(CDropTarget* target, HDROP list, int operation)
{
    if (target != nullptr && list != nullptr)
        target->ShellFileOperation(operation, list);
}
}

void CMainFrame::OnDropCommand(UINT id)
{
    const DropCommand* command = FindDropCommand(id);
    if (command == nullptr)
        return;
    g_Dragger.DropActionCode = command->actionCode;
    CDropTarget* target = g_Dragger.m_pLastDropTarget;
    HDROP list = static_cast<HDROP>(g_Dragger.m_hLastDropList);
    const bool toZip = g_Dragger.DropTargetType == kZipTargetType;
    switch (command->effect) {
    case DropEffect::none:
        break;
    case DropEffect::shellCopy:
        ShellDrop(target, list, kShellCopy);
        break;
    case DropEffect::shellMove:
        ShellDrop(target, list, kShellMove);
        break;
    case DropEffect::unzipHere:
        RunArchiveAction(0);
        break;
    case DropEffect::unzipToFolder:
        RunArchiveAction(1);
        break;
    case DropEffect::unzipGuide:
        RunArchiveAction(2);
        break;
    case DropEffect::zipHere:
        ZipDrop(target, list, toZip ? kZipAddToTarget : kZipNameYourZip);
        break;
    case DropEffect::zipGuide:
        ZipDrop(target, list, toZip ? kZipGuideStep3 : kZipGuideStep2);
        break;
    }
}
