// CTreeView: measuring the font, laying out the rows, the scroll ranges,
// keeping rows in view, and painting: branch lines, labels, expand boxes,
// icons and the focus rectangle.
#include "views/TreeView.h"

#include "app/base/ProgramGlobals.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/DriveList.h"
#include "framework/DC.h"
#include "framework/PaintDC.h"
#include "views/FileViewRules.h"
#include "views/ListLayout.h"
#include "views/TreeLayout.h"
#include "views/TreeViewResources.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Index into g_hSharedBitmaps, which OnDraw looks up anew for each row; a null entry is drawn as
// an outline.
constexpr size_t kExpandBoxSlot = 1;   // bitmap 132
constexpr size_t kIconStripSlot = 2;   // bitmap 125

// MeasureFont and OnDraw both get their font here, so the row height always belongs to the font
// that is painted. The fallback is a stock object and needs no deleting.
HFONT ViewFont()
{
    return g_hViewFont != nullptr ? g_hViewFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Copies a piece of a shared bitmap; without it (tests, a failed load) a
// small outline stands in, so that the row still shows where it goes.
void DrawBitmapPiece(HDC dc, HBITMAP bitmap, int x, int y, int sourceX, int sourceY, int width, int height)
{
    if (bitmap == nullptr) {
        RECT box = {x + 1, y + 1, x + width - 1, y + height - 1};
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        return;
    }
    // The memory context is shared by the whole program, so the bitmap is selected out again at
    // once: a bitmap can be in only one device context at a time.
    HDC memory = TreeTools().memory;
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, width, height, memory, sourceX, sourceY, SRCCOPY);
    SelectObject(memory, old);
}
}

// Without a window there is no device context to measure with, and the old metrics stay. The
// results feed the row height, the indentation and the scroll width, but nothing is laid out or
// repainted here; that is left to the caller.
void CTreeView::MeasureFont()
{
    HDC dc = m_hWnd != nullptr ? ::GetDC(m_hWnd) : nullptr;
    if (dc == nullptr)
        return;
    HGDIOBJ old = SelectObject(dc, ViewFont());
    TEXTMETRICA metrics = {};
    if (GetTextMetricsA(dc, &metrics)) {
        const ListMetrics m = MeasureListFont(metrics.tmAveCharWidth, metrics.tmHeight, metrics.tmExternalLeading);
        m_nHorzUnit = m.unit;
        m_nLineHeight = m.rowHeight;
        m_nIconOffset = m.iconOffset;
    }
    SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

// Has to follow a change to the nodes and come before scrolling or painting, which rely on current
// rows. OpenItem shows the order: build, sort, lay out, invalidate. Nothing is invalidated here.
void CTreeView::Layout()
{
    const TreeLayoutResult r = LayoutTree(m_nodeBlock, m_nRoot);
    m_nRows = r.rows;
    m_nMaxDepth = r.maxDepth;
    m_nScrollUnits = TreeScrollUnits(r.maxDepth);
    m_nItemCount = r.rows;
    UpdateScrollRanges();
}

void CTreeView::UpdateScrollRanges()
{
    // The height is passed in rows but the width in pixels: 15 units of 8 pixels make 120.
    ApplyScrollRanges(m_nRows, m_nScrollUnits * m_nHorzUnit);
}

// Scrolls no further than needed. With top row 10 and a page of 20, rows 10 to 29 count as
// visible; row 5 becomes the top row, and row 35 scrolls to 35 - 20 + 1 = 16, which makes it the
// last one.
void CTreeView::EnsureNodeVisible(int node)
{
    if (node == -1 || m_hWnd == nullptr)
        return;
    const int row = m_nodeBlock[node].row;
    if (row < m_nVertPos)
        ScrollVertically(SB_THUMBPOSITION, row);
    else if (row >= m_nVertPos + m_nVertPage)
        ScrollVertically(SB_THUMBPOSITION, row - m_nVertPage + 1);
}

void CTreeView::EnsureChildrenVisible(int node)
{
    if (node == -1 || m_hWnd == nullptr || m_nodeBlock[node].firstChild == -1)
        return;
    const int first = m_nodeBlock[node].row;
    const int last = m_nodeBlock[LastSibling(m_nodeBlock, m_nodeBlock[node].firstChild)].row;
    // The smaller value keeps the node itself in view when its children need more than a page.
    // With the node in row 12, its last child in row 40 and a page of 20, the choice is between 12
    // and 21, and 12 wins.
    if (last >= m_nVertPos + m_nVertPage)
        ScrollVertically(SB_THUMBPOSITION, std::min(first, last - m_nVertPage + 1));
}

void CTreeView::InvalidateNodeRow(int node)
{
    if (node == -1 || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // A row that is scrolled away gives a rectangle outside the client area, which invalidates
    // nothing.
    const int top = (m_nodeBlock[node].row - m_nVertPos) * m_nLineHeight;
    CRect row(client.left, top, client.right, top + m_nLineHeight);
    InvalidateRect(&row, TRUE);
}

void CTreeView::InvalidateRowsFrom(int node)
{
    if (node == -1 || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // A node above the top row has a negative offset; raised to 0, it invalidates the whole client
    // area. A node below the window fails the next test and invalidates nothing.
    client.top = std::max(0L, static_cast<LONG>((m_nodeBlock[node].row - m_nVertPos) * m_nLineHeight));
    if (client.top < client.bottom)
        InvalidateRect(&client, TRUE);
}

BOOL CTreeView::OnEraseBkgnd(CDC*)
{
    // The paint fills what it updates.
    return TRUE;
}

void CTreeView::OnPaint()
{
    CPaintDC dc(this);
    RECT update = {};
    GetClipBox(dc.GetSafeHdc(), &update);
    ::FillRect(dc.GetSafeHdc(), &update, GetSysColorBrush(COLOR_WINDOW));
    // OnDraw writes its text transparently and leaves the gaps between labels alone, so it depends
    // on the fill just made.
    OnDraw(&dc);
}

// Walks the shown nodes from the top row down, rebuilding the display nodes that the hit tests
// read and drawing the rows that need it. Display nodes of the previous paint must not be used
// after this.
void CTreeView::OnDraw(CDC* dc)
{
    HDC hdc = dc->GetSafeHdc();
    const TreeDrawingTools& tools = TreeTools();
    HGDIOBJ oldFont = SelectObject(hdc, ViewFont());
    HGDIOBJ oldPen = SelectObject(hdc, tools.dottedPen);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    char name[MAX_PATH];
    CWnd* focusWindow = GetFocusWindow();
    const bool focused = focusWindow != nullptr && focusWindow->m_hWnd == m_hWnd;
    RECT clip = {};
    GetClipBox(hdc, &clip);
    // A row outside the update rectangle is not drawn and shows what it
    // showed: its label keeps the width it had, without measuring again.
    std::vector<std::pair<int, LONG>> widths;
    // The 4 takes off the two pixels that the label rectangle adds on each side. Text 50 wide at x
    // 30 was stored as 28 to 82, and 54 - 4 gives 50 again.
    for (DisplayNode* d = m_nodes.head; d != nullptr; d = d->next)
        widths.emplace_back(d->key, d->rect.right - d->rect.left - 4);
    auto knownWidth = [&widths](int key) {
        for (const auto& [k, w] : widths)
            if (k == key)
                return w;
        // A negative width marks a node the last paint did not have; the loop below then measures
        // it even if it is not drawn.
        return LONG(-1);
    };
    // Only now may the old display nodes go, since the widths above were read from them.
    FreeNodes();
    m_pDrawDC = dc;
    const int top = m_nVertPos;
    // Every row on screen gets its display node, so that the hit tests
    // hold after a paint of part of the window; only the rows that meet the
    // update rectangle are drawn.
    CRect client;
    GetClientRect(&client);
    // Rounded up so that a partly visible last row counts: 100 pixels at 16 per row give 115 / 16
    // = 7. The divisor is kept at 1 or more against a line height of 0.
    const int lastRow = top + (client.bottom + m_nLineHeight - 1) / std::max(m_nLineHeight, 1);
    const int half = m_nLineHeight / 2;
    // The branch line runs from each node to its next sibling, so that a
    // list whose first node is scrolled away still shows its line.
    auto branchLine = [&](int n) {
        const TreeNode& node = m_nodeBlock[n];
        // A last child has no line to draw, and a line that ends above the top row would not be
        // seen.
        if (n == m_nRoot || node.next == -1 || m_nodeBlock[node.next].row < top)
            return;
        const int x = TreeNodeX(m_nLeftMargin, node.depth, m_nHorzPos, m_nHorzUnit);
        MoveToEx(hdc, x, m_nLineHeight * (node.row - top) + half, nullptr);
        LineTo(hdc, x, m_nLineHeight * (m_nodeBlock[node.next].row - top) + half);
    };
    // The lines that come from above the top row: the top node's previous
    // sibling's and its ancestors'.
    const int first = m_pFolders != nullptr ? TreeNodeAtRow(m_nodeBlock, m_nRoot, top) : -1;
    // Earlier siblings need no line here, as theirs end above the top row. With siblings in rows
    // 3, 5 and 9 and row 9 on top, only the line from 5 to 9 reaches the window.
    if (first != -1) {
        if (m_nodeBlock[first].prev != -1)
            branchLine(m_nodeBlock[first].prev);
        for (int a = m_nodeBlock[first].parent; a != -1; a = m_nodeBlock[a].parent)
            branchLine(a);
    }
    // The walk goes in row order, so the first row past the last visible one ends it.
    for (int n = first; n != -1; n = NextShownNode(m_nodeBlock, n)) {
        TreeNode& node = m_nodeBlock[n];
        if (node.row > lastRow)
            break;
        const int x = TreeNodeX(m_nLeftMargin, node.depth, m_nHorzPos, m_nHorzUnit);
        const int y = m_nLineHeight * (node.row - top);
        branchLine(n);
        // GetRootLabel is not told the buffer's size: an override must keep to MAX_PATH characters
        // with the terminator. Longer folder names are cut by the copy.
        if (n == m_nRoot)
            GetRootLabel(name);
        else
            lstrcpynA(name, m_pNames + m_pFolders[node.folder].nameOffset, MAX_PATH);
        const int length = lstrlenA(name);
        const bool drawn = y + m_nLineHeight > clip.top && y < clip.bottom;
        // The height of 0 does no harm, because it is only used for drawn rows, and those are
        // always measured.
        SIZE extent = {knownWidth(n), 0};
        if (drawn || extent.cx < 0)
            GetTextExtentPoint32A(hdc, name, length, &extent);
        const int labelX = TreeLabelX(x, m_nHorzUnit, m_nLabelOffset);
        const RECT label = {labelX - 2, y, labelX + extent.cx + 2, y + m_nLineHeight};
        const bool selected = (node.flags & TN_SELECTED) != 0;
        if (DisplayNode* display = AppendNode())
            FillNode(display, n, node.depth, node.folder, selected ? kNodeSelected : 0, label);
        m_nWidestLabel = std::max(m_nWidestLabel, static_cast<int>(label.right));
        if (drawn) {
            // The style names colours, while the brushes are shared and ready made; a fill that
            // matches none of them is painted white.
            const TreeLabelStyle style = TreeLabelColours(n == m_nFocusKey, selected, focused);
            HBRUSH fill = tools.whiteBrush;
            if (style.systemHighlight)
                fill = tools.highlightBrush;
            else if (style.fill == RGB(0x80, 0x80, 0x80))
                fill = tools.greyBrush;
            else if (style.fill == RGB(0xC0, 0xC0, 0xC0))
                fill = tools.silverBrush;
            ::FillRect(hdc, &label, fill);
            SetTextColor(hdc, style.text);
            TextOutA(hdc, labelX, y + (m_nLineHeight - extent.cy) / 2, name, length);
            const std::uint16_t flags = m_pFolders[node.folder].flags;
            // The cell is also the box's vertical offset in its bitmap. Note that painting changes
            // the tree here: the expanded flag is cleared only once the row is drawn.
            const int cell = ExpandBoxCell(flags, (node.flags & TN_EXPANDED) != 0);
            // A listed folder without subfolders cannot stay expanded.
            if (cell == 0)
                node.flags &= ~TN_EXPANDED;
            DrawBitmapPiece(hdc, g_hSharedBitmaps[kExpandBoxSlot], x - 3, y + m_nIconOffset + 4, 0, cell,
                            kTreeBoxSize, kTreeBoxSize);
            // Horizontal offset of the icon in the strip. The root is tested first, whatever flags
            // its folder carries.
            int icon = 0;
            if (n == m_nRoot)
                icon = GetRootIconOffset();
            else if ((flags & FN_DRIVE) != 0)
                icon = GetDriveIconOffset(m_pFolders[node.folder].drive) & 0xFFFF;
            else if ((flags & FN_FAVORITES) != 0)
                icon = kFavoritesRowIcon;
            else
                icon = TreeFolderIconOffset(IsOpenFolder(n) != FALSE, HasFilesToShow(n) != FALSE);
            DrawBitmapPiece(hdc, g_hSharedBitmaps[kIconStripSlot], x + m_nHorzUnit, y + m_nIconOffset, icon, 0,
                            kTreeIconWidth, kTreeIconHeight);
            SelectMarkBitmap(tools.memory);
            DrawItemMark(tools.memory, node.folder, x + m_nHorzUnit + 25, y + m_nIconOffset);
            // DrawFocusRect inverts pixels, so a second call would remove it; the label fill above
            // gives it a fresh ground each time.
            if (n == m_nFocusKey && focused)
                DrawFocusRect(hdc, &label);
        }
    }
    m_pDrawDC = nullptr;
    // The pen belongs to the shared tools and must not stay selected in a device context that is
    // about to be released.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldFont);
}
