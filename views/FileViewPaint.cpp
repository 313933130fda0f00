// CFileView: measuring, laying out, the scroll ranges, placing the rows on
// screen (the base's display nodes) and painting them.
#include "views/FileView.h"

#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/DriveList.h"
#include "engine/catalogue/ItemKind.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/PaintDC.h"
#include "views/FileListFormat.h"
#include "views/FileViewRules.h"
#include "views/ListLayout.h"
#include "views/ListRows.h"
#include "views/RowHitAreas.h"

namespace
{
constexpr int kIconWidth = 20;
constexpr int kIconHeight = 15;
constexpr int kMarkWidth = 10;
constexpr size_t kIconStripSlot = 2;  // bitmap 125

// The result is a shared or stock font, so callers select it and put the old one back but never
// delete it.
HFONT ViewFont()
{
    return g_hViewFont != nullptr ? g_hViewFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Measures with the font now selected in dc, so callers select ViewFont() first; otherwise the
// widths would not match the painted text. A failed measurement gives 0, as extent starts zeroed.
int TextWidth(HDC dc, const char* text)
{
    SIZE extent = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &extent);
    return extent.cx;
}

// Copies a piece of the icon strip; without the strip (tests, a failed
// load) a small outline stands in so that rows still show where icons go.
void DrawStripPiece(HDC dc, int x, int y, int offset, int width)
{
    HBITMAP strip = g_hSharedBitmaps[kIconStripSlot];
    if (strip == nullptr) {
        // The outline is inset by 2 on each side: a 20 by 15 icon place gets a 16 by 11 box.
        RECT box = {x + 2, y + 2, x + width - 2, y + kIconHeight - 2};
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, strip);
    BitBlt(dc, x, y, width, kIconHeight, memory, offset, 0, SRCCOPY);
    // The strip is shared by all rows and a bitmap can sit in one memory DC at a time, so it is
    // taken out before the DC goes.
    SelectObject(memory, old);
    DeleteDC(memory);
}
}

// Sets the unit, row height and column widths that LayoutList, PlaceRows and the drawing build on,
// so it has to run before them whenever the font changes.
void CFileView::MeasureColumns()
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_HEADERRESET);
    m_nLeadWidth = GetLeadColumnWidth();
    HDC dc = m_hWnd != nullptr ? ::GetDC(m_hWnd) : nullptr;
    if (dc == nullptr) {
        // Without a DC, or without metrics below, the date and time widths are multiples of the
        // unit already held; row height and icon offset keep their earlier values.
        m_nDateWidth = kFallbackDateUnits * m_nHorzUnit;
        m_nTimeWidth = kFallbackTimeUnits * m_nHorzUnit;
        return;
    }
    HGDIOBJ old = SelectObject(dc, ViewFont());
    TEXTMETRICA metrics = {};
    if (GetTextMetricsA(dc, &metrics)) {
        const ListMetrics m = MeasureListFont(metrics.tmAveCharWidth, metrics.tmHeight, metrics.tmExternalLeading);
        m_nHorzUnit = m.unit;
        m_nLineHeight = m.rowHeight;
        m_nIconOffset = m.iconOffset;
        m_nDateWidth = TextWidth(dc, kDateColumnPattern);
        m_nTimeWidth = TextWidth(dc, kTimeColumnPattern);
    } else {
        m_nDateWidth = kFallbackDateUnits * m_nHorzUnit;
        m_nTimeWidth = kFallbackTimeUnits * m_nHorzUnit;
    }
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

// Turns the records into row count and widths with the font metrics already measured. It also
// works without a window: each text then measures 0, while the rows are still counted.
void CFileView::LayoutList()
{
    CComputerDoc* doc = GetCatalogue();
    HDC dc = m_hWnd != nullptr ? ::GetDC(m_hWnd) : nullptr;
    HGDIOBJ old = dc != nullptr ? SelectObject(dc, ViewFont()) : nullptr;
    RowLayout layout;
    if (doc != nullptr)
        layout = LayoutFileRows(m_records, *doc,
                                [dc](const char* name) { return dc != nullptr ? TextWidth(dc, name) : 0; });
    m_nRowCount = layout.rows;
    m_nItemCount = layout.rows;
    m_nNameWidth = layout.widestName;
    // The size column is measured from a pattern for the largest size found, so one measurement
    // serves the whole column.
    m_nSizeWidth = dc != nullptr ? TextWidth(dc, SizeColumnPattern(layout.largestSize).c_str()) : 0;
    if (dc != nullptr) {
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    m_nTotalWidth = m_nLeadWidth + m_nNameWidth + m_nHorzUnit;
    FixColumnWidths();
    // An empty list gets no width, whatever the sums above gave, so UpdateScrollRanges passes 0
    // for the horizontal extent.
    if (m_records.Head() == -1)
        m_nTotalWidth = 0;
    PublishColumnWidths();
}

// Passes on what LayoutList worked out, so a layout has to come first.
void CFileView::UpdateScrollRanges()
{
    ApplyScrollRanges(m_nRowCount, m_nTotalWidth);
}

// Rebuilds the display nodes for the rows that meet the client area at the current scroll
// position. OnDraw calls it on each paint, so a node pointer must not be kept across paints.
void CFileView::PlaceRows()
{
    CRect client;
    GetClientRect(&client);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = SelectObject(dc, ViewFont());
    FreeNodes();
    for (const auto& [record, top] : PlaceVisibleRows(m_records, m_nVertPos, client.top, client.bottom, m_nLineHeight)) {
        DisplayNode* node = AppendNode();
        // When no node can be had, the rows placed so far stay and the later ones are simply not
        // shown.
        if (node == nullptr)
            break;
        const RECT rect = PlaceRowRect(client.left, top, m_nHorzPos, m_nHorzUnit, GetIconWidth(),
                                       TextWidth(dc, GetItemNamePtr(record)), m_nLineHeight);
        FillNode(node, record, m_records[record].key, m_records[record].kind, m_records[record].flags, rect);
    }
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

int CFileView::GetIconOffset(int record)
{
    return GetFileIconOffset(GetItemNamePtr(record));
}

// 0 stands for no mark, which is also the answer for rows that are not files.
int CFileView::GetMarkOffset(int record)
{
    return RecordFile(record) != nullptr ? FileMarkOffset(GetItemAttributes(record)) : 0;
}

// Needs m_pDrawDC, m_nDrawX and m_nDrawY set by OnDraw, and moves m_nDrawX on by 6 + 23 = 29 for
// the mark that follows.
void CFileView::DrawItemIcon(int record)
{
    m_nDrawX += 6;
    int offset = 0;
    if (const FolderNode* folder = RecordFolder(record)) {
        // The order decides: a folder with both flags gets the favourites icon, not a drive's.
        if ((folder->flags & FN_FAVORITES) != 0)
            offset = kFavoritesRowIcon;
        else if ((folder->flags & FN_DRIVE) != 0)
            offset = GetDriveIconOffset(folder->drive);
        else
            offset = kFolderRowIcon;
    } else {
        offset = GetIconOffset(record);
    }
    DrawStripPiece(m_pDrawDC->GetSafeHdc(), m_nDrawX, m_nDrawY + m_nIconOffset, offset, kIconWidth);
    m_nDrawX += 23;
}

void CFileView::DrawItemMark(int record)
{
    if (RecordFile(record) != nullptr) {
        const int mark = GetMarkOffset(record);
        // The strip is tested here because DrawStripPiece would otherwise draw its outline, which
        // would look like a mark.
        if (mark != 0 && g_hSharedBitmaps[kIconStripSlot] != nullptr)
            DrawStripPiece(m_pDrawDC->GetSafeHdc(), m_nDrawX, m_nDrawY + m_nIconOffset, mark, kMarkWidth);
    }
    // The pen moves on even without a mark, so names line up. A row starting at x = 10 has its
    // icon at 16, its mark at 39 and its name at 52.
    m_nDrawX += 13;
}

const char* CFileView::GetEmptyText()
{
    // With no current folder or no folder table the flags count as 0, which avoids indexing the
    // table with -1.
    const std::uint16_t flags = m_nCurrentFolder != -1 && m_pFolders != nullptr ? m_pFolders[m_nCurrentFolder].flags : 0;
    return FileListEmptyText(m_nCurrentFolder, flags, m_records.Head() != -1);
}

BOOL CFileView::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc->GetSafeHdc(), &client, GetSysColorBrush(COLOR_WINDOW));
    // TRUE tells Windows the background is done, so it does not erase again.
    return TRUE;
}

void CFileView::OnPaint()
{
    RECT update;
    // Asked before CPaintDC exists, since its BeginPaint empties the update region and the
    // question would then always fail.
    if (!::GetUpdateRect(m_hWnd, &update, FALSE)) {
        ValidateRect(nullptr);
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CFileView::OnDraw(CDC* dc)
{
    HDC hdc = dc->GetSafeHdc();
    // Placing comes first, even for an empty list, so nodes of an earlier content do not linger.
    PlaceRows();
    HGDIOBJ oldFont = SelectObject(hdc, ViewFont());
    SetTextColor(hdc, RGB(0, 0, 0));
    SetBkMode(hdc, TRANSPARENT);
    m_bActiveView = ::GetFocus() == m_hWnd;
    CRect client;
    GetClientRect(&client);
    if (IsListEmpty()) {
        const char* text = GetEmptyText();
        TextOutA(hdc, client.left + m_nHorzUnit, client.top + m_nLineHeight, text, lstrlenA(text));
        SelectObject(hdc, oldFont);
        return;
    }
    RECT clip = {};
    GetClipBox(hdc, &clip);
    m_pDrawDC = dc;
    for (DisplayNode* node = m_nodes.head; node != nullptr; node = node->next) {
        RECT meets;
        // The clip test spans the whole client width, because the detail columns are painted to
        // the right of the name.
        RECT line = {client.left, node->rect.top, client.right, node->rect.bottom};
        if (!IntersectRect(&meets, &line, &clip))
            continue;
        const int record = node->key;
        const bool selected = IsRecordSelected(m_records[record]);
        RECT highlight;
        GetHighlightRect(&highlight, node->rect);
        COLORREF text = GetItemTextColor(record);
        if (selected) {
            HBRUSH fill = m_bActiveView ? GetSysColorBrush(COLOR_HIGHLIGHT)
                                        : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
            ::FillRect(hdc, &highlight, fill);
            // On the grey fill of an inactive view black stays readable; white is for the
            // highlight colour of the active one.
            text = m_bActiveView ? RGB(255, 255, 255) : RGB(0, 0, 0);
        }
        m_nDrawX = node->rect.left;
        m_nDrawY = node->rect.top;
        DrawItemIcon(record);
        DrawItemMark(record);
        const char* name = GetItemNamePtr(record);
        // Kept for the focus rectangle, as m_nDrawX moves on to the columns before that is drawn.
        const int nameX = m_nDrawX;
        SetTextColor(hdc, text);
        ExtTextOutA(hdc, m_nDrawX, m_nDrawY, ETO_CLIPPED, &highlight, name, static_cast<UINT>(lstrlenA(name)),
                    nullptr);
        // Steps by the widest name, not this one, so the columns start at the same x in each row.
        m_nDrawX += m_nHorzUnit + m_nNameWidth;
        if (m_records[record].kind != IK_FOLDER) {
            // The columns return to the item's own colour, as the selection colour was meant for
            // the name.
            SetTextColor(hdc, GetItemTextColor(record));
            DrawDetailColumns(record);
        }
        if (record == m_nFocusKey && m_bActiveView) {
            RECT focus = {nameX - 3, node->rect.top, node->rect.right - 1, node->rect.bottom - 1};
            DrawFocusRect(hdc, &focus);
        }
    }
    // The DC belongs to the caller and must not be reached through the view after this paint.
    m_pDrawDC = nullptr;
    SelectObject(hdc, oldFont);
}
