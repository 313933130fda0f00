/*
 * Gathers the matching files of all marked folders into one sorted list and keeps it in step with
 * the document and the catalogue. Hints drive it: a marked folder has its files appended, sorted
 * and laid out, an unmarked one has them dropped, and an emptying hint resets the records. Single
 * files that come and go pass through the same record store, m_records, which drawing, menus and
 * drag and drop then read. Records refer to catalogue files by index, so names and folders are
 * looked up through m_pFiles whenever they are needed.
 */
#include "views/ListView.h"

#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/catalogue/ListMarkHint.h"
#include "engine/catalogue/UpdateHint.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "operations/Dragger.h"
#include "views/ListMenuBuilder.h"
#include "views/ListRowSorts.h"
#include "views/ListViewRules.h"
#include "views/ViewServices.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CListView, CFilePane)

namespace
{
constexpr UINT ID_SHOW_FOLDER = 32986;

HFONT ListFont()
{
    return g_hViewFont != nullptr ? g_hViewFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Climbs the parent links until a node flagged FN_DRIVE turns up, and takes the drive number
// stored there. The folder itself is tested first, so a drive's root node works too. The result is
// -1 for a missing table, a negative folder or a chain that ends without a drive.
int DriveOfFolder(const FolderNode* folders, int folder)
{
    if (folders == nullptr || folder < 0)
        return -1;
    for (int node = folder; node != -1; node = folders[node].parent)
        if ((folders[node].flags & FN_DRIVE) != 0)
            return folders[node].drive;
    return -1;
}
}

BEGIN_MESSAGE_MAP(CListView, CFilePane)
    ON_COMMAND(ID_SHOW_FOLDER, OnShowFolderCommand)
END_MESSAGE_MAP()

CListView::CListView()
{
    m_bListView = true;
    m_bFolderColumn = true;
    // The catalogue's hints tell of files that appear and go in the
    // listed folders.
    if (g_pComputerDoc != nullptr) {
        // The pointer is kept so that the destructor detaches from the very document attached
        // here, whatever g_pComputerDoc holds by then.
        m_pAttachedCatalogue = g_pComputerDoc;
        m_pAttachedCatalogue->AttachView(this);
    }
}

CListView::~CListView()
{
    if (m_pAttachedCatalogue != nullptr)
        m_pAttachedCatalogue->DetachView(this);
    // Only the view that holds the document's first-view slot may clear it; another list view
    // going away must leave it alone.
    if (CListDoc* list = GetListDoc(); list != nullptr && list->m_pFirstListView == this)
        list->m_pFirstListView = nullptr;
}

CListDoc* CListView::GetListDoc()
{
    // The cast gives nullptr for a missing document or one of another class, so callers test the
    // result before using it.
    return dynamic_cast<CListDoc*>(GetDocument());
}

const char* CListView::FilterText()
{
    CListDoc* list = GetListDoc();
    return list != nullptr ? list->GetFilterText() : "";
}

// The rows.

void CListView::FillList(int folder)
{
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr || folder < 0)
        return;
    // Folders are read from disk on demand: one that has not been listed yet would have no files
    // in the catalogue for the search below to find.
    if (!doc->IsFolderListed(folder, 0))
        doc->ScanFolder(folder, "*.*", FN_LISTED);
    const char* mask = FilterText();
    // Each search resumes from the last file found, with -1 to start and -1 again when nothing is
    // left. Files already shown are skipped, so filling the same folder twice adds no duplicates.
    for (int r = doc->FindFileByMask(mask, folder, -1); r != -1; r = doc->FindFileByMask(mask, folder, r)) {
        if (m_records.Find(r, false) != -1)
            continue;
        // A full block ends the fill; what was added stays.
        if (AddListRecord(r, m_records.Tail(), doc->m_pFiles[r].kind) == -1)
            break;
    }
    m_nFirstItemKey = m_records.Head();
}

void CListView::AddFolderFiles(int folder)
{
    FillList(folder);
    // New records were appended at the tail, so the whole list is sorted again. That can change
    // the head, which is why the first item key is read once more afterwards.
    if (CComputerDoc* doc = GetCatalogue())
        SortFileList(m_records, *doc, m_sortKeys);
    m_nFirstItemKey = m_records.Head();
    LayoutList();
    UpdateScrollRanges();
}

void CListView::RemoveFolderFiles(int folder)
{
    DropFilesOfFolder(folder);
    LayoutList();
    UpdateScrollRanges();
}

// Removes records only; layout and scroll ranges are left to the caller, as RemoveFolderFiles
// does.
void CListView::DropFilesOfFolder(int folder)
{
    if (m_pFiles == nullptr)
        return;
    // The loop has no step of its own because removing a record invalidates its next link.
    // RemoveListRecord supplies the record to continue with, and otherwise the link is followed.
    for (int i = m_records.Head(); i != -1;) {
        const DisplayRecord& r = m_records[i];
        if (r.kind != IK_FOLDER && m_pFiles[r.key].folder == folder)
            i = RemoveListRecord(i);
        else
            i = r.next;
    }
    m_nFirstItemKey = m_records.Head();
}

void CListView::AddItem(int folder, int key, int kind)
{
    CListDoc* list = GetListDoc();
    CComputerDoc* doc = GetCatalogue();
    if (kind == IK_FOLDER || list == nullptr || doc == nullptr || key < 0 || folder < 0)
        return;
    // The folder must be marked, the name must pass the filter and the file must not be shown yet;
    // a new file anywhere else is ignored.
    if (!list->HasListMark(folder) || !doc->FileMatchesMask(FilterText(), key) || m_records.Find(key, false) != -1)
        return;
    if (AddListRecord(key, m_records.Tail(), kind) == -1)
        return;
    // Unlike the plain file list, a new zip file takes its sorted place.
    Resort();
}

void CListView::RemoveItem(int key, int kind)
{
    if (kind == IK_FOLDER)
        return;
    const int record = m_records.Find(key, false);
    if (record == -1)
        return;
    // The row is read before the record goes, since it is needed below to find where repainting
    // starts.
    const int row = m_records[record].row;
    RemoveListRecord(record);
    LayoutList();
    UpdateScrollRanges();
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Rows above the removed one do not move, so only the area from its row down is repainted.
    // With row 12, scroll position 10 and 16 pixel lines the top is 32; a row scrolled off above
    // gives a negative value, raised to 0.
    client.top = std::max(0, (row - m_nVertPos) * m_nLineHeight);
    ::InvalidateRect(m_hWnd, &client, TRUE);
}

void CListView::ShowFolder(int folder)
{
    if (folder == m_nCurrentFolder)
        return;
    ResetList();
    m_nCurrentFolder = folder;
    CFileView::OnUpdate(nullptr, HINT_BLOCKS_MOVED, nullptr);
    // Each marked folder below the document's root is added in turn through AddFolderFiles.
    // Without a root, folder -1 adds no files but still runs the sort and layout on the emptied
    // list.
    if (CListDoc* list = GetListDoc(); list != nullptr && list->m_nRoot != -1)
        list->EnumMarkedFolders([this](int marked) { AddFolderFiles(marked); }, list->m_nRoot);
    else
        AddFolderFiles(-1);
    m_nAnchorKey = m_nFocusKey = m_records.Head();
    if (CWnd* target = RequestWindow())
        target->SendMessage(WM_USER + 24, 0, reinterpret_cast<LPARAM>("Vaz Evedudavi"));
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
}

// Deliberately empty, so the base's version does not run for a list that spans many folders.
void CListView::ShowFolderCaption() {}

// The framework's.

void CListView::OnInitialUpdate()
{
    // The first view to initialise takes the slot and later ones leave it; the destructor gives it
    // back.
    if (CListDoc* list = GetListDoc(); list != nullptr && list->m_pFirstListView == nullptr)
        list->m_pFirstListView = this;
    CFileView::OnInitialUpdate();
    LayoutList();
    UpdateScrollRanges();
    m_nAnchorKey = m_nFocusKey = m_records.Head();
    Invalidate(TRUE);
}

void CListView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    // Cases that return are handled here completely, while those that break also reach the base
    // class at the end. Emptying is one of the latter: the records are reset first, then the base
    // sees the hint.
    switch (hint) {
    case HINT_CRITERIA_CHANGED:
        if (m_hWnd != nullptr) {
            Invalidate(TRUE);
            UpdateWindow();
            // The frame, past the splitters between: the Finder's edit then
            // shows the new criteria.
            if (CFrameWnd* frame = GetParentFrame())
                frame->SendMessage(WM_FILTERCHANGED);
        }
        return;
    case HINT_EMPTYING:
        ResetList();
        break;
    case HINT_LIST_MARKED:
        // A hint that arrives with another kind of object, or none, is ignored.
        if (auto* mark = dynamic_cast<CListMarkHint*>(hintObject)) {
            AddFolderFiles(mark->m_nFolder);
            if (m_hWnd != nullptr)
                Invalidate(TRUE);
        }
        return;
    case HINT_LIST_UNMARKED:
        if (auto* mark = dynamic_cast<CListMarkHint*>(hintObject)) {
            RemoveFolderFiles(mark->m_nFolder);
            if (m_hWnd != nullptr)
                Invalidate(TRUE);
        }
        return;
    case HINT_LIST_TITLE:
        if (CListDoc* list = GetListDoc())
            if (CWnd* target = RequestWindow()) {
                const CString title = list->GetTitle();
                // SendMessage returns only after the receiver has handled the text, so the local
                // title outlives its use.
                target->SendMessage(WM_USER + 24, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(title)));
            }
        return;
    default:
        break;
    }
    CFilePane::OnUpdate(sender, hint, hintObject);
}

// Columns and drawing.

void CListView::FixColumnWidths()
{
    // The column becomes as wide as the widest folder name among the shown files, measured in the
    // list's own font. It stays 0 when there is no window, catalogue or file table to measure
    // with.
    m_nFolderWidth = 0;
    CComputerDoc* doc = GetCatalogue();
    HDC dc = m_hWnd != nullptr && doc != nullptr && m_pFiles != nullptr ? ::GetDC(m_hWnd) : nullptr;
    if (dc != nullptr) {
        HGDIOBJ old = SelectObject(dc, ListFont());
        for (int i = m_records.Head(); i != -1; i = m_records[i].next) {
            if (m_records[i].kind == IK_FOLDER)
                continue;
            const std::string name = LastPathElement(doc->FolderName(m_pFiles[m_records[i].key].folder));
            SIZE extent = {};
            GetTextExtentPoint32A(dc, name.c_str(), static_cast<int>(name.size()), &extent);
            m_nFolderWidth = std::max(m_nFolderWidth, static_cast<int>(extent.cx));
        }
        // The previous font must be back in the device context before it is released.
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    // Runs last, when m_nFolderWidth already holds the new measurement.
    CFilePane::FixColumnWidths();
}

void CListView::DrawDetailColumns(int record)
{
    CFilePane::DrawDetailColumns(record);
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr || m_pFiles == nullptr || record < 0 || m_records[record].kind == IK_FOLDER)
        return;
    const std::string name = LastPathElement(doc->FolderName(m_pFiles[m_records[record].key].folder));
    // The name starts at m_nDrawX as it stands after the base has drawn its columns. With m_nDrawX
    // 200 and a width of 80 the column spans 200 to 281.
    DrawColumnText(name.c_str(), m_nDrawX, m_nDrawX + m_nFolderWidth + 1, false);
}

const char* CListView::GetEmptyText()
{
    return kListEmptyText;
}

// Menus.

void CListView::AppendOpenItem(CMenu& menu, int sourceType)
{
    AppendListMenu(menu, ListViewOpenItems(sourceType));
}

void CListView::AppendEditItems(CMenu& menu, int sourceType)
{
    AppendListMenu(menu, ListViewEditItems(sourceType));
}

void CListView::ShowContextMenu(int screenX, int screenY, int reserved)
{
    TrackContextMenu(screenX, screenY, reserved, ListViewMenu);
}

// The items function turns the source type into menu entries, so other lists can reuse the
// tracking with a menu of their own. The base call must come first, because the type read from
// g_Dragger below is what it leaves there.
void CListView::TrackContextMenu(int screenX, int screenY, int reserved, ListMenu (*items)(int sourceType))
{
    CCommonView::ShowContextMenu(screenX, screenY, reserved);
    CPoint point(screenX, screenY);
    ScreenToClient(&point);
    // The base described the selection under the point as the drag source.
    const int type = HitTestNode(point) != nullptr ? static_cast<int>(g_Dragger.DragSourceType) : static_cast<int>(DST_NONE);
    // Stored back so that a click on empty space leaves DST_NONE in the dragger rather than an
    // earlier type.
    g_Dragger.DragSourceType = static_cast<BYTE>(type);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AppendListMenu(menu, items(type));
    CWnd* owner = GetParentFrame();
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screenX, screenY, owner != nullptr ? owner : this);
}

int CListView::FirstSelectedFolder()
{
    // Goes by list order, so with several files selected the topmost one decides the folder.
    for (int i = m_records.Head(); i != -1; i = m_records[i].next)
        if (IsRecordSelected(m_records[i]) && m_records[i].kind != IK_FOLDER && m_pFiles != nullptr)
            return m_pFiles[m_records[i].key].folder;
    return -1;
}

void CListView::OnShowFolderCommand()
{
    const int folder = FirstSelectedFolder();
    if (folder == -1)
        return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_OPENITEM, 0, folder);
}

// Drag and drop.

void CListView::EvaluateDropAt(DisplayNode* node, int, int)
{
    // A display node's key is a record index here, not a file index. No node under the point gives
    // record -1 and kind 0, and the rules then decide on that.
    const int record = node != nullptr ? node->key : -1;
    const int kind = record >= 0 ? m_records[record].kind : 0;
    const ListDropDecision d = EvaluateListDrop(kind, g_Dragger.DragSourceType);
    g_Dragger.DropTargetType = static_cast<BYTE>(d.targetType);
    g_Dragger.DropActionCode = static_cast<BYTE>(d.action);
    g_Dragger.m_nDropEffect = static_cast<int>(d.effect);
    // The target fields are reset on every call, so nothing from a previously hovered row survives
    // when this point is no target. 0xFFFF stands for no drive, as the field cannot hold -1.
    g_Dragger.m_nTargetFolder = -1;
    g_Dragger.m_nTargetFile = -1;
    g_Dragger.m_nTargetDrive = 0xFFFF;
    g_Dragger.m_szTargetPath[0] = g_Dragger.m_szTargetFile[0] = '\0';
    CComputerDoc* doc = GetCatalogue();
    if (d.targetType != DTT_NONE && doc != nullptr) {
        const int file = m_records[record].key;
        const int folder = m_pFiles[file].folder;
        g_Dragger.m_nTargetFolder = folder;
        g_Dragger.m_nTargetFile = file;
        const int drive = DriveOfFolder(m_pFolders, folder);
        g_Dragger.m_nTargetDrive = drive == -1 ? 0xFFFF : static_cast<WORD>(drive);
        CString path;
        doc->GetNodePath(folder, path, nullptr, -1, FALSE, FALSE);
        // lstrcpynA copies at most MAX_PATH - 1 characters and adds the terminator, so longer
        // paths are cut off.
        lstrcpynA(g_Dragger.m_szTargetPath, path, MAX_PATH);
        CString full;
        doc->GetNodePath(folder, full, doc->FileName(file), -1, FALSE, FALSE);
        lstrcpynA(g_Dragger.m_szTargetFile, full, MAX_PATH);
    }
    ViewServices().SetDropTargetType(d.targetType);
    ViewServices().SetDropEffect(d.effect);
}

HGLOBAL CListView::RenderTransferData(int kind)
{
    if (GetCatalogue() == nullptr)
        return nullptr;
    HGLOBAL block = nullptr;
    if (kind == 1) {
        block = g_Dragger.NewDropFiles();
    } else if (kind == 0) {
        // The id list needs its item count up front, hence a separate pass over the selection
        // before any path is added.
        UINT count = 0;
        for (int i = m_records.Head(); i != -1; i = m_records[i].next)
            count += IsRecordSelected(m_records[i]) ? 1 : 0;
        // The files lie in many folders: full paths, no parent folder.
        block = g_Dragger.NewIdList(count, "");
    } else {
        return nullptr;
    }
    for (int i = m_records.Head(); i != -1 && block != nullptr; i = m_records[i].next) {
        if (!IsRecordSelected(m_records[i]))
            continue;
        CString path;
        GetItemPath(path, i);
        // The handle is replaced after every addition, and a null one ends the loop, so a failed
        // addition makes the whole result null.
        block = kind == 1 ? g_Dragger.AddDropFile(path) : g_Dragger.AddIdListItem("", path);
    }
    return block;
}

// The background of the Vaz Evedudavi and Finder lists.

void CListView::EraseWithTiles(CDC* dc, UINT bitmapId, int tileWidth, int tileHeight)
{
    CRect client;
    GetClientRect(&client);
    HDC hdc = dc->GetSafeHdc();
    ::FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    // The window colour is already painted, so a bitmap that fails to load still leaves a clean
    // background.
    HBITMAP tile = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP,
                                                   0, 0, LR_LOADMAP3DCOLORS));
    if (tile == nullptr)
        return;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, tile);
    // The scroll offsets go in as pixels, columns and lines times their unit size, so the tile
    // positions can follow the scrolled content.
    for (const POINT& at : ListBackgroundTiles(client.Width(), client.Height(), tileWidth, tileHeight,
                                               m_nHorzPos * m_nHorzUnit, m_nVertPos * m_nLineHeight))
        BitBlt(hdc, at.x, at.y, tileWidth, tileHeight, memory, 0, 0, SRCCOPY);
    // The tile has to be deselected first, since GDI does not delete a bitmap that is still
    // selected into a device context.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(tile);
}
