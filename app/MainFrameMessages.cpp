// CMainFrame: activation, help, the DDE conversation's hold on the frame,
// and the catalogue files that other windows and threads ask it to open.
#include "app/MainFrame.h"

#include "app/CatalogueFileIndex.h"
#include "app/DdeLink.h"
#include "app/VexloApp.h"
#include "app/base/AppDialog.h"
#include "app/base/AppServices.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/UpdateHint.h"

void CMainFrame::OnActivate(UINT state, CWnd* other, BOOL minimized)
{
    CMDIFrameWnd::OnActivate(state, other, minimized);
    if (state == WA_INACTIVE) {
        if (g_pActiveTopFrame == this)
            g_pActiveTopFrame = nullptr;
        return;
    }
    g_pActiveTopFrame = this;
    // A dialog that just closed sets the flag: its owner's folder is as it was.
    if (!g_bSkipActivation && g_pComputerDoc != nullptr)
        g_pComputerDoc->UpdateAllViews(nullptr, HINT_REREAD_FOLDER);
    g_bSkipActivation = 0;
}

LRESULT CMainFrame::OnCommandHelp(WPARAM, LPARAM)
{
    AppServices::ShowHelp("Contents");
    return TRUE;
}

void CMainFrame::OnWindowPosChanging(WINDOWPOS* pos)
{
    if ((g_bDdeConversation.load() != 0) && pos != nullptr)
        pos->flags |= SWP_NOZORDER;
    CMDIFrameWnd::OnWindowPosChanging(pos);
}

BOOL CMainFrame::OnQueryOpen()
{
    if ((g_bDdeConversation.load() != 0))
        return FALSE;
    return CMDIFrameWnd::OnQueryOpen();
}

LRESULT CMainFrame::OnOpenItem(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0)
        return 0;
    char path[MAX_PATH];
    // The index comes from outside this thread: only a live record opens.
    if (!CatalogueFilePath(g_pComputerDoc, static_cast<int>(lParam), path, sizeof path))
        return 0;
    theApp.OpenNavigatorView(path, nullptr, theApp.m_bReuseWindows, nullptr);
    return 1;
}
