/*
 * Fits the float list view to the bar's narrow rows and opens what its items name. The column
 * overrides supply the bar's own widths and leave marks and details undrawn, while opening an item
 * or showing its folder first resolves a path and gives up quietly when there is none.
 */
#include "app/AppBarZLView.h"

#include "app/AppBarRules.h"
#include "app/VexloApp.h"
#include "framework/FrameWnd.h"
#include "app/base/WindowOptionRecord.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"

IMPLEMENT_DYNCREATE(CAppBarZLView, CZLFloatView)

BEGIN_MESSAGE_MAP(CAppBarZLView, CZLFloatView)
    ON_COMMAND(kShowFolder, OnShowFolderInExplorer)
END_MESSAGE_MAP()

CAppBarZLView::CAppBarZLView() = default;

CAppBarZLView::~CAppBarZLView() = default;

int CAppBarZLView::GetLeadColumnWidth()
{
    return kBarListLead;
}

int CAppBarZLView::GetIconWidth()
{
    return kBarListIcon;
}

void CAppBarZLView::DrawItemMark(int) {}

void CAppBarZLView::DrawDetailColumns(int) {}

void CAppBarZLView::FixColumnWidths()
{
    // The widths pass through a local struct that is copied back together with the total, so the
    // four members change as one set.
    BarListColumns columns{m_nLeadWidth, m_nNameWidth, m_nSizeWidth};
    m_nTotalWidth = FixBarListColumns(columns);
    m_nLeadWidth = columns.lead;
    m_nNameWidth = columns.name;
    m_nSizeWidth = columns.second;
}

void CAppBarZLView::OpenItem(int key)
{
    // The sign is tested first because key indexes m_records in the same condition.
    if (key < 0 || m_records[key].kind == IK_FOLDER)
        return;
    CString path;
    GetItemPath(path, key);
    if (path.IsEmpty())
        return;
    theApp.OpenZipByKind(path.GetString(), theApp.m_nEnvironment);
    // Sent rather than posted, so the frame has handled the command before this method returns.
    if (CWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, kHideFloating);
}

void CAppBarZLView::OnShowFolderInExplorer()
{
    const int folder = FirstSelectedFolder();
    CComputerDoc* doc = GetCatalogue();
    if (folder == -1 || doc == nullptr)
        return;
    CString path;
    doc->GetNodePath(folder, path, nullptr, -1, FALSE, FALSE);
    if (!path.IsEmpty())
        theApp.OpenExplorerView(path.GetString(), nullptr, &g_ExplorerWindowOptions, theApp.m_bReuseWindows, nullptr);
}
