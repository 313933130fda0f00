/*
 * Keeps the rows of one archive's members in step with the document and turns hints, filters and
 * selection changes into rows, column widths, scroll ranges and display nodes. A refill runs
 * FillList, SortRows and LayoutList in that order; LayoutList rebuilds the tables through which
 * keys, records and row numbers are looked up. A row's key is the member's index in the document's
 * table. Selection is a flag on each record, with m_stats as its running total.
 */
#include "views/ZipView.h"

#include "app/base/FrameStateRecord.h"
#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ArchiveMember.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemAddHint.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ItemRemoveHint.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/ZipObject.h"
#include "framework/FrameWnd.h"
#include "views/FileListFormat.h"
#include "views/FileViewRules.h"
#include "views/ListLayout.h"
#include "views/ListRowSorts.h"
#include "views/ListRows.h"
#include "views/ListSortOrder.h"
#include "views/RowHitAreas.h"
#include "views/ViewCommands.h"
#include "views/ViewDragState.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZipView, CCommonView)

CZipView::CZipView() : m_filters(DefaultMemberFilters(g_ZipObject)), m_sortKeys(kMemberListSortKeys) {}

CZipView::~CZipView() = default;

CZipDoc* CZipView::GetDocument() const
{
    return dynamic_cast<CZipDoc*>(m_pDocument);
}

uint8_t CZipView::GetMemberFlags(int member) const
{
    return static_cast<uint8_t>(m_pMembers[member].central.flags & 0xFF);
}

void CZipView::BindTables()
{
    // The pointers are borrowed from the document, so they must be read again whenever its arrays
    // may have moved. Without a document both become null, which PlaceNodes and OpenItem test for.
    CZipDoc* doc = GetDocument();
    m_pMembers = doc != nullptr ? doc->m_pMembers : nullptr;
    m_pMemberNames = doc != nullptr ? doc->m_pNames : nullptr;
}

bool CZipView::HasKeenpackData() const
{
    CZipDoc* doc = GetDocument();
    return doc != nullptr && doc->m_bKeenpackValid;
}

// The framework's.

int CZipView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CCommonView::OnCreate(cs) == -1)
        return -1;
    if (m_toolTip.Create(this)) {
        m_toolTip.AddTool(this, "");
        m_toolTip.Activate(TRUE);
    }
    return 0;
}

void CZipView::OnInitialUpdate()
{
    if (CFrameWnd* frame = GetTopLevelFrame())
        frame->SendMessage(WM_COMMAND, ID_CLEAR_PREVIEW);
    // The order matters: columns are measured, and restored sort keys and filters put in place,
    // before FillList, so that the first list is already built with them.
    BindTables();
    MeasureColumns();
    if (g_bRestoringEnvironment) {
        SetSortOrder(m_sortKeys, g_FrameState.sortKeys.data());
        RestoreViewState(g_FrameState.keenpackFilters.data());
    }
    FillList();
    // FillList has just set both keys to -1. The first row now takes focus and anchor; an empty
    // list keeps -1.
    m_nAnchorKey = m_nFocusKey = m_rows.Head() != -1 ? m_rows[m_rows.Head()].key : -1;
    CCommonView::OnInitialUpdate();
}

void CZipView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    CZipDoc* doc = GetDocument();
    switch (MemberListHintReaction(static_cast<int>(hint))) {
    case LHR_REREAD_ARRAYS:
        // The rows hold member indexes and not pointers, so moved arrays need only this and no
        // refill.
        BindTables();
        return;
    case LHR_REMEASURE:
    case LHR_MEASURE:
        MeasureColumns();
        LayoutList();
        Invalidate(TRUE);
        return;
    case LHR_ADD_ITEM:
        if (auto* add = dynamic_cast<CItemAddHint*>(hintObject))
            AddItem(add->m_nItem);
        return;
    case LHR_REMOVE_ITEM:
        if (auto* remove = dynamic_cast<CItemRemoveHint*>(hintObject))
            RemoveItem(remove->m_nItem);
        return;
    case LHR_EMPTY_LIST:
        m_rows.Reset();
        m_memberRecords.clear();
        [[fallthrough]];
    case LHR_RESET:
        m_nAnchorKey = m_nFocusKey = -1;
        m_nVertPos = m_nHorzPos = 0;
        m_stats = SelectionStats{};
        LayoutList();
        Invalidate(TRUE);
        return;
    case LHR_REFILL:
        BindTables();
        if (doc != nullptr)
            FillList();
        return;
    case LHR_NOTHING:
        return;
    default:
        UpdateScrollRanges();
        Invalidate(TRUE);
        return;
    }
}

// Filling, sorting and layout.

void CZipView::FillList()
{
    CZipDoc* doc = GetDocument();
    m_nAnchorKey = m_nFocusKey = -1;
    m_nFirstItemKey = -1;
    m_stats = SelectionStats{};
    if (doc != nullptr) {
        BindTables();
        FillMemberRows(m_rows, *doc, m_filters);
        // Clearing the flag on each row makes the records agree with the m_stats zeroed above,
        // whatever flags the fill left on them.
        for (int i = m_rows.Head(); i != -1; i = m_rows[i].next)
            m_rows[i].flags &= ~DR_SELECTED;
        SortRows();
    }
    LayoutList();
    Invalidate(TRUE);
}

void CZipView::SortRows()
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    // Rows the keys cannot tell apart keep the archive's order, so that a
    // refill, whose records may come from the free list in another order,
    // shows the same list.
    m_rows.Sort([&](int a, int b) {
        // The keys are compared both ways round: first whether a goes before b, then whether b
        // goes before a. Only when neither holds do the member indexes decide, so members 3 and 7
        // with equal keys come out as 3, 7 whichever way the sort asks.
        const int x = m_rows[a].key;
        const int y = m_rows[b].key;
        if (LessByKeys(m_sortKeys, [&](int field) { return CompareMemberRowField(*doc, x, y, field); }))
            return true;
        if (LessByKeys(m_sortKeys, [&](int field) { return CompareMemberRowField(*doc, y, x, field); }))
            return false;
        return x < y;
    });
}

void CZipView::Resort()
{
    SortRows();
    LayoutList();
    Invalidate(TRUE);
}

void CZipView::MeasureColumns()
{
    // The frame's header bar starts again from 0 with the new measures.
    if (CWnd* parent = GetParent(); parent != nullptr && m_hWnd != nullptr)
        parent->SendMessage(WM_HEADERRESET);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, g_hViewFont != nullptr ? g_hViewFont : GetStockObject(DEFAULT_GUI_FONT));
    auto width = [&](const char* text, int fallbackUnits) {
        SIZE extent = {};
        // Without a DC or a usable measurement the width is a multiple of the horizontal unit: 8
        // fallback units of 7 pixels would give 56.
        if (dc == nullptr || !GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent) || extent.cx <= 0)
            return fallbackUnits * m_nHorzUnit;
        return static_cast<int>(extent.cx);
    };
    m_columns.date = width(kDateColumnPattern, kFallbackDateUnits);
    m_columns.time = width(kTimeColumnPattern, kFallbackTimeUnits);
    m_columns.ratio = width("000%", kFallbackRatioUnits);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

// Rebuilds what depends on the set and order of the rows: both lookup tables, the row count, the
// column widths, the scroll ranges and the nodes. Any change to m_rows must be followed by it, or
// the tables go on naming old records.
void CZipView::LayoutList()
{
    CZipDoc* doc = GetDocument();
    m_rowRecords.clear();
    m_memberRecords.clear();
    if (doc != nullptr) {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ old = SelectObject(dc, g_hViewFont != nullptr ? g_hViewFont : GetStockObject(DEFAULT_GUI_FONT));
        // A row's text is measured by the font's character widths: one
        // table for the whole pass instead of a GDI call per name.
        int widths[256] = {};
        // If the widths cannot be read, each text is measured by its own GDI call further down.
        const bool table = GetCharWidth32A(dc, 0, 255, widths) != FALSE;
        MemberRowLayout layout = LayoutMemberRows(m_rows, *doc, [&](const char* text) {
            if (table) {
                int width = 0;
                // The unsigned type is needed: as a signed char a byte above 127 would give a
                // negative index into widths.
                for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
                    width += widths[*c];
                return width;
            }
            SIZE extent = {};
            GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
            return static_cast<int>(extent.cx);
        });
        auto measure = [&](const std::string& text) {
            SIZE extent = {};
            GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            return static_cast<int>(extent.cx);
        };
        m_columns.lead = kMemberRowGlyphs.name;
        m_columns.name = layout.widestName;
        // The widest folder part stays: the path column never narrows.
        m_columns.path = std::max(m_columns.path, layout.widestPath);
        m_columns.size = measure(SizeColumnPattern(layout.largestSize));
        m_columns.packed = measure(SizeColumnPattern(layout.largestPacked));
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        m_rowRecords.reserve(layout.rows);
        // Sized by the document's member range and not by the rows, so that a filtered-out member
        // is found as -1. With m_nMemberNext 5 and members 4 and 1 in records 0 and 2, the table
        // reads -1, 2, -1, -1, 0.
        m_memberRecords.assign(std::max(doc->m_nMemberNext, 0), -1);
        for (int i = m_rows.Head(); i != -1; i = m_rows[i].next) {
            m_rowRecords.push_back(i);
            if (m_rows[i].key >= 0 && m_rows[i].key < static_cast<int>(m_memberRecords.size()))
                m_memberRecords[m_rows[i].key] = i;
        }
    }
    m_nItemCount = static_cast<int>(m_rowRecords.size());
    m_nFirstItemKey = m_rows.Head() != -1 ? m_rows[m_rows.Head()].key : -1;
    // The widths are fixed before they are published, and the scroll ranges need m_nRowWidth.
    // PlaceNodes comes last because it reads the new row tables and the scroll position.
    m_nRowWidth = FixColumnWidths();
    PublishColumnWidths();
    UpdateScrollRanges();
    PlaceNodes();
}

int CZipView::FixColumnWidths()
{
    return FixMemberColumns(m_columns, m_nHorzUnit);
}

void CZipView::PublishColumnWidths()
{
    CWnd* parent = GetParent();
    if (parent == nullptr || m_hWnd == nullptr)
        return;
    std::array<int, 9> widths = PublishedMemberWidths(m_columns, m_nHorzUnit);
    // SendMessage returns only once the parent has handled the message, so a pointer to this local
    // array is valid; a posted message would outlive it.
    parent->SendMessage(WM_COLUMNWIDTHS, widths.size(), reinterpret_cast<LPARAM>(widths.data()));
}

void CZipView::UpdateScrollRanges()
{
    ApplyScrollRanges(m_nItemCount, m_nRowWidth);
}

RECT CZipView::RowRect(int record, int top) const
{
    const char* name = m_pMemberNames + m_pMembers[m_rows[record].key].filePart;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, g_hViewFont != nullptr ? g_hViewFont : GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent = {};
    // The call below widens this by the space between the icons and the name: if the name offset
    // were 68, a 50-pixel name would give 50 + 68 - 64 = 54.
    GetTextExtentPoint32A(dc, name, lstrlenA(name), &extent);
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // The name starts a few pixels right of the label's edge.
    return PlaceRowRect(0, top, m_nHorzPos, m_nHorzUnit, GetIconWidth(),
                        extent.cx + kMemberRowGlyphs.name - GetIconWidth(), m_nLineHeight);
}

void CZipView::PlaceNodes()
{
    FreeNodes();
    if (m_hWnd == nullptr || m_pMembers == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Only rows on screen get a node. The test is on the row's top edge, so a partly visible last
    // row is included: with a line height of 16 and a client height of 40, rows at 0, 16 and 32
    // are placed.
    for (int row = m_nVertPos, top = 0; row < m_nItemCount && top < client.bottom; ++row, top += m_nLineHeight) {
        const int record = m_rowRecords[row];
        const bool selected = IsRecordSelected(m_rows[record]);
        FillNode(AppendNode(), m_rows[record].key, record, row, selected ? kNodeSelected : 0, RowRect(record, top));
    }
}

void CZipView::AddItem(int member)
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr || member < 0)
        return;
    // The document's tables may have moved to take the new member, so the pointers are read again
    // before the layout uses them.
    BindTables();
    if (m_rows.Append(member, IK_FILE) == -1)
        return;
    LayoutList();
    Invalidate(TRUE);
}

void CZipView::RemoveItem(int member)
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr || member < 0 || member >= doc->m_nMemberNext)
        return;
    // The selection state has to be read before RemoveMemberRows, after which the record no longer
    // stands for this member.
    const int record = RecordOfKey(member);
    const bool selected = record != -1 && IsRecordSelected(m_rows[record]);
    int firstRow = -1;
    const int removed = RemoveMemberRows(m_rows, *doc, member, firstRow);
    if (removed == 0)
        return;
    if (selected && m_stats.selected > 0)
        --m_stats.selected;
    if (m_nFocusKey == member)
        m_nFocusKey = -1;
    if (m_nAnchorKey == member)
        m_nAnchorKey = -1;
    if (removed > 1) {
        // Rows of its folder went too: count the selection anew.
        m_stats = SelectionStats{};
        for (int i = m_rows.Head(); i != -1; i = m_rows[i].next)
            if (IsRecordSelected(m_rows[i])) {
                ++m_stats.selected;
                m_stats.bytes += m_pMembers[m_rows[i].key].central.uncompressedSize;
            }
    }
    LayoutList();
    if (m_hWnd == nullptr)
        return;
    CRect area;
    GetClientRect(&area);
    // When a single row at or below the first visible one goes, nothing above it moves and
    // repainting can start at its old place: row 13 with m_nVertPos 10 and a line height of 16
    // gives y 48. Otherwise the whole client area is repainted.
    if (removed == 1 && firstRow >= m_nVertPos)
        area.top = (firstRow - m_nVertPos) * m_nLineHeight;
    InvalidateRect(&area, TRUE);
}

// The view state.

void CZipView::SaveViewState(int32_t state[MF_COUNT]) const
{
    std::copy(m_filters.begin(), m_filters.end(), state);
}

void CZipView::RestoreViewState(const int32_t state[MF_COUNT])
{
    std::copy(state, state + MF_COUNT, m_filters.begin());
}

void CZipView::ApplyFilter(unsigned command)
{
    if (!ApplyFilterCommand(m_filters, command))
        return;
    // The hints go straight to this view's own OnUpdate, so other views of the document do not
    // react. The reset comes before the reload, and a command that ApplyFilterCommand refuses
    // sends neither.
    OnUpdate(nullptr, HINT_ARCHIVE_RESET, nullptr);
    OnUpdate(nullptr, HINT_ARCHIVE_RELOADED, nullptr);
}

// Selection over the records.

int CZipView::RecordOfKey(int key) const
{
    // A key out of range and a member without a row both answer -1, so callers need one test.
    if (key < 0 || key >= static_cast<int>(m_memberRecords.size()))
        return -1;
    return m_memberRecords[key];
}

int CZipView::GetSelectedCount()
{
    return m_stats.selected;
}

int CZipView::IndexOfKey(int key)
{
    const int record = RecordOfKey(key);
    return record != -1 ? m_rows[record].row : -1;
}

int CZipView::KeyAtIndex(int index, int nearKey)
{
    if (index < 0 || index >= static_cast<int>(m_rowRecords.size()))
        return nearKey;
    return m_rows[m_rowRecords[index]].key;
}

BOOL CZipView::IsKeySelected(int key)
{
    const int record = RecordOfKey(key);
    return record != -1 && IsRecordSelected(m_rows[record]);
}

// Sets or clears the selection of all rows between the two keys in display order, whichever comes
// first. Only mark 1 selects; other values clear. If either key has no row, nothing happens and
// the base class is not called.
void CZipView::MarkRange(int fromKey, int toKey, int mark)
{
    int from = IndexOfKey(fromKey);
    int to = IndexOfKey(toKey);
    if (from == -1 || to == -1)
        return;
    if (from > to)
        std::swap(from, to);
    for (int row = from; row <= to; ++row) {
        DisplayRecord& record = m_rows[m_rowRecords[row]];
        const bool was = IsRecordSelected(record);
        const bool now = mark == 1;
        // Rows already in the wanted state are skipped; otherwise marking an overlapping range
        // would count their number and bytes twice.
        if (was == now)
            continue;
        const uint64_t size = m_pMembers[record.key].central.uncompressedSize;
        if (now) {
            record.flags |= DR_SELECTED;
            ++m_stats.selected;
            m_stats.bytes += size;
        } else {
            record.flags &= ~DR_SELECTED;
            --m_stats.selected;
            // The total is unsigned, so the subtraction is capped: with 100 bytes counted and a
            // member of 150, 100 is taken off and 0 remains instead of a wrapped value.
            m_stats.bytes -= std::min<uint64_t>(size, m_stats.bytes);
        }
    }
    // Nodes carry their own copy of the selection for the rows on screen and must follow the
    // records.
    for (DisplayNode* node = m_nodes.head; node != nullptr; node = node->next) {
        const bool selected = IsKeySelected(node->key) != FALSE;
        node->flags = selected ? (node->flags | kNodeSelected) : (node->flags & ~kNodeSelected);
    }
    FormatSelectionStats(m_stats.selected, m_stats.bytes, 0);
    CCommonView::MarkRange(fromKey, toKey, mark);
}

void CZipView::ClearMarks(int, int)
{
    for (int i = m_rows.Head(); i != -1; i = m_rows[i].next)
        m_rows[i].flags &= ~DR_SELECTED;
    for (DisplayNode* node = m_nodes.head; node != nullptr; node = node->next)
        node->flags &= ~kNodeSelected;
}

int CZipView::SelectFocusItem()
{
    if (RecordOfKey(m_nFocusKey) != -1)
        MarkRange(m_nFocusKey, m_nFocusKey, IsKeySelected(m_nFocusKey) ? -1 : 1);
    return GetSelectedCount();
}

void CZipView::SetFocusKey(int key)
{
    // A key without a row, -1 included, leaves the old focus in place.
    if (RecordOfKey(key) != -1)
        m_nFocusKey = key;
}

int CZipView::StepItem(int how, int startKey, int)
{
    // StepRecord works on records, so the key is translated on the way in and the answer on the
    // way out. The repeat count is not used.
    const int record = StepRecord(m_rows, how, RecordOfKey(startKey));
    return record != -1 ? m_rows[record].key : -1;
}

// Hit tests.

int CZipView::GetPressMode()
{
    return viewDragSweep;
}

DisplayNode* CZipView::HitTestNode(CPoint point)
{
    return NodeAtPointStrict(point);
}

namespace
{
RowArea AreaOf(const DisplayNode* node, int x, int y)
{
    // Answering RA_NONE for a null node lets HitLabel and OnLeftPressItem pass on a missed hit
    // without a test of their own.
    return node != nullptr ? HitRowArea(node->rect, CZipView::GetIconWidth(), x, y) : RA_NONE;
}
}

DisplayNode* CZipView::HitDragLabel(int x, int y)
{
    DisplayNode* node = NodeAtPoint(CPoint(x, y));
    return node != nullptr && IsDragLabel(AreaOf(node, x, y), IsKeySelected(node->key) != FALSE) ? node : nullptr;
}

DisplayNode* CZipView::HitLabel(int x, int y)
{
    DisplayNode* node = NodeAtPoint(CPoint(x, y));
    return AreaOf(node, x, y) == RA_LABEL ? node : nullptr;
}

DisplayNode* CZipView::HitSelectArea(int x, int y)
{
    DisplayNode* node = NodeAtPoint(CPoint(x, y));
    // GetKeyState is negative while the key is down. Ctrl takes part in the decision both here and
    // in HitToggleArea.
    return node != nullptr && IsSelectArea(AreaOf(node, x, y), GetKeyState(VK_CONTROL) < 0) ? node : nullptr;
}

DisplayNode* CZipView::HitToggleArea(int x, int y)
{
    DisplayNode* node = NodeAtPoint(CPoint(x, y));
    return node != nullptr && IsToggleArea(AreaOf(node, x, y), GetKeyState(VK_CONTROL) < 0) ? node : nullptr;
}

BOOL CZipView::OnLeftPressItem(DisplayNode* node, int x, int y, UINT& flags)
{
    flags = PressFlagsForArea(AreaOf(node, x, y), flags);
    return FALSE;
}

void CZipView::GetHighlightRect(RECT* out, const RECT& nodeRect)
{
    *out = RowHighlightRect(nodeRect, GetIconWidth());
}

std::string CZipView::ToolTipAt(CPoint point) const
{
    CZipDoc* doc = GetDocument();
    if (doc == nullptr || !HasKeenpackData())
        return {};
    DisplayNode* node = ::NodeAtPointStrict(m_nodes, point);
    if (node == nullptr || node->key < 0)
        return {};
    const ArchiveMember& m = m_pMembers[node->key];
    if (m.status == KS_NON_KEENPACK || m.sourceFolder == -1)
        return {};
    char folder[MAX_PATH] = {};
    if (doc->m_sourceTree.BuildNodePath(m.sourceFolder, folder, nullptr, -1, FALSE, FALSE) <= 0)
        return {};
    return MemberSourceTip(folder, m_pMemberNames + m.filePart);
}

void CZipView::OnMouseMoveTip(UINT flags, CPoint point)
{
    CCommonView::OnMouseMove(flags, point);
    if (m_toolTip.m_hWnd == nullptr)
        return;
    std::string tip = ToolTipAt(point);
    // Moves that leave the text unchanged do not touch the tip.
    if (tip != m_tipText) {
        m_tipText = tip;
        m_toolTip.UpdateTipText(m_tipText.c_str(), this);
    }
    // The tip control learns of the mouse through relayed messages, so one is rebuilt from the
    // handler's arguments. It is relayed after the text update, so that the control already has
    // the new text.
    MSG msg = {m_hWnd, WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y)};
    m_toolTip.RelayEvent(&msg);
}
