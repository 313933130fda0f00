// ArchiveActionRequest: what an archive action works on, as the
// drag-and-drop manager describes it (the source, the target and the
// effect of the current drop, drag or shell request), and
// ArchiveActionView, the few view operations the actions call on the
// source view. The actions take both as arguments, so that the manager, the
// views, the DDE server and the tests hand them in without this layer
// seeing any of them.
#pragma once

#include <string>

// The source view's operations that the actions use.
class ArchiveActionView
{
public:
    virtual ~ArchiveActionView() = default;
    // The number of selected items.
    virtual int GetSelectedCount() = 0;
    // Marks the members the action works on in the current archive (all of
    // them when nothing is selected) and names them in the job's summary.
    virtual void SelectMembersForAction() = 0;
    // Makes the view's archive the job's target archive and source name.
    virtual void SetActionArchive() = 0;
    // Marks the selected members for deletion; returns how many.
    virtual int MarkSelectionForDelete() = 0;
};

// The drag manager's byte codes that the actions compare with.
enum : int
{
    kDragSourceNone = 0,
    kDragSourceFolder = 4,
    kDragSourceFiles = 5,
    kDragSourceZip = 7,
    kDragSourceMembers = 8,
    kDropTargetNone = 0,
    kDropTargetFolder = 4,
    kDropTargetZip = 7,
    kNoDrive = 0xFFFF,
};

struct ArchiveActionRequest
{
    // The view whose selection the action works on; none for shell requests.
    ArchiveActionView* sourceView = nullptr;
    // The source folder, or for one zip file the archive's full path.
    std::string sourcePath;
    std::string sourceName;
    int sourceType = kDragSourceNone; // DragSourceType
    int sourceDrive = kNoDrive;
    int sourceFolderNode = -1;
    int sourceFileRecord = -1;

    // The target folder's path, and the target zip's full path (empty for a folder).
    std::string targetPath;
    std::string targetFile;
    int targetType = kDropTargetNone; // DropTargetType
    int targetDrive = kNoDrive;
    int targetFolderNode = -1;
    int targetFileRecord = -1;

    int dropEffect = 0;       // DROPEFFECT_*
    bool inProgram = false;   // started on the user-interface thread
    bool dragRunning = false; // the program's own OLE drag is under way
};
