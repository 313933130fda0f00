#include "views/FileView.h"

#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderChangeHint.h"
#include "engine/catalogue/ItemAddHint.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ItemRemoveHint.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/ZipObject.h"
#include "framework/CmdUI.h"
#include "operations/Dragger.h"
#include "views/ListDragRules.h"
#include "views/ListLayout.h"
#include "views/ListRowSorts.h"
#include "views/ListRows.h"
#include "views/FileViewRules.h"
#include "views/FileViewServices.h"
#include "views/ListSortOrder.h"
#include "views/RowHitAreas.h"
#include "views/ViewCommands.h"
#include "views/ViewDragState.h"
#include "views/ViewServices.h"

IMPLEMENT_DYNCREATE(CFileView, CCommonView)

namespace
{
constexpr UINT ID_FILE_RENAME = 105;
constexpr UINT ID_MENU_RENAME = 32948;
constexpr UINT ID_NEW_FOLDER = 108;
constexpr UINT ID_MENU_NEW_FOLDER = 32947;
constexpr UINT ID_NEW_SUBFOLDER = 32974;
constexpr UINT ID_NEW_FILEVIEW_ZIP = 32977;
constexpr UINT ID_REFRESH_IMAGE = 32975;
constexpr UINT ID_KEENPACK_UPDATE = 32996;
constexpr UINT ID_KEENPACK_REFRESH = 32997;
constexpr UINT ID_KEENPACK_REBUILD = 32998;
constexpr UINT ID_KEENPACK_PROPERTIES = 32999;
constexpr UINT ID_KEENPACK_PROPERTIES_MENU = 33007;
}

BEGIN_MESSAGE_MAP(CFileView, CCommonView)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_LISTFOLDER, OnListFolder)
    ON_COMMAND(ID_VIEW_OPEN, OnOpenCommand)
    ON_COMMAND(ID_FILE_RENAME, OnRename)
    ON_COMMAND(ID_MENU_RENAME, OnRename)
    ON_COMMAND(ID_NEW_FOLDER, OnNewFolder)
    ON_COMMAND(ID_MENU_NEW_FOLDER, OnNewFolder)
    ON_COMMAND(ID_NEW_SUBFOLDER, OnNewSubFolder)
    ON_COMMAND(ID_NEW_FILEVIEW_ZIP, OnNewZip)
    ON_COMMAND(ID_KEENPACK_UPDATE, OnKeenpackUpdate)
    ON_COMMAND(ID_KEENPACK_REFRESH, OnKeenpackRefresh)
    ON_COMMAND(ID_KEENPACK_REBUILD, OnKeenpackRebuild)
    ON_COMMAND(ID_KEENPACK_PROPERTIES, OnKeenpackProperties)
    ON_COMMAND(ID_KEENPACK_PROPERTIES_MENU, OnKeenpackProperties)
    ON_UPDATE_COMMAND_UI(ID_REFRESH_IMAGE, OnUpdateRefreshImage)
    ON_UPDATE_COMMAND_UI(ID_MENU_RENAME, OnUpdateRename)
    ON_UPDATE_COMMAND_UI(ID_MENU_NEW_FOLDER, OnUpdateNewFolder)
END_MESSAGE_MAP()

CFileView::CFileView() : m_sortKeys(kFileListSortKeys) {}

CFileView::~CFileView()
{
    FreeList();
}

// The record list.

int CFileView::AddListRecord(int key, int behind, int kind)
{
    const int record = m_records.Add(key, behind, kind);
    if (record == -1)
        MessageBeep(MB_ICONASTERISK);
    return record;
}

int CFileView::RemoveListRecord(int record)
{
    DisplayRecord& r = m_records[record];
    if (IsRecordSelected(r)) {
        r.flags &= ~DR_SELECTED;
        CountChange(r, -1);
        // A drag armed on the selection has nothing left to drag.
        if (m_selection.selected == 0 && (ViewDragState == viewDragLeftArmed || ViewDragState == viewDragRightArmed))
            ViewDragState = viewDragIdle;
    }
    const int next = r.next;
    if (m_nFocusKey == record || m_nAnchorKey == record) {
        const int moved = r.prev != -1 ? r.prev : next;
        if (m_nFocusKey == record) {
            m_nFocusKey = moved;
            if (DisplayNode* node = FindNode(moved))
                InvalidateRow(node, TRUE);
        }
        if (m_nAnchorKey == record)
            m_nAnchorKey = moved;
    }
    if (m_nStepPosition == record)
        m_nStepPosition = -1;
    m_records.Remove(record);
    m_nFirstItemKey = m_records.Head();
    return next;
}

void CFileView::ResetList()
{
    FreeList();
    m_nFirstItemKey = -1;
    m_nFocusKey = m_nAnchorKey = -1;
    m_nStepPosition = -1;
    m_nVertPos = m_nHorzPos = 0;
    m_selection = FileSelectionStats{};
    m_stats = SelectionStats{};
}

// The protocol this view adds.

void CFileView::FreeList()
{
    FreeNodes();
    m_records.Reset();
}

int CFileView::GetLeadColumnWidth()
{
    return kFileRowGlyphs.name;
}

const FolderNode* CFileView::RecordFolder(int record) const
{
    if (record < 0 || m_pFolders == nullptr || m_records[record].kind != IK_FOLDER)
        return nullptr;
    return &m_pFolders[m_records[record].key];
}

const FileRecord* CFileView::RecordFile(int record) const
{
    if (record < 0 || m_pFiles == nullptr || m_records[record].kind == IK_FOLDER)
        return nullptr;
    return &m_pFiles[m_records[record].key];
}

std::uint64_t CFileView::GetItemSize(int record)
{
    const FileRecord* file = RecordFile(record);
    return file != nullptr ? file->size : 0;
}

void CFileView::SaveViewState() {}
void CFileView::RestoreViewState() {}

int CFileView::GetIconWidth()
{
    return kFileRowIconWidth;
}

COLORREF CFileView::GetItemTextColor(int)
{
    return RGB(0, 0, 0);
}

void CFileView::GetItemShortPath(CString& path, int record)
{
    path.Empty();
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr || record < 0)
        return;
    const DisplayRecord& r = m_records[record];
    if (r.kind == IK_FOLDER)
        doc->GetShortPath(r.key, path, nullptr);
    else
        doc->GetShortFilePath(m_pFiles[r.key].folder, path, r.key);
}

void CFileView::GetItemPath(CString& path, int record)
{
    path.Empty();
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr || record < 0)
        return;
    const DisplayRecord& r = m_records[record];
    if (r.kind == IK_FOLDER)
        doc->GetNodePath(r.key, path, nullptr, -1, FALSE, FALSE);
    else
        doc->GetNodePath(m_pFiles[r.key].folder, path, doc->FileName(r.key), -1, FALSE, FALSE);
}

BOOL CFileView::IsListEmpty()
{
    return m_nodes.head == nullptr;
}

const char* CFileView::GetItemNamePtr(int record)
{
    if (record < 0 || m_pNames == nullptr)
        return "";
    const DisplayRecord& r = m_records[record];
    const int offset = r.kind == IK_FOLDER ? m_pFolders[r.key].nameOffset : m_pFiles[r.key].nameOffset;
    return m_pNames + offset;
}

const char* CFileView::GetItemExtensionPtr(int record)
{
    const char* name = GetItemNamePtr(record);
    const FileRecord* file = RecordFile(record);
    return file != nullptr ? name + file->extOffset : name;
}

std::uint8_t CFileView::GetItemAttributes(int record)
{
    const FileRecord* file = RecordFile(record);
    return file != nullptr ? file->attributes : 0;
}

void CFileView::DrawDetailColumns(int) {}
void CFileView::FixColumnWidths() {}
void CFileView::PublishColumnWidths() {}

void CFileView::ShowFolderCaption()
{
    CWnd* target = RequestWindow();
    CComputerDoc* doc = GetCatalogue();
    if (target == nullptr || doc == nullptr || m_nCurrentFolder == -1)
        return;
    CString path;
    doc->GetShortPath(m_nCurrentFolder, path, nullptr);
    target->SendMessage(WM_USER + 24, 0, reinterpret_cast<LPARAM>(static_cast<const char*>(path)));
}

void CFileView::Resort()
{
    if (CComputerDoc* doc = GetCatalogue())
        SortFileList(m_records, *doc, m_sortKeys);
    m_nFirstItemKey = m_records.Head();
    LayoutList();
    Invalidate(TRUE);
    UpdateScrollRanges();
}

void CFileView::SortBy(int key)
{
    ::SortBy(m_sortKeys, key);
    Resort();
}

void CFileView::GetSortOrder(int32_t order[3]) const
{
    ::GetSortOrder(m_sortKeys, order);
}

void CFileView::SetSortOrder(const int32_t order[3])
{
    ::SetSortOrder(m_sortKeys, order);
}

void CFileView::FillList(int folder)
{
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr)
        return;
    // A block that cannot take the folder keeps the rows it had.
    if (!FillFileRows(m_records, *doc, folder))
        MessageBeep(MB_ICONASTERISK);
    m_nFirstItemKey = m_records.Head();
}

void CFileView::RemoveItem(int key, int kind)
{
    const bool folderRow = kind == IK_FOLDER;
    if (folderRow && key == m_nCurrentFolder) {
        ResetList();
        m_nCurrentFolder = -1;
        LayoutList();
        Invalidate(TRUE);
        UpdateScrollRanges();
        return;
    }
    const int record = m_records.Find(key, folderRow);
    if (record == -1)
        return;
    RemoveListRecord(record);
    LayoutList();
    Invalidate(TRUE);
    UpdateScrollRanges();
}

void CFileView::AddItem(int folder, int key, int kind)
{
    if (folder == -1 || folder != m_nCurrentFolder)
        return;
    if (AddListRecord(key, m_records.Tail(), kind) == -1)
        return;
    m_nFirstItemKey = m_records.Head();
    LayoutList();
    Invalidate(TRUE);
    UpdateScrollRanges();
}

void CFileView::ShowFolder(int folder)
{
    if (folder == m_nCurrentFolder)
        return;
    m_nCurrentFolder = folder;
    CComputerDoc* doc = GetCatalogue();
    if (doc != nullptr && folder != -1)
        doc->RescanFolder(folder);
    BindCatalogue();
    FillList(folder);
    if (doc != nullptr)
        SortFileList(m_records, *doc, m_sortKeys);
    m_nFirstItemKey = m_records.Head();
    LayoutList();
    ShowFolderCaption();
    m_nAnchorKey = m_nFocusKey = m_records.Head();
    m_nVertPos = m_nHorzPos = 0;
    ClearMarks(m_records.Head(), 1);
    m_selection = FileSelectionStats{};
    m_stats = SelectionStats{};
    OnUpdate(nullptr, 0, nullptr);
    Invalidate(TRUE);
}

// Selection.

void CFileView::CountChange(const DisplayRecord& record, int delta)
{
    const bool folder = record.kind == IK_FOLDER;
    const bool favorites = folder && m_pFolders != nullptr && (m_pFolders[record.key].flags & FN_FAVORITES) != 0;
    const std::uint64_t size = folder || m_pFiles == nullptr ? 0 : m_pFiles[record.key].size;
    CountSelectionChange(m_selection, record.kind, favorites, size, delta);
    m_stats.selected = m_selection.selected;
    m_stats.listFolders = m_selection.favorites;
    m_stats.folders = m_selection.folders;
    m_stats.programs = m_selection.programs;
    m_stats.zipFiles = m_selection.zips;
    m_stats.bytes = m_selection.bytes;
}

void CFileView::PublishSelectionText()
{
    FormatSelectionStats(static_cast<unsigned>(SelectedFileCount(m_selection)), m_selection.bytes,
                         static_cast<unsigned>(m_selection.folders));
}

void CFileView::MarkRange(int fromKey, int toKey, int mark)
{
    if (fromKey < 0 || toKey < 0)
        return;
    // The base may name the range from its end.
    if (m_records[fromKey].row > m_records[toKey].row)
        std::swap(fromKey, toKey);
    MarkRecordRange(m_records, fromKey, toKey, mark == 1,
                    [this](const DisplayRecord& record, int delta) { CountChange(record, delta); });
    PublishSelectionText();
    CCommonView::MarkRange(fromKey, toKey, mark);
}

void CFileView::ClearMarks(int firstKey, int)
{
    if (firstKey < 0)
        firstKey = m_records.Head();
    if (firstKey < 0)
        return;
    ClearRecordMarks(m_records, firstKey);
    m_selection = FileSelectionStats{};
    m_stats = SelectionStats{};
}

int CFileView::IndexOfKey(int key)
{
    return key >= 0 ? m_records[key].row : -1;
}

int CFileView::KeyAtIndex(int index, int nearKey)
{
    return RecordAtRow(m_records, index, nearKey);
}

BOOL CFileView::IsKeySelected(int key)
{
    return key >= 0 && IsRecordSelected(m_records[key]);
}

int CFileView::SelectFocusItem()
{
    if (m_nFocusKey != -1 && FindNode(m_nFocusKey) != nullptr) {
        MarkRange(m_nFocusKey, m_nFocusKey, IsKeySelected(m_nFocusKey) ? -1 : 1);
        m_nAnchorKey = m_nFocusKey;
    }
    return m_selection.selected;
}

int CFileView::GetSelectedCount()
{
    return ReportedSelectedCount(m_selection);
}

int CFileView::StepItem(int how, int startKey, int)
{
    if (startKey != -1)
        m_nStepPosition = startKey;
    m_nStepPosition = StepRecord(m_records, how, m_nStepPosition);
    return m_nStepPosition;
}

void CFileView::GetItemName(char* buffer, int key)
{
    if (buffer == nullptr)
        return;
    lstrcpynA(buffer, key >= 0 ? GetItemNamePtr(key) : "", MAX_PATH);
}

// Hit tests.

namespace
{
RowArea AreaOf(const DisplayNodeList& nodes, int iconWidth, int x, int y, DisplayNode*& hit)
{
    for (DisplayNode* node = nodes.head; node != nullptr; node = node->next) {
        RowArea area = HitRowArea(node->rect, iconWidth, x, y);
        if (area != RA_NONE) {
            hit = node;
            return area;
        }
    }
    hit = nullptr;
    return RA_NONE;
}

bool CtrlDown()
{
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}
}

DisplayNode* CFileView::HitDragLabel(int x, int y)
{
    DisplayNode* node = nullptr;
    RowArea area = AreaOf(m_nodes, GetIconWidth(), x, y, node);
    return node != nullptr && IsDragLabel(area, IsKeySelected(node->key)) ? node : nullptr;
}

DisplayNode* CFileView::HitLabel(int x, int y)
{
    DisplayNode* node = nullptr;
    return AreaOf(m_nodes, GetIconWidth(), x, y, node) == RA_LABEL ? node : nullptr;
}

DisplayNode* CFileView::HitSelectArea(int x, int y)
{
    DisplayNode* node = nullptr;
    RowArea area = AreaOf(m_nodes, GetIconWidth(), x, y, node);
    return IsSelectArea(area, CtrlDown()) ? node : nullptr;
}

DisplayNode* CFileView::HitToggleArea(int x, int y)
{
    DisplayNode* node = nullptr;
    RowArea area = AreaOf(m_nodes, GetIconWidth(), x, y, node);
    return IsToggleArea(area, CtrlDown()) ? node : nullptr;
}

void CFileView::GetHighlightRect(RECT* out, const RECT& nodeRect)
{
    *out = RowHighlightRect(nodeRect, GetIconWidth());
}

BOOL CFileView::OnLeftRelease(UINT, int, int)
{
    return FALSE;
}

BOOL CFileView::OnLeftPressItem(DisplayNode* node, int x, int y, UINT& flags)
{
    flags = PressFlagsForArea(HitRowArea(node->rect, GetIconWidth(), x, y), flags);
    return FALSE;
}

int CFileView::GetPressMode()
{
    return viewDragSweep;
}

void CFileView::OnTabKey() {}

// Drag and drop.

namespace
{
int FolderDrive(const FolderNode* folders, int folder)
{
    if (folders == nullptr || folder < 0)
        return -1;
    // The drive of a folder is its drive root's.
    for (int node = folder; node != -1; node = folders[node].parent)
        if ((folders[node].flags & FN_DRIVE) != 0)
            return folders[node].drive;
    return -1;
}
}

void CFileView::SetAsDragSource()
{
    ViewServices().SetSourceView(this);
    g_Dragger.m_pSourceView = this;
    const int drive = FolderDrive(m_pFolders, m_nCurrentFolder);
    g_Dragger.m_nSourceDrive = drive == -1 ? 0xFFFF : static_cast<WORD>(drive);
    g_Dragger.m_nSourceFolder = m_nCurrentFolder;
    const DragSourceType type = FileDragSourceType(m_selection);
    g_Dragger.DragSourceType = static_cast<BYTE>(type);
    ViewServices().SetDragSourceType(type);
    if (type == DST_ZIP) {
        int cursor = -1;
        NextSelectedArchive(cursor);
        lstrcpynA(g_Dragger.m_szSourcePath, g_ZipObject.m_targetPath, MAX_PATH);
    }
}

int CFileView::SetAsDropTarget(DisplayNode*, int, int)
{
    g_Dragger.DropTargetType = DTT_FOLDER;
    ViewServices().SetDropTargetType(DTT_FOLDER);
    g_Dragger.m_nTargetFolder = m_nCurrentFolder;
    const int drive = FolderDrive(m_pFolders, m_nCurrentFolder);
    g_Dragger.m_nTargetDrive = drive == -1 ? 0xFFFF : static_cast<WORD>(drive);
    g_Dragger.m_nTargetFile = -1;
    g_Dragger.m_szTargetFile[0] = '\0';
    CString path;
    if (CComputerDoc* doc = GetCatalogue(); doc != nullptr && m_nCurrentFolder != -1)
        doc->GetNodePath(m_nCurrentFolder, path, nullptr, -1, FALSE, FALSE);
    lstrcpynA(g_Dragger.m_szTargetPath, path, MAX_PATH);
    return m_nCurrentFolder;
}

void CFileView::EvaluateDropAt(DisplayNode* node, int, int)
{
    FileDropQuery query;
    if (node != nullptr && node->key >= 0) {
        const DisplayRecord& r = m_records[node->key];
        query.itemKind = r.kind;
        query.itemKey = r.key;
        if (r.kind == IK_FOLDER)
            query.itemDrive = FolderDrive(m_pFolders, r.key);
    }
    query.currentFolder = m_nCurrentFolder;
    query.currentDrive = FolderDrive(m_pFolders, m_nCurrentFolder);
    query.sourceType = g_Dragger.DragSourceType;
    query.sourceFolder = g_Dragger.m_nSourceFolder;
    query.sourceDrive = g_Dragger.m_nSourceDrive == 0xFFFF ? -1 : g_Dragger.m_nSourceDrive;
    query.oleDrag = g_Dragger.m_bDragRunning != 0;
    query.keyState = static_cast<DWORD>(g_Dragger.m_nKeyState);
    const DropDecision d = ::EvaluateDropAt(query);
    g_Dragger.DropTargetType = static_cast<BYTE>(d.targetType);
    g_Dragger.m_nTargetFolder = d.targetFolder;
    g_Dragger.m_nTargetFile = d.targetFile;
    g_Dragger.m_nTargetDrive = d.targetDrive == -1 ? 0xFFFF : static_cast<WORD>(d.targetDrive);
    g_Dragger.DropActionCode = static_cast<BYTE>(d.action);
    g_Dragger.m_nDropEffect = static_cast<int>(d.effect);
    g_Dragger.m_szTargetPath[0] = g_Dragger.m_szTargetFile[0] = '\0';
    if (CComputerDoc* doc = GetCatalogue(); doc != nullptr && d.targetFolder != -1) {
        CString path;
        doc->GetNodePath(d.targetFolder, path, nullptr, -1, FALSE, FALSE);
        lstrcpynA(g_Dragger.m_szTargetPath, path, MAX_PATH);
        // The zip job writes to this path: the full one, never the bare name.
        if (d.targetFile != -1) {
            CString file;
            doc->GetNodePath(d.targetFolder, file, doc->FileName(d.targetFile), -1, FALSE, FALSE);
            lstrcpynA(g_Dragger.m_szTargetFile, file, MAX_PATH);
        }
    }
    ViewServices().SetDropTargetType(d.targetType);
    ViewServices().SetDropEffect(d.effect);
}

void CFileView::ResetDropEffect()
{
    g_Dragger.m_nDropEffect = DROPEFFECT_MOVE;
    ViewServices().SetDropEffect(DROPEFFECT_MOVE);
}

BOOL CFileView::CanSendToRecycleBin()
{
    return FileSelectionCanBeRecycled(FileDragSourceType(m_selection)) ? TRUE : FALSE;
}

HGLOBAL CFileView::RenderTransferData(int kind)
{
    CComputerDoc* doc = GetCatalogue();
    if (doc == nullptr)
        return nullptr;
    HGLOBAL block = nullptr;
    if (kind == 1) {
        block = g_Dragger.NewDropFiles();
        for (int i = m_records.Head(); i != -1 && block != nullptr; i = m_records[i].next)
            if (IsRecordSelected(m_records[i])) {
                CString path;
                GetItemPath(path, i);
                block = g_Dragger.AddDropFile(path);
            }
    } else if (kind == 0) {
        CString folder;
        if (m_nCurrentFolder != -1)
            doc->GetNodePath(m_nCurrentFolder, folder, nullptr, -1, FALSE, FALSE);
        block = g_Dragger.NewIdList(static_cast<UINT>(m_selection.selected), folder);
        for (int i = m_records.Head(); i != -1 && block != nullptr; i = m_records[i].next)
            if (IsRecordSelected(m_records[i]))
                block = g_Dragger.AddIdListItem(folder, GetItemNamePtr(i));
    }
    return block;
}

// Job preparation for the archive actions.

int CFileView::NextSelectedArchive(int& cursor)
{
    cursor = NextSelectedOfKind(m_records, cursor, IK_ZIP);
    if (cursor == -1)
        return 0;
    g_ZipObject.m_rememberedFolders[0].Empty();
    g_ZipObject.m_rememberedFolders[1].Empty();
    g_ZipObject.m_extractFolder = g_ZipObject.m_defaultUnzipFolder;
    g_ZipObject.m_archiveFileName = GetItemNamePtr(cursor);
    GetItemPath(g_ZipObject.m_targetPath, cursor);
    return 1;
}

void CFileView::SetActionArchive()
{
    CComputerDoc* doc = GetCatalogue();
    const int file = g_Dragger.m_nTargetFile;
    if (doc == nullptr || file == -1)
        return;
    g_ZipObject.m_archiveFileName = doc->FileName(file);
    doc->GetNodePath(m_pFiles[file].folder, g_ZipObject.m_targetPath, doc->FileName(file), -1, FALSE, FALSE);
    doc->GetShortFilePath(m_pFiles[file].folder, g_ZipObject.m_extractFolder, file);
}

void CFileView::SelectMembersForAction()
{
    // A file list has no archive of its own to mark members in.
    g_ZipObject.m_nameSummary.Empty();
    g_ZipObject.m_summaryLength = 0;
}

// The framework's.

void CFileView::BindCatalogue()
{
    CComputerDoc* doc = GetCatalogue();
    m_pFiles = doc != nullptr ? doc->m_pFiles : nullptr;
    m_pFolders = doc != nullptr ? doc->m_pFolders : nullptr;
    m_pNames = doc != nullptr ? doc->m_pNames : nullptr;
}

void CFileView::OnInitialUpdate()
{
    BindCatalogue();
    MeasureColumns();
    int folder = FileViewServices().InitialNode();
    if (g_bRestoringEnvironment != 0) {
        int32_t order[3] = {g_FrameState.sortKeys[0], g_FrameState.sortKeys[1], g_FrameState.sortKeys[2]};
        SetSortOrder(order);
        folder = g_FrameState.folderNode;
    }
    if (folder != -1)
        if (CWnd* target = RequestWindow())
            target->PostMessage(WM_OPENITEM, 0, folder);
    CCommonView::OnInitialUpdate();
}

void CFileView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    switch (FileListHintReaction(static_cast<int>(hint))) {
    case LHR_REREAD_ARRAYS:
        BindCatalogue();
        return;
    case LHR_MEASURE:
        MeasureColumns();
        [[fallthrough]];
    case LHR_RESET:
        // The catalogue is about to be emptied: no record may keep an index
        // into blocks that are going.
        if (hint == HINT_EMPTYING) {
            ResetList();
            m_nCurrentFolder = -1;
        }
        m_nVertPos = m_nHorzPos = 0;
        m_selection = FileSelectionStats{};
        m_stats = SelectionStats{};
        LayoutList();
        Invalidate(TRUE);
        break;
    case LHR_ADD_ITEM:
        if (auto* add = static_cast<CItemAddHint*>(hintObject))
            AddItem(add->m_nParent, add->m_nItem, add->m_nKind);
        return;
    case LHR_REMOVE_ITEM:
        if (auto* removed = static_cast<CItemRemoveHint*>(hintObject))
            RemoveItem(removed->m_nItem, removed->m_nKind);
        return;
    case LHR_REPAINT_ITEM:
        if (auto* changed = static_cast<CFolderChangeHint*>(hintObject)) {
            const int record = m_records.Find(changed->m_nFolder, changed->m_nKind == IK_FOLDER);
            if (DisplayNode* node = record != -1 ? FindNode(record) : nullptr) {
                InvalidateRow(node, TRUE);
                UpdateWindow();
            }
        }
        return;
    case LHR_MOVE_ITEM:
        if (auto* moved = static_cast<CItemAddHint*>(hintObject)) {
            RemoveItem(moved->m_nItem, moved->m_nKind);
            AddItem(moved->m_nParent, moved->m_nItem, moved->m_nKind);
        }
        return;
    case LHR_NOTHING:
        return;
    case LHR_RELIST_FOLDER:
        if (CComputerDoc* doc = GetCatalogue(); doc != nullptr && m_nCurrentFolder != -1)
            doc->RescanFolder(m_nCurrentFolder);
        Resort();
        return;
    default:
        break;
    }
    UpdateScrollRanges();
}

CWnd* CFileView::RequestWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    // The owner a frame made (SetOwner) first: a child window has no other.
    if (m_hWndOwner != nullptr)
        return CWnd::FromHandle(m_hWndOwner);
    if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
        return CWnd::FromHandle(owner);
    if (HWND parent = ::GetParent(m_hWnd))
        return CWnd::FromHandle(parent);
    return nullptr;
}

LRESULT CFileView::OnListFolder(WPARAM, LPARAM folder)
{
    ShowFolder(static_cast<int>(folder));
    return 0;
}

// Command states.

void CFileView::OnUpdateRefreshImage(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanRefreshFolderImage(m_nCurrentFolder,
                                        m_nCurrentFolder != -1 ? m_pFolders[m_nCurrentFolder].flags : 0));
}

void CFileView::OnUpdateRename(CCmdUI* cmdUI)
{
    const int parent = m_nCurrentFolder != -1 ? m_pFolders[m_nCurrentFolder].parent : -1;
    cmdUI->Enable(CanRenameInFolder(m_nCurrentFolder, parent, IsListEmpty() != FALSE));
}

void CFileView::OnUpdateNewFolder(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanCreateFolder(m_nCurrentFolder, m_nCurrentFolder != -1 ? m_pFolders[m_nCurrentFolder].flags : 0));
}
