/*
 * Describes the list's selection as a drag source, names the default extract folder as the target,
 * and opens, tips and takes keys for the rows. Source type and target type go both to g_Dragger
 * and to ViewServices, and a change to one has to reach the other. Two hooks shared by all views
 * of the class, set from outside, take over the key target and open a folder elsewhere.
 */
#include "views/ZipListView.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ZipObject.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "operations/Dragger.h"
#include "views/ListViewRules.h"
#include "views/ViewServices.h"

#include <utility>

IMPLEMENT_DYNCREATE(CZipListView, CListView)

namespace
{
constexpr UINT ID_SHOW_HOME_FOLDER = 32986;
constexpr UINT ID_HELP_CONTENTS = 57670;
constexpr UINT ID_SINGLE_CLICK_OPEN = 33214;
constexpr UINT ID_MENU_RENAME = 32948;
constexpr UINT kListTile = 496;

// A static inside the function is built at the first call, so a hook can be set however early. It
// is empty until then, hence the tests before each call.
CZipListView::KeyTargetHook& KeyTargetSetter()
{
    static CZipListView::KeyTargetHook hook;
    return hook;
}

CZipListView::OpenNavigatorHook& NavigatorOpener()
{
    static CZipListView::OpenNavigatorHook hook;
    return hook;
}
}

BEGIN_MESSAGE_MAP(CZipListView, CListView)
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_COMMAND(ID_SHOW_HOME_FOLDER, OnShowHomeFolder)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
    ON_COMMAND(ID_SINGLE_CLICK_OPEN, OnSingleClickOpen)
    ON_UPDATE_COMMAND_UI(ID_SINGLE_CLICK_OPEN, OnUpdateSingleClickOpen)
    ON_UPDATE_COMMAND_UI(ID_MENU_RENAME, OnUpdateRenameItem)
END_MESSAGE_MAP()

CZipListView::CZipListView() = default;

// Without this the key target would go on pointing to a destroyed view.
CZipListView::~CZipListView()
{
    if (ViewServices().KeyTarget() == this)
        ViewServices().ClearKeyTarget();
}

// Returns the hook that was set before. CZipListTree relies on this: it puts in an empty hook to
// get hold of the current one, then puts that back before it calls it.
CZipListView::KeyTargetHook CZipListView::SetKeyTargetHook(KeyTargetHook hook)
{
    return std::exchange(KeyTargetSetter(), std::move(hook));
}

CZipListView::OpenNavigatorHook CZipListView::SetOpenNavigatorHook(OpenNavigatorHook hook)
{
    return std::exchange(NavigatorOpener(), std::move(hook));
}

// Drag and drop.

void CZipListView::SetAsDragSource()
{
    ViewServices().SetSourceView(this);
    g_Dragger.m_pSourceView = this;
    int selected = 0;
    for (int i = m_records.Head(); i != -1; i = m_records[i].next)
        selected += IsRecordSelected(m_records[i]) ? 1 : 0;
    // No selected record gives DST_NONE, one gives DST_ZIP, and three give DST_ZIPS.
    const int type = selected == 0 ? DST_NONE : selected == 1 ? DST_ZIP : DST_ZIPS;
    g_Dragger.DragSourceType = static_cast<BYTE>(type);
    ViewServices().SetDragSourceType(type);
    // Emptied first, so a drag without a selection does not keep the names of an earlier one.
    g_Dragger.m_szSourcePath[0] = g_Dragger.m_szSourceName[0] = '\0';
    int cursor = -1;
    // The search starts from -1 and runs once, so even several selected archives leave just one
    // path and name here.
    if (type != DST_NONE && NextSelectedArchive(cursor)) {
        lstrcpynA(g_Dragger.m_szSourcePath, g_ZipObject.m_targetPath, MAX_PATH);
        lstrcpynA(g_Dragger.m_szSourceName, g_ZipObject.m_archiveFileName, MAX_PATH);
    }
}

int CZipListView::SetAsDropTarget(DisplayNode*, int, int)
{
    // The extract actions started from this list go to the default extract
    // folder, wherever its zip files lie.
    g_Dragger.DropTargetType = DTT_FOLDER;
    ViewServices().SetDropTargetType(DTT_FOLDER);
    // The target is reset before the lookup. If the extract folder is not in the catalogue, its
    // path is still set but the folder stays -1, which is also the result, and the drive stays
    // 0xFFFF.
    g_Dragger.m_nTargetFile = -1;
    g_Dragger.m_szTargetFile[0] = '\0';
    g_Dragger.m_nTargetFolder = -1;
    g_Dragger.m_nTargetDrive = 0xFFFF;
    lstrcpynA(g_Dragger.m_szTargetPath, g_ZipObject.m_defaultUnzipFolder, MAX_PATH);
    CComputerDoc* doc = GetCatalogue();
    int node = -1;
    if (doc != nullptr && doc->FindPathNode(g_ZipObject.m_defaultUnzipFolder, node, "*.*", FALSE, nullptr) == 0 &&
        node != -1) {
        g_Dragger.m_nTargetFolder = node;
        // Climbs the parents to the nearest node marked as a drive: from C:\Out\New by way of Out
        // to C:, whose drive number is taken.
        for (int n = node; n != -1; n = doc->m_pFolders[n].parent)
            if ((doc->m_pFolders[n].flags & FN_DRIVE) != 0) {
                g_Dragger.m_nTargetDrive = static_cast<WORD>(doc->m_pFolders[n].drive);
                break;
            }
    }
    return g_Dragger.m_nTargetFolder;
}

// The key target.

CWnd* CZipListView::GetFocusWindow()
{
    if (CWnd* target = ViewServices().KeyTarget(); target == this)
        return this;
    return CCommonView::GetFocusWindow();
}

void CZipListView::ReleaseKeyTarget()
{
    // The old target is read before the hook runs, because the hook may replace it. It can be null
    // or no list view, hence the cast. With no hook set, only the repainting is done.
    CWnd* previous = ViewServices().KeyTarget();
    if (previous == this)
        return;
    if (auto* view = dynamic_cast<CCommonView*>(previous))
        view->RepaintSelection();
    if (KeyTargetSetter())
        KeyTargetSetter()(this);
    RepaintSelection();
}

// Opening.

BOOL CZipListView::OnLeftRelease(UINT, int x, int y)
{
    if (!m_bSingleClickOpen)
        return FALSE;
    // Only a release on the label of a selected row opens it; FALSE leaves other releases
    // unhandled.
    DisplayNode* node = HitLabel(x, y);
    if (node == nullptr || !IsKeySelected(node->key))
        return FALSE;
    OpenAtPoint(x, y);
    return TRUE;
}

void CZipListView::OpenItem(int key)
{
    if (key < 0 || m_records[key].kind == IK_FOLDER)
        return;
    // The argument key is an index into m_records, while the message carries the record's own key.
    if (CWnd* target = RequestWindow())
        target->SendMessage(WM_OPENITEM, 1, m_records[key].key);
}

// Returns the index of the record under the point, or -1 with an empty text where there is none,
// so OnMouseMove can tell when the row has changed.
int CZipListView::ToolTipAt(CPoint point, std::string& text)
{
    text.clear();
    DisplayNode* node = HitTestNode(point);
    if (node == nullptr || node->key < 0)
        return -1;
    CString path;
    GetItemPath(path, node->key);
    text = ZipRowTip(path.GetString());
    return node->key;
}

void CZipListView::OnMouseMove(UINT flags, CPoint point)
{
    // The tip watches the view's own mouse messages (a subclassed tool).
    if (m_toolTip.m_hWnd == nullptr && m_toolTip.Create(this))
        m_toolTip.AddTool(this, "");
    if (m_toolTip.m_hWnd != nullptr) {
        std::string text;
        const int record = ToolTipAt(point, text);
        // One tool covers the whole view, so its text is changed when the pointer reaches another
        // record and left alone while it moves within a row.
        if (record != m_nTipRecord) {
            m_nTipRecord = record;
            m_toolTip.UpdateTipText(text.c_str(), this);
        }
    }
    CCommonView::OnMouseMove(flags, point);
}

void CZipListView::ShowContextMenu(int screenX, int screenY, int reserved)
{
    TrackContextMenu(screenX, screenY, reserved, ZipListViewMenu);
}

// Commands.

void CZipListView::OnShowHomeFolder()
{
    const int folder = FirstSelectedFolder();
    if (folder != -1 && NavigatorOpener())
        NavigatorOpener()(folder);
}

void CZipListView::OnHelpContents()
{
    AppServices::ShowHelp("Contents");
}

void CZipListView::OnSingleClickOpen()
{
    m_bSingleClickOpen = !m_bSingleClickOpen;
}

void CZipListView::OnUpdateSingleClickOpen(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_bSingleClickOpen ? 1 : 0);
}

void CZipListView::OnUpdateRenameItem(CCmdUI* cmdUI)
{
    // Head is -1 for an empty list, so the command depends on there being records, not on a
    // selection.
    cmdUI->Enable(m_records.Head() != -1);
}

// The background.

BOOL CZipListView::OnEraseBkgnd(CDC* dc)
{
    EraseWithTiles(dc, kListTile, 23, 32);
    // TRUE says the background is done, which keeps Windows from painting over the tiles.
    return TRUE;
}
