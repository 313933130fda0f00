// CZipFrame: an archive window, the MDI child of the main frame over one
// archive document (CZipDoc) and its member list (CZipView). It carries the
// tool bar CZvwTool at the top and the column-header bar under the list,
// whose nine buttons sort the list and whose panes follow the list's column
// widths and horizontal scroll. It writes its state as a window record of
// type 5 into the environment file and takes its placement from the record
// when the windows are restored.
#pragma once

#include "app/base/FrameStateRecord.h"
#include "app/controls/HeaderBar.h"
#include "framework/MDIChildWnd.h"
#include "views/ZvwTool.h"

class CArchive;
class CCmdUI;
class CZipView;

constexpr UINT kZipHeaderBitmap = 139;
constexpr int kZipHeaderPanes = 9;
constexpr SIZE kZipHeaderButtonSize{40, 20};
constexpr SIZE kZipHeaderImageSize{27, 10};
// The header bar's buttons, left to right.
constexpr UINT kZipHeaderCommands[kZipHeaderPanes] = {32995, 32776, 32777, 32778, 32779,
                                                      32780, 32781, 32782, 32783};
constexpr UINT ID_ZIP_HELP = 57670;
constexpr UINT ID_ZIP_HOW_TO = 32980;
constexpr UINT ID_ZIP_OVERVIEW = 32990;
// "Toolbar" of the member list's background menu.
constexpr UINT ID_ZIP_TOOLBAR_ITEM = 110;
constexpr char kZipFrameHelpTopic[] = "Zuv Oderovav";

// The member list's SortKey of a header command; 0 for another command.
int MemberSortKeyOfCommand(UINT command);

class CZipFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CZipFrame)
public:
    CZipFrame();
    ~CZipFrame() override;

    // Storing fills the shared window record and writes it; loading reads
    // nothing, as the application reads the records itself.
    void Serialize(CArchive& ar) override;
    // The record the frame writes.
    FrameStateRecord BuildStateRecord();
    // The member list: the active view, else the frame's first pane.
    CZipView* GetMemberView() const;

    CZvwTool m_wndToolBar;
    CHeaderBar m_wndHeaderBar;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTA cs);
    void OnSortBy(UINT id);
    void OnHelp();
    void OnClose();
    void OnToolbar();
    void OnUpdateEnabled(CCmdUI* ui);
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    LRESULT OnColumnWidths(WPARAM count, LPARAM widths);
    LRESULT OnHeaderScroll(WPARAM, LPARAM lParam);
    LRESULT OnHeaderReset(WPARAM, LPARAM);
    LRESULT OnActivateViewFrame(WPARAM, LPARAM);
    LRESULT OnRestoreInNavigator(WPARAM, LPARAM);
};
