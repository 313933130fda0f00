// The user's files beside the program: the environment file's settings and
// window records, and the list file's path.
#include "app/DockingFrame.h"
#include "app/FlashFrame.h"
#include "app/MainFrame.h"
#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"
#include "app/base/AppServices.h"
#include "app/base/EnvironmentFile.h"
#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/SharedPathBuffer.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/MDIChildWnd.h"
#include "framework/MultiDocTemplate.h"
#include "framework/WaitCursor.h"

#include <string>

namespace
{
constexpr int kShowAfterRestore = SW_SHOW;
constexpr int kShowWhileMainFrame = 0;

// Zeroes the structure and sets length first, because SetWindowPlacement expects length to hold
// the structure's size. Flags and showCmd are taken as stored, so a caller that wants another show
// state changes the record beforehand.
WINDOWPLACEMENT PlacementOf(const FrameStateRecord::Placement& stored)
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    placement.flags = static_cast<UINT>(stored.flags);
    placement.showCmd = static_cast<UINT>(stored.showCmd);
    placement.ptMinPosition = {stored.minX, stored.minY};
    placement.ptMaxPosition = {stored.maxX, stored.maxY};
    placement.rcNormalPosition = {stored.normal.left, stored.normal.top, stored.normal.right, stored.normal.bottom};
    return placement;
}

// Gives -1 both when there is no computer document and when the search fails, whatever the search
// left in node.
int FolderNodeOf(const char* path)
{
    int node = -1;
    // 0 is "found"; anything else leaves the window without a folder.
    if (g_pComputerDoc == nullptr || g_pComputerDoc->FindPathNode(path, node, "*.*", FALSE, nullptr) != 0)
        return -1;
    return node;
}
}

// The result points into g_szSharedPath, which GetListPath fills too: the next call of either
// replaces the text, so a caller that keeps the path copies it.
const char* CVexloApp::GetEnvironmentPath()
{
    std::string path = EnvironmentFilePath(AppServices::ProgramFolder(), CurrentUserName());
    lstrcpynA(g_szSharedPath, path.c_str(), sizeof g_szSharedPath);
    return g_szSharedPath;
}

const char* CVexloApp::GetListPath()
{
    lstrcpynA(g_szSharedPath, CListDoc::ListFilePath(), sizeof g_szSharedPath);
    return g_szSharedPath;
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no arguments.
void CVexloApp::LoadEnvironmentSettings()
{
    CWaitCursor wait;
    ::LoadEnvironmentSettings(GetEnvironmentPath(), g_ZipObject);
}

// Returns FALSE only when the reader reports that it did not open the file. An exception leaves
// opened at true, so the closing steps still run and the result is TRUE.
BOOL CVexloApp::RestoreEnvironment()
{
    // A copy, since the shared buffer may be refilled while the records are being restored.
    std::string path = GetEnvironmentPath();
    CWaitCursor wait;
    bool opened = true;
    bool fontMade = false;
    try {
        opened = RestoreEnvironmentRecords(path, g_ZipObject, [&](FrameStateRecord& record) {
            // Runs for the first record only, so the font exists before any window is restored:
            // with three records it is made once here and once more after the loop.
            if (!fontMade) {
                RecreateViewFont(g_ZipObject.m_displayFont);
                fontMade = true;
            }
            RestoreWindowRecord(record);
        });
    } catch (...) {
        // Whatever stopped the records, the program comes out usable below.
    }
    if (!opened)
        return FALSE;
    RecreateViewFont(g_ZipObject.m_displayFont);

    g_FrameState.placement.showCmd = kShowAfterRestore;
    RestoreExplorerViews();
    // Undoes the EnableWindow(FALSE) of the main frame's record. Enabling comes before SetFocus,
    // as a disabled frame takes no input.
    if (m_pMainFrame != nullptr && m_pMainFrame->m_hWnd != nullptr) {
        m_pMainFrame->EnableWindow(TRUE);
        if (CMDIChildWnd* child = m_pMainFrame->MDIGetActive())
            child->SetFocus();
        if (m_pMainFrame->m_hWndMDIClient != nullptr)
            ::RedrawWindow(m_pMainFrame->m_hWndMDIClient, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    if (m_pControlPanel != nullptr)
        m_pControlPanel->PlaceWindow();
    return TRUE;
}

// Works on the caller's record: the changed showCmd and folderNode remain in it after the return.
void CVexloApp::RestoreWindowRecord(FrameStateRecord& record)
{
    switch (record.type) {
    case FrameStateRecord::typeMainFrame: {
        if (m_pMainFrame == nullptr)
            break;
        // Must precede PlacementOf, which copies showCmd. A stored 3 (maximized) becomes 0, which
        // is SW_HIDE, so the frame gets its position but stays hidden.
        record.placement.showCmd = kShowWhileMainFrame;
        m_pMainFrame->ShowToolBar(record.toolBarVisible != 0);
        m_pMainFrame->ShowStatusBar(record.statusBarVisible != 0);
        m_pMainFrame->RecalcLayout();
        WINDOWPLACEMENT placement = PlacementOf(record.placement);
        ::SetWindowPlacement(m_pMainFrame->m_hWnd, &placement);
        m_pMainFrame->RedrawWindow();
        // Enabled again when the restore ends, on every path.
        m_pMainFrame->EnableWindow(FALSE);
        break;
    }
    case FrameStateRecord::typeNavigator: {
        CFrameWnd* frame = m_pNavigatorTemplate->CreateNewFrame(g_pComputerDoc, nullptr);
        // Set before InitialUpdateFrame, so the node is in the record when the views get their
        // first update.
        record.folderNode = FolderNodeOf(record.path.data());
        if (frame == nullptr)
            break;
        m_pNavigatorTemplate->InitialUpdateFrame(frame, g_pComputerDoc, TRUE);
        frame->ShowWindow(record.placement.showCmd);
        frame->RedrawWindow();
        break;
    }
    case FrameStateRecord::typeFinder:
        record.folderNode = FolderNodeOf(record.path.data());
        m_pFindTemplate->OpenDocumentFile("*DE-SERIALIZE*");
        break;
    case FrameStateRecord::typeDockedVaz:
        if (m_pListDoc == nullptr || m_pDockingFrame == nullptr || m_pMainFrame == nullptr)
            break;
        // The first layout applies the new width, the second follows the change of visibility.
        // SW_SHOWNA shows the frame without activating it.
        m_pDockingFrame->SetDockedWidth(record.dockedWidth);
        m_pMainFrame->RecalcLayout();
        m_pDockingFrame->ShowWindow(record.dockVisible != 0 ? SW_SHOWNA : SW_HIDE);
        m_pDockingFrame->RedrawWindow();
        m_pMainFrame->RecalcLayout();
        break;
    case FrameStateRecord::typeArchive:
        m_pZipTemplate->OpenDocumentFile(record.path.data());
        break;
    // An unknown type is passed over without ending the restore.
    default:
        break;
    }
}
