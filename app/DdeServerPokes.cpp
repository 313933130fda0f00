// The poke handlers: a shell request's target and source, described on the
// drag manager as a drop would describe them. The catalogue locates each
// path without creating anything.
#include "app/DdeLink.h"

#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/StringHelpers.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/Dragger.h"

namespace
{
struct Located
{
    int node = -1;
    int record = -1;
};

// The folder node of the path and, when its last segment is a file the
// catalogue lists, that file's record.
Located Locate(const char* path)
{
    // Both fields stay -1 for a null or empty path or when there is no catalogue, so a node other
    // than -1 also tells the callers that g_pComputerDoc can be used.
    Located found;
    if (g_pComputerDoc == nullptr || path == nullptr || *path == 0)
        return found;
    const int result = g_pComputerDoc->FindPathNode(path, found.node, "*.*", FALSE, &found.record);
    // A failed search may have left a node behind; it is dropped unless a record was found, so the
    // callers need to test only the node.
    if (result != 0 && found.record == -1)
        found.node = -1;
    return found;
}

void CopyText(char (&dest)[MAX_PATH], const char* text)
{
    lstrcpynA(dest, text, MAX_PATH);
}

// Needs a located node. The drop type and file record are left to the caller, and the file name is
// emptied, so a zip's name has to be copied in afterwards.
void SetTargetFolder(int node)
{
    CString path;
    g_pComputerDoc->GetNodePath(node, path, nullptr, -1, FALSE, FALSE);
    CopyText(g_Dragger.m_szTargetPath, path.GetString());
    g_Dragger.m_szTargetFile[0] = 0;
    g_Dragger.m_nTargetDrive = static_cast<WORD>(g_pComputerDoc->GetNodeDrive(node));
    g_Dragger.m_nTargetFolder = node;
}
} // namespace

void CDdeLink::ClearTarget()
{
    g_Dragger.m_szTargetPath[0] = 0;
    g_Dragger.m_szTargetFile[0] = 0;
    g_Dragger.DropTargetType = kDropTargetNone;
    g_Dragger.m_nTargetDrive = kNoDrive;
    // ResolveFileList takes -1 here as leave to use the file list's own folder as the target.
    g_Dragger.m_nTargetFolder = -1;
    g_Dragger.m_nTargetFile = -1;
}

void CDdeLink::SetTarget(const char* path)
{
    g_Dragger.m_pTargetWnd = nullptr;
    const Located at = Locate(path);
    if (at.node == -1) {
        ClearTarget();
        return;
    }
    // No record means that the path named a folder.
    const int kind = at.record != -1 ? g_pComputerDoc->m_pFiles[at.record].kind : static_cast<int>(IK_FOLDER);
    if (kind == IK_FOLDER || kind == IK_PROGRAM) {
        SetTargetFolder(at.node);
        g_Dragger.DropTargetType = static_cast<BYTE>(kind);
        g_Dragger.m_nTargetFile = -1;
        return;
    }
    // A zip is refused as target while the source is zip members. The source type is read now, so
    // a source poked later does not change this result.
    if (kind == IK_ZIP && g_Dragger.DragSourceType != kDragSourceMembers) {
        char file[MAX_PATH] = {};
        if (!g_pComputerDoc->BuildFilePath(at.node, file, at.record, -1, FALSE, FALSE)) {
            ClearTarget();
            return;
        }
        SetTargetFolder(at.node);
        CopyText(g_Dragger.m_szTargetFile, file);
        g_Dragger.DropTargetType = kDropTargetZip;
        g_Dragger.m_nTargetFile = at.record;
        return;
    }
    ClearTarget();
}

void CDdeLink::SetSource(const char* path)
{
    g_Dragger.m_pSourceView = nullptr;
    CopyText(g_Dragger.m_szSourcePath, path);
    CString name;
    GetNameWithoutTags(name, CString(path), true);
    CopyText(g_Dragger.m_szSourceName, name.GetString());
    const Located at = Locate(path);
    // A record other than -1 implies a catalogue. A path that was not located is still typed as a
    // folder, but with node and record -1 and kNoDrive.
    g_Dragger.DragSourceType =
        static_cast<BYTE>(at.record != -1 ? g_pComputerDoc->m_pFiles[at.record].kind : static_cast<int>(IK_FOLDER));
    g_Dragger.m_nSourceFolder = at.node;
    g_Dragger.m_nSourceFile = at.record;
    g_Dragger.m_nSourceDrive =
        static_cast<WORD>(at.node != -1 ? g_pComputerDoc->GetNodeDrive(at.node) : kNoDrive);
    CopyText(DdeLastPath, path);
}

void CDdeLink::SetTargetToSourceFolder()
{
    // DdeLastPath holds the latest path from a source or file list poke, so one of those must come
    // first. For a listed file such as C:\Docs\a.txt the node is that of C:\Docs, and the record
    // is ignored.
    const Located at = Locate(DdeLastPath);
    if (at.node == -1) {
        ClearTarget();
        return;
    }
    SetTargetFolder(at.node);
    g_Dragger.DropTargetType = kDropTargetFolder;
    g_Dragger.m_nTargetFile = -1;
}
