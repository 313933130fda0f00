// What each DDE command does, on the user-interface thread (the server
// hands it over, DdeServer.cpp). The zip commands work on the global drop
// target and the file list that "[PREPFORZIP()]" made and the pokes
// filled; the extract commands on the source and target the pokes
// described.
#include "app/DdeLink.h"

#include "app/DdeCommand.h"
#include "app/MainFrame.h"
#include "app/VexloApp.h"
#include "app/base/OpenPath.h"
#include "engine/catalogue/StringHelpers.h"
#include "framework/MenuSeam.h"
#include "operations/ArchiveActions.h"
#include "operations/DropActions.h"
#include "operations/DropTarget.h"
#include "operations/Dragger.h"
#include "operations/OleGlobals.h"

namespace
{
// The drop menu's commands; the main frame runs the two zips.
constexpr UINT kCancelCommand = 32922;

void OpenDownload(const char* path)
{
    CVexloApp& app = theApp;
    if (app.m_bBrowserOptions[1])
        PostOpenPath(path);
    if (!app.m_bBrowserOptions[2])
        return;
    char folder[MAX_PATH] = {};
    lstrcpynA(folder, path, sizeof folder);
    StripToFolder(folder);
    switch (NormaliseEnvironmentKind(app.m_nBrowserEnvironment)) {
    case kEnvironmentControlPanel: app.OpenInWindowsExplorer(folder); break;
    case kEnvironmentExplorer:
    case kEnvironmentNavigator: PostOpenPath(folder); break;
    default: break;
    }
}

void Open(const char* path)
{
    // A browser's download is moved out of its cache first.
    char moved[MAX_PATH] = {};
    if (theApp.m_bBrowserOptions[0] && theApp.MoveDownload(moved, path, FALSE)) {
        OpenDownload(moved);
        return;
    }
    PostOpenPath(path);
}

void ShowEnvironment()
{
    switch (NormaliseEnvironmentKind(theApp.m_nEnvironment)) {
    case kEnvironmentControlPanel: theApp.ShowWindowKind(kWindowControlPanel, 1); break;
    case kEnvironmentExplorer: theApp.ShowWindowKind(kWindowExplorers, 1); break;
    case kEnvironmentNavigator: theApp.ShowWindowKind(kWindowMainFrame, 1); break;
    default: break;
    }
}

// Frees the previous request's drop target and list, then makes new ones.
void PrepareForZip()
{
    theApp.ReleaseDropTarget();
    FreeDdeFileList();
    if (!theApp.CreateDropTarget())
        return;
    if (g_Dragger.m_bDragRunning) {
        if (g_pDataObject == nullptr)
            return;
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (SUCCEEDED(g_pDataObject->GetData(&format, &medium))) {
            if (medium.tymed == TYMED_HGLOBAL)
                DdeFileList = medium.hGlobal;
            else
                ::ReleaseStgMedium(&medium);
        }
        return;
    }
    // The new list is the server's: the drag manager's own current block
    // stays as it was.
    const HGLOBAL otherBlock = g_Dragger.m_hCurrentBlock;
    const int otherSize = g_Dragger.m_nFileListSize;
    DdeFileList = g_Dragger.NewDropFiles();
    g_Dragger.m_hCurrentBlock = otherBlock;
    g_Dragger.m_nFileListSize = otherSize;
}

// The file list as the source (and, with no target poked, its folder as
// the target), on the drag manager's description.
void ResolveFileList()
{
    if (DdeFileList == nullptr)
        return;
    ArchiveActionRequest request;
    request.targetFolderNode = g_Dragger.m_nTargetFolder;
    request.dragRunning = g_Dragger.m_bDragRunning != 0;
    ResolveDdeDropSource(CDroppedFiles::PathsFromDropFiles(static_cast<HDROP>(DdeFileList)), request);
    if (request.sourceType == kDragSourceNone)
        return;
    g_Dragger.m_pSourceView = nullptr;
    g_Dragger.m_szSourcePath[0] = 0;
    g_Dragger.m_szSourceName[0] = 0;
    g_Dragger.DragSourceType = static_cast<BYTE>(request.sourceType);
    g_Dragger.m_nSourceDrive = static_cast<WORD>(request.sourceDrive);
    g_Dragger.m_nSourceFolder = request.sourceFolderNode;
    g_Dragger.m_nSourceFile = request.sourceFileRecord;
    if (g_Dragger.m_nTargetFolder == -1 && request.targetFolderNode != -1) {
        lstrcpynA(g_Dragger.m_szTargetPath, request.targetPath.c_str(), MAX_PATH);
        g_Dragger.m_szTargetFile[0] = 0;
        g_Dragger.DropTargetType = static_cast<BYTE>(request.targetType);
        g_Dragger.m_nTargetDrive = static_cast<WORD>(request.targetDrive);
        g_Dragger.m_nTargetFolder = request.targetFolderNode;
        g_Dragger.m_nTargetFile = request.targetFileRecord;
    }
}

void ReleaseZipRequest()
{
    theApp.ReleaseDropTarget();
    FreeDdeFileList();
}

// "[DEFDROPONZIP()]", "[ZIPHERE()]" and "[ZIPGUIDE()]": mode -1 is
// ZIPHERE's choice by the target.
void ZipFileList(int mode)
{
    if (g_pDropTarget == nullptr)
        return;
    g_Dragger.m_bInProgram = 0;
    ResolveFileList();
    if (mode == -1)
        mode = g_Dragger.DropTargetType == kDropTargetZip ? kZipAddToTarget : kZipNameYourZip;
    if (mode == kZipAddToTarget)
        g_Dragger.DropTargetType = kDropTargetZip;
    if (DdeFileList != nullptr)
        g_pDropTarget->ZipDroppedFiles(static_cast<HDROP>(DdeFileList), mode);
    ReleaseZipRequest();
}

// The right-button drop on a zip: the choice goes to the main frame as its
// command, and the drop target and list go only after it has run.
void DropMenu()
{
    if (g_pDropTarget == nullptr)
        return;
    ResolveFileList();
    CMainFrame* frame = theApp.m_pMainFrame;
    HMENU menu = ::CreatePopupMenu();
    if (frame != nullptr && frame->m_hWnd != nullptr && menu != nullptr) {
        theApp.InsertMenuSpecial(menu, 0, MF_BYPOSITION | MF_STRING, ID_DDE_ZIP_HERE, " Zip here...");
        theApp.InsertMenuSpecial(menu, 1, MF_BYPOSITION | MF_STRING, ID_DDE_ZIP_GUIDE, " Zip Guide...");
        ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(menu, MF_STRING, kCancelCommand, "Cancel");
        POINT at{};
        ::GetCursorPos(&at);
        // A menu of a window that is not in front would not close on a
        // click elsewhere.
        ::SetForegroundWindow(frame->m_hWnd);
        const UINT chosen = static_cast<UINT>(CMenuSeam::Track(
            menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, frame->m_hWnd));
        ::PostMessageA(frame->m_hWnd, WM_NULL, 0, 0);
        if (chosen == ID_DDE_ZIP_HERE || chosen == ID_DDE_ZIP_GUIDE)
            frame->SendMessage(WM_COMMAND, chosen, 0);
    }
    if (menu != nullptr)
        ::DestroyMenu(menu);
    ReleaseZipRequest();
}

void ArchiveAction(int op)
{
    ::RunArchiveAction(op);
}
} // namespace

BOOL CDdeLink::RunCommand(int index, const std::string& argument)
{
    const char* path = argument.c_str();
    switch (index) {
    case ddeOpen: Open(path); break;
    case ddeNsOpen: OpenDownload(path); break;
    case ddeUpdate: {
        char archive[MAX_PATH] = {};
        lstrcpynA(archive, path, MAX_PATH);
        theApp.CheckKeenpackUpdate(archive);
        break;
    }
    case ddeDefOpen: ShowEnvironment(); break;
    case ddePrepForZip: PrepareForZip(); break;
    case ddeNonDefDropOnZip: DropMenu(); break;
    case ddeDefDropOnZip: ZipFileList(kZipAddToTarget); break;
    case ddeExtractHere:
    case ddeDefExtractHere: ArchiveAction(archiveExtractHere); break;
    case ddeExtractToSubfolder: ArchiveAction(archiveExtractToSubfolder); break;
    case ddeExtractGuide: ArchiveAction(archiveUnZipGuide); break;
    case ddeDeleteFromZip: ArchiveAction(archiveDelete); break;
    case ddeZipHere: ZipFileList(-1); break;
    case ddeZipGuide: ZipFileList(kZipGuideStep2); break;
    case ddeExpOpen:
    case ddeNavOpen:
    case ddeCpOpen: PostOpenPath(path); break;
    default: return FALSE;
    }
    return TRUE;
}
