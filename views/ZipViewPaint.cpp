// CZipView: the rows, the tiled background and the empty-list text.
#include "views/ZipView.h"

#include "app/base/ProgramGlobals.h"
#include "engine/archive/ArchiveMember.h"
#include "engine/archive/ZipDoc.h"
#include "views/ListLayout.h"

namespace
{
// The icon strip (bitmap 125) and the archive list's tile (bitmap 201).
constexpr size_t kIconStripSlot = 2;
constexpr UINT kTileBitmap = 201;
constexpr int kIconHeight = 15;
constexpr int kStatusIconWidth = 20;
constexpr int kFileIconWidth = 20;
constexpr int kMarkWidth = 10;

// The tile in the system colours, loaded once; none where the module has
// no such bitmap (the test programs).
HBITMAP TileBitmap()
{
    // The static keeps a null result too, so a missing bitmap is looked up only once.
    static const HBITMAP tile = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kTileBitmap), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    return tile;
}

// Copies a piece of the icon strip, width by 15 pixels, starting offset pixels from the strip's
// left edge. Without a loaded strip nothing is drawn, but callers still advance their x.
void BlitStrip(HDC dc, int x, int y, int width, int offset)
{
    HBITMAP strip = g_hSharedBitmaps[kIconStripSlot];
    if (strip == nullptr)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, strip);
    BitBlt(dc, x, y, width, kIconHeight, memory, offset, 0, SRCCOPY);
    // The strip is shared and a bitmap can be selected into only one DC at a time, so it must
    // leave this one before the DC is deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void DrawCell(HDC dc, const DetailCell& cell, int top, int bottom)
{
    RECT r{cell.left, top, cell.right, bottom};
    DrawTextA(dc, cell.text.c_str(), static_cast<int>(cell.text.size()), &r,
              (cell.rightAligned ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
}

COLORREF CZipView::GetItemTextColor(int member) const
{
    return StatusTextColor(m_pMembers[member].status);
}

// A missing document counts the same as one whose m_nFirstMember is -1.
const char* CZipView::GetEmptyText() const
{
    CZipDoc* doc = GetDocument();
    return MemberListEmptyText(doc != nullptr && doc->m_nFirstMember != -1);
}

BOOL CZipView::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // The plain fill comes first, so the list has a background even when there is no tile.
    FillRect(*dc, &client, GetSysColorBrush(COLOR_WINDOW));
    HBITMAP tile = TileBitmap();
    if (tile == nullptr)
        return TRUE;
    HDC memory = CreateCompatibleDC(*dc);
    HGDIOBJ old = SelectObject(memory, tile);
    // The scroll positions are turned into pixels here: columns by m_nHorzUnit, rows by
    // m_nLineHeight.
    for (const POINT& p : BackgroundTiles(client.Width(), client.Height(), m_nHorzPos * m_nHorzUnit,
                                          m_nVertPos * m_nLineHeight))
        BitBlt(*dc, p.x, p.y, kTileWidth, kTileHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    return TRUE;
}

void CZipView::OnDraw(CDC* dc)
{
    // Must run before the loop below, which reads each node's rect.top.
    PlaceNodes();
    HGDIOBJ oldFont = SelectObject(*dc, g_hViewFont != nullptr ? g_hViewFont : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(*dc, TRANSPARENT);
    if (m_nodes.head == nullptr) {
        CRect client;
        GetClientRect(&client);
        client.top += m_nLineHeight;
        SetTextColor(*dc, GetSysColor(COLOR_WINDOWTEXT));
        DrawTextA(*dc, GetEmptyText(), -1, &client, DT_CENTER | DT_TOP | DT_NOPREFIX | DT_WORDBREAK);
    }
    for (DisplayNode* node = m_nodes.head; node != nullptr; node = node->next)
        DrawRow(*dc, node->valueA, node->rect.top);
    SelectObject(*dc, oldFont);
    // Drawn last, so the rows painted above cannot cover the frame.
    if (m_bDragFrame)
        DrawDragFrame(true);
}

// Takes x at the row's left edge and leaves it at the file icon, where DrawItemMark carries on.
// The steps are differences between glyph positions, so from a left edge L, x passes L +
// firstIcon, L + fileIcon and L + mark, and ends at L + name.
void CZipView::DrawItemIcon(CDC& dc, int member, int& x, int y)
{
    x += kMemberRowGlyphs.firstIcon;
    BlitStrip(dc, x, y, kStatusIconWidth, StatusIconOffset(m_pMembers[member].status));
    x += kMemberRowGlyphs.fileIcon - kMemberRowGlyphs.firstIcon;
}

void CZipView::DrawItemMark(CDC& dc, int member, int& x, int y)
{
    const ArchiveMember& m = m_pMembers[member];
    BlitStrip(dc, x, y, kFileIconWidth, MemberIconOffset(GetDocument()->IsFolderEntry(member), m_pMemberNames + m.filePart));
    x += kMemberRowGlyphs.mark - kMemberRowGlyphs.fileIcon;
    // An offset of 0 means the member has no mark; x moves on regardless, so names stay aligned.
    if (int mark = MemberMarkOffset(m.central.flags))
        BlitStrip(dc, x, y, kMarkWidth, mark);
    x += kMemberRowGlyphs.name - kMemberRowGlyphs.mark;
}

void CZipView::DrawDetailColumns(CDC& dc, int member, int x, int top)
{
    // Set again because a selected row's name leaves the highlight text colour in the DC, while
    // these cells lie outside the highlight.
    SetTextColor(dc, GetItemTextColor(member));
    for (const DetailCell& cell : MemberDetailCells(*GetDocument(), member, m_columns, m_nHorzUnit, x))
        DrawCell(dc, cell, top, top + m_nLineHeight);
}

void CZipView::DrawRow(CDC& dc, int record, int top)
{
    // The node's record indexes m_rows; the key found there indexes m_pMembers, and the drawing
    // helpers expect that member index.
    const int member = m_rows[record].key;
    // Scrolling right moves the row left: position 3 with a unit of 8 starts it at -24.
    int x = -m_nHorzPos * m_nHorzUnit;
    const int iconTop = top + (m_nLineHeight - kIconHeight) / 2;
    DrawItemIcon(dc, member, x, iconTop);
    DrawItemMark(dc, member, x, iconTop);

    // The right edge is also where the detail columns start. With x 50, a name width of 120 and a
    // unit of 8 it is 179.
    RECT name{x, top, x + m_columns.name + m_nHorzUnit + 1, top + m_nLineHeight};
    if (IsRecordSelected(m_rows[record])) {
        RECT fill = name;
        fill.left -= 2;
        FillRect(dc, &fill, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetTextColor(dc, GetItemTextColor(member));
    }
    DrawTextA(dc, m_pMemberNames + m_pMembers[member].filePart, -1, &name,
              DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // m_nFocusKey is compared with the member index, not the record. DrawFocusRect works by XOR,
    // so it comes after the highlight fill, and a second call on the same rectangle would erase
    // it.
    if (member == m_nFocusKey && GetFocus() == this) {
        RECT focus = name;
        focus.left -= 2;
        DrawFocusRect(dc, &focus);
    }
    DrawDetailColumns(dc, member, name.right, top);
}

void CZipView::DrawDragFrame(bool red)
{
    // A window DC has its origin at the window's top-left corner and includes the non-client area,
    // hence a frame starting at 0,0 instead of client coordinates.
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    RECT frame{0, 0, window.Width(), window.Height()};
    // Passing false paints over the same border in the system's window frame colour.
    FrameRect(dc, &frame, red ? FeedbackBrush() : GetSysColorBrush(COLOR_WINDOWFRAME));
    ::ReleaseDC(m_hWnd, dc);
}
