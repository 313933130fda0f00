// CMainFrame: its MDI client's background and the docked Vaz Evedudavi list
// at its right edge.
#include "app/MainFrame.h"

#include "app/DockingFrame.h"
#include "app/VexloApp.h"
#include "framework/CmdUI.h"
#include "views/CommonView.h"

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context)
{
    // The subclassing below needs m_hWndMDIClient, which the base call creates.
    if (!CMDIFrameWnd::OnCreateClient(cs, context))
        return FALSE;
    m_background.SubclassWindow(m_hWndMDIClient);
    return TRUE;
}

void CMainFrame::OnViewZipList()
{
    CDockingFrame* dock = g_pDockingFrame;
    if (dock == nullptr)
        return;
    // The first use opens the list document and shows its frame; later uses switch the frame
    // between hidden and shown.
    if (theApp.m_pListDoc == nullptr) {
        theApp.OpenListDocument();
        dock->ShowWindow(SW_SHOWNA);
    } else if (dock->IsWindowVisible()) {
        dock->ShowWindow(SW_HIDE);
        // A hidden list keeps no keys.
        if (CCommonView* target = dock->GetKeyTarget()) {
            // The target is cleared before the repaint, so the view redraws with the keys already
            // taken from it.
            dock->SetKeyTarget(nullptr);
            target->RepaintSelection();
        }
    } else {
        dock->ShowWindow(SW_SHOWNA);
    }
    // Showing or hiding the docked frame changes the room left for the MDI client.
    RecalcLayout(FALSE);
}

void CMainFrame::OnUpdateViewZipList(CCmdUI* ui)
{
    ui->Enable(g_pDockingFrame != nullptr);
    ui->SetCheck(g_pDockingFrame != nullptr && g_pDockingFrame->IsWindowVisible() ? 1 : 0);
}
