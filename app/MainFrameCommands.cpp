// CMainFrame: the commands of its menu and bars, other than the bars' own
// switches (MainFrameBars.cpp) and the drop menus' (MainFrameDrop.cpp).
#include "app/MainFrame.h"

#include "app/DockingFrame.h"
#include "app/MainFrameHooks.h"
#include "app/MainFrameRes.h"
#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"
#include "app/base/AppServices.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/ZipObject.h"
#include "framework/CmdUI.h"
#include "framework/MDIChildWnd.h"
#include "views/CommonView.h"
#include "views/ViewCommands.h"

#include <commdlg.h>

#include <string>

namespace
{
// The hook behind one of the hooked commands; empty when later work has
// not filled it.
bool HasHook(UINT command)
{
    // Used only to enable or grey a command, so it must list the same commands as OnHookedCommand:
    // one missing here stays grey though its hook is set.
    const MainFrameHooks& hooks = GetMainFrameHooks();
    switch (command) {
    case ID_EXTRACT_GUIDE:
        return static_cast<bool>(hooks.extractGuide);
    case ID_ZIP_GUIDE:
        return static_cast<bool>(hooks.zipGuide);
    case ID_UPDATE_DIALOG:
        return static_cast<bool>(hooks.updateDialog);
    case ID_PROGRAM_OPTIONS:
        return static_cast<bool>(hooks.options);
    case ID_NEW_FINDER:
        return static_cast<bool>(hooks.newFinder);
    case ID_OPEN_DIALOG:
        return static_cast<bool>(hooks.openDialog);
    default:
        return false;
    }
}

void TellArchiveDocuments(LPARAM hint)
{
    if (theApp.m_pZipTemplate == nullptr)
        return;
    // GetNextDoc moves pos on to the next document, so the loop has no step of its own. A null
    // sender means that no view is left out of the update.
    for (POSITION pos = theApp.m_pZipTemplate->GetFirstDocPosition(); pos != nullptr;)
        theApp.m_pZipTemplate->GetNextDoc(pos)->UpdateAllViews(nullptr, hint);
}
}

// The list that holds the keyboard in the docked frame, else the active
// view when it is one of the program's lists.
CCommonView* CMainFrame::DeleteTarget()
{
    if (g_pDockingFrame != nullptr) {
        if (CCommonView* target = g_pDockingFrame->GetKeyTarget())
            return target;
    }
    CFrameWnd* active = GetActiveFrame();
    // With no MDI child active, GetActiveFrame returns this frame itself, which has no list to
    // delete from.
    if (active == nullptr || active == this)
        return nullptr;
    // The cast gives null for a missing view as well as for one of another kind, so callers test a
    // single value.
    return dynamic_cast<CCommonView*>(active->GetActiveView());
}

void CMainFrame::OnDeleteSelection()
{
    CCommonView* target = DeleteTarget();
    // Posted, so the deletion starts after this handler has returned. The test repeats the update
    // handler's, since the selection may have changed since the command was enabled.
    if (target != nullptr && target->GetSelectedCount() > 0)
        target->PostMessage(WM_COMMAND, ID_VIEW_DELETE);
}

void CMainFrame::OnUpdateDeleteSelection(CCmdUI* ui)
{
    CCommonView* target = DeleteTarget();
    ui->Enable(target != nullptr && target->GetSelectedCount() > 0);
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* ui)
{
    ui->Enable(TRUE);
}

void CMainFrame::OnNewWindow()
{
    // Navigator windows need the computer document; the same test greys the command while there is
    // none.
    if (g_pComputerDoc != nullptr)
        theApp.OpenNavigatorView("c:\\", nullptr, FALSE, nullptr);
}

void CMainFrame::OnUpdateNewWindow(CCmdUI* ui)
{
    ui->Enable(g_pComputerDoc != nullptr);
}

void CMainFrame::OnHookedCommand(UINT command)
{
    // A copy: the hook may replace the hooks while it runs.
    const MainFrameHooks hooks = GetMainFrameHooks();
    // An unset hook is skipped, because calling an empty std::function throws.
    switch (command) {
    case ID_EXTRACT_GUIDE:
        if (hooks.extractGuide)
            hooks.extractGuide();
        break;
    case ID_ZIP_GUIDE:
        if (hooks.zipGuide)
            hooks.zipGuide();
        break;
    case ID_UPDATE_DIALOG:
        if (hooks.updateDialog)
            hooks.updateDialog();
        break;
    case ID_PROGRAM_OPTIONS:
        if (hooks.options)
            hooks.options();
        break;
    case ID_NEW_FINDER:
        if (hooks.newFinder) {
            hooks.newFinder();
            // The hook is expected to leave its new window active, so the message goes to the
            // active child. It is posted, and reaches the window once the hook and this handler
            // are done.
            if (CMDIChildWnd* child = MDIGetActive())
                child->PostMessage(WM_NEWFINDER);
        }
        break;
    case ID_OPEN_DIALOG: {
        std::string path;
        // Three things must hold, in this order: a hook is set, it answers true, and it has filled
        // in a path. A cancelled dialog therefore opens nothing.
        if (hooks.openDialog && hooks.openDialog(path) && !path.empty())
            theApp.OpenNavigatorView(path.c_str(), nullptr, theApp.m_bReuseWindows, nullptr);
        break;
    }
    default:
        break;
    }
}

void CMainFrame::OnUpdateHookedCommand(CCmdUI* ui)
{
    ui->Enable(HasHook(ui->m_nID));
}

void CMainFrame::OnDockedListCommand(UINT command)
{
    // Sent straight to the docked frame, which is outside the usual route from this frame to the
    // active child.
    if (g_pDockingFrame != nullptr)
        g_pDockingFrame->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
}

void CMainFrame::OnUpdateDockedListCommand(CCmdUI* ui)
{
    CDockingFrame* dock = g_pDockingFrame;
    if (dock == nullptr) {
        ui->Enable(FALSE);
        return;
    }
    if (dock->OnCmdMsg(ui->m_nID, CN_UPDATE_COMMAND_UI, ui, nullptr))
        return;
    // No update handler there: enabled when the frame handles the command.
    AFX_CMDHANDLERINFO info{};
    // Given a handler-info record, OnCmdMsg only looks for a handler and does not run the command,
    // so asking here has no side effect.
    ui->Enable(dock->OnCmdMsg(ui->m_nID, CN_COMMAND, nullptr, &info));
}

void CMainFrame::OnChooseFont()
{
    ChooseProgramFont(m_hWnd);
}

void ChooseProgramFont(HWND owner)
{
    // A reference, not a copy: the steps below change the shared record itself.
    LOGFONTA& font = g_ZipObject.m_displayFont;
    // Loads the font now in use into the record, so the dialog opens on it and a cancel leaves the
    // same font to be made again.
    if (g_hViewFont != nullptr)
        ::GetObjectA(g_hViewFont, sizeof font, &font);
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    const MainFrameHooks hooks = GetMainFrameHooks();
    if (hooks.chooseFont)
        hooks.chooseFont(choose);
    else
        ::ChooseFontA(&choose);
    // Cancelled or not, the views get a font made from the record.
    RecreateViewFont(font);
    // The hints go out after the new font exists, since a view told earlier could still pick up
    // the old one.
    if (g_pComputerDoc != nullptr)
        g_pComputerDoc->UpdateAllViews(nullptr, HINT_FONT_CHANGED);
    TellArchiveDocuments(HINT_FONT_CHANGED);
}

// The command's number is ignored: each help command mapped here opens the same topic.
void CMainFrame::OnHelpContents(UINT)
{
    AppServices::ShowHelp("Contents");
}

void CMainFrame::OnCloseAll()
{
    theApp.CloseNavigatorWindows();
}
