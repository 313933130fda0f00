// The drop target's actions: the drag manager's description of the drop
// becomes the archive actions' request, and the dropped list their paths.
#include "operations/DropTarget.h"

#include "operations/ArchiveActions.h"
#include "operations/DragServices.h"
#include "operations/Dragger.h"
#include "operations/DropActions.h"

#include <mutex>

namespace
{
// Guards g_hooks alone; g_Dragger is read below without a lock.
std::mutex g_hooksMutex;
DropActionHooks g_hooks;

// Returns a copy, so a hook runs with the mutex free and may itself call SetDropActionHooks
// without a deadlock.
DropActionHooks CurrentHooks()
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    return g_hooks;
}

// Gathers the drag manager's fields at the moment an action starts, so it must be called while
// they still describe this drop. The byte flags become bools here.
ArchiveActionRequest RequestFromDragger()
{
    ArchiveActionRequest request;
    request.sourceView = DragServices::ActionView(g_Dragger.m_pSourceView);
    request.sourcePath = g_Dragger.m_szSourcePath;
    request.sourceName = g_Dragger.m_szSourceName;
    request.sourceType = g_Dragger.DragSourceType;
    request.sourceDrive = g_Dragger.m_nSourceDrive;
    request.sourceFolderNode = g_Dragger.m_nSourceFolder;
    request.sourceFileRecord = g_Dragger.m_nSourceFile;
    request.targetPath = g_Dragger.m_szTargetPath;
    request.targetFile = g_Dragger.m_szTargetFile;
    request.targetType = g_Dragger.DropTargetType;
    request.targetDrive = g_Dragger.m_nTargetDrive;
    request.targetFolderNode = g_Dragger.m_nTargetFolder;
    request.targetFileRecord = g_Dragger.m_nTargetFile;
    request.dropEffect = g_Dragger.m_nDropEffect;
    request.inProgram = g_Dragger.m_bInProgram != 0;
    request.dragRunning = g_Dragger.m_bDragRunning != 0;
    return request;
}
}

DropActionHooks SetDropActionHooks(DropActionHooks hooks)
{
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    // After the swap the parameter holds the previous hooks; passing the returned value back in
    // restores them.
    std::swap(g_hooks, hooks);
    return hooks;
}

void RunArchiveAction(int op)
{
    // An empty std::function tests false, so without a hook control falls through to the real
    // action.
    if (auto hook = CurrentHooks().runArchiveAction) {
        hook(op);
        return;
    }
    // Calls the overload that takes a request, not this function again.
    RunArchiveAction(op, RequestFromDragger());
}

int CDropTarget::ShellFileOperation(int operation, HDROP list)
{
    if (auto hook = CurrentHooks().shellFileOperation)
        return hook(operation, list);
    // A hook receives the raw list handle, whereas the real action gets the paths read from it and
    // the request.
    return m_files.ShellFileOperation(operation, CDroppedFiles::PathsFromDropFiles(list), RequestFromDragger());
}

void CDropTarget::AppendShellFile(const char* path)
{
    m_files.AppendShellFile(path);
}

void CDropTarget::ZipDroppedFiles(HDROP list, int mode)
{
    if (auto hook = CurrentHooks().zipDroppedFiles) {
        hook(list, mode);
        return;
    }
    // The paths are read from the list here, so the handle must still be valid on entry.
    m_files.ZipDroppedFiles(CDroppedFiles::PathsFromDropFiles(list), mode, RequestFromDragger());
}

int CDropTarget::AddDroppedFilesToJob(int stage)
{
    return m_files.AddDroppedFilesToJob(stage);
}
