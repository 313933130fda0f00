/*
 * Draws and runs a row or column of buttons whose pictures lie side by side in one bitmap strip.
 * Style bits carry the state: update handlers and mouse tracking change them through
 * SetButtonStyle, which invalidates the button, and DoPaint later draws from them. Painting
 * borrows shared contexts between PrepareDrawButton and EndDrawButton, which must be paired. A
 * click runs from OnLButtonDown through OnMouseMove to OnLButtonUp, linked by m_iButtonCapture,
 * which is -1 while nothing is tracked. Drawing and mouse code find buttons through the virtual
 * GetItemRect and HitTest, so a derived bar can place its items differently.
 */
#include "app/controls/OldToolBar.h"

#include "app/controls/SysColorBitmap.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/FrameworkMessages.h"
#include "framework/ResourceException.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"

#include <new>

IMPLEMENT_DYNAMIC(COldToolBar, CControlBar)

BEGIN_MESSAGE_MAP(COldToolBar, CControlBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace
{
// Raster operations of the embossed and dithered images: where the mask
// is black the brush paints, elsewhere the face stays
// (0x00B8074A: (dest ^ pattern) & source ^ pattern, i.e. PSDPxax) and the
// brush paints over the mask's white part (0x00E20746: DSPDxax).
constexpr DWORD kRopMaskedBrush = 0x00B8074A;
constexpr DWORD kRopDither = 0x00E20746;

// The drawing objects every self-drawn bar shares, for the program's life.
struct SharedDrawing
{
    HDC strip = nullptr;
    HDC mask = nullptr;
    HBRUSH dither = nullptr;

    SharedDrawing()
    {
        strip = ::CreateCompatibleDC(nullptr);
        mask = ::CreateCompatibleDC(nullptr);
        RebuildDither();
    }
    ~SharedDrawing()
    {
        if (strip != nullptr)
            ::DeleteDC(strip);
        if (mask != nullptr)
            ::DeleteDC(mask);
        if (dither != nullptr)
            ::DeleteObject(dither);
    }
    bool Complete() const { return strip != nullptr && mask != nullptr && dither != nullptr; }

    // Alternating pixels of face and highlight, 8 x 8.
    void RebuildDither()
    {
        // A one-bit DIB carries its two colours, so the brush does not depend
        // on the text and background colours of the context it paints in.
        struct
        {
            BITMAPINFOHEADER header;
            RGBQUAD colours[2];
            DWORD rows[8];
        } dib{};
        dib.header.biSize = sizeof dib.header;
        dib.header.biWidth = 8;
        dib.header.biHeight = 8;
        dib.header.biPlanes = 1;
        dib.header.biBitCount = 1;
        const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
        const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
        dib.colours[0] = {GetBValue(face), GetGValue(face), GetRValue(face), 0};
        dib.colours[1] = {GetBValue(light), GetGValue(light), GetRValue(light), 0};
        // A row of a one-bit DIB is padded to four bytes, with its eight pixels in the first, the
        // DWORD's low byte. 0x55 is 01010101 and 0xAA is 10101010, so the rows form a
        // checkerboard.
        for (int row = 0; row < 8; ++row)
            dib.rows[row] = (row % 2 == 0) ? 0x55 : 0xAA;
        HBRUSH brush = ::CreateDIBPatternBrushPt(&dib, DIB_RGB_COLORS);
        // The old brush is deleted after the new one exists, so a failed rebuild keeps the earlier
        // colours rather than leaving no brush.
        if (brush == nullptr)
            return;
        if (dither != nullptr)
            ::DeleteObject(dither);
        dither = brush;
    }
};

SharedDrawing& Shared()
{
    // Made by the first bar, freed at exit.
    static SharedDrawing shared;
    return shared;
}

HBITMAP LoadStripResource(HINSTANCE module, HRSRC found)
{
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (bytes == nullptr)
        return nullptr;
    return MakeToolColorBitmap(bytes, ::SizeofResource(module, found), false, CurrentSysColors(), Shared().strip);
}

// The update object of one self-drawn button: it sets the button's state bits.
class COldToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = true;
        auto* bar = static_cast<COldToolBar*>(m_pOther);
        const int index = static_cast<int>(m_nIndex);
        const UINT style = bar->GetButtonStyle(index) & ~TBBS_DISABLED;
        bar->SetButtonStyle(index, on ? style : style | TBBS_DISABLED);
    }
    // 1 checks, 2 makes indeterminate, and another value clears both. The button also becomes a
    // check box, so from then on OnLButtonUp toggles it on a click.
    void SetCheck(int check) override
    {
        auto* bar = static_cast<COldToolBar*>(m_pOther);
        const int index = static_cast<int>(m_nIndex);
        UINT style = (bar->GetButtonStyle(index) & ~(TBBS_CHECKED | TBBS_INDETERMINATE)) | TBBS_CHECKBOX;
        if (check == 1)
            style |= TBBS_CHECKED;
        else if (check == 2)
            style |= TBBS_INDETERMINATE;
        bar->SetButtonStyle(index, style);
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(const char*) override {}
};

int BorderWidth()
{
    return ::GetSystemMetrics(SM_CXBORDER);
}
}

HBITMAP LoadStripBitmap(HINSTANCE module, const char* resource)
{
    HRSRC found = ::FindResourceA(module, resource, reinterpret_cast<LPCSTR>(RT_BITMAP));
    return found != nullptr ? LoadStripResource(module, found) : nullptr;
}

COldToolBar::COldToolBar()
{
    if (!Shared().Complete())
        AfxThrowResourceException();
    m_sizeButton = m_bWin4 ? CSize(23, 22) : CSize(24, 22);
    m_cxSharedBorder = m_cySharedBorder = m_bWin4 ? 0 : 1;
    m_cxDefaultGap = m_bWin4 ? 8 : 6;
    m_cyTopBorder = m_cyBottomBorder = 3;
}

COldToolBar::~COldToolBar()
{
    // The window goes while the items and the strip still exist, because messages sent during its
    // destruction can reach this class's handlers.
    DestroyWindow();
    if (m_hbmImageWell != nullptr)
        ::DeleteObject(m_hbmImageWell);
}

BOOL COldToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    if (id == AFX_IDW_TOOLBAR)
        style |= CBRS_HIDE_INPLACE;
    const char* className = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CreateBar(0, className, style, 0, parent, id);
}

void COldToolBar::SetSizes(SIZE button, SIZE image)
{
    m_sizeButton = button;
    m_sizeImage = image;
    if (m_hWnd != nullptr)
        Invalidate();
}

void COldToolBar::SetHeight(int height)
{
    // The border lines are counted from the current style, so SetHeight has to run again when the
    // top or bottom border changes.
    int lines = 0;
    if (m_dwStyle & CBRS_BORDER_TOP)
        lines += borderLine;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        lines += borderLine;
    const BarBorders borders = CenteredBorders(height, lines, m_sizeButton.cy);
    m_cyTopBorder = borders.top;
    m_cyBottomBorder = borders.bottom;
    if (m_hWnd != nullptr)
        Invalidate();
}

BOOL COldToolBar::LoadBitmap(const char* name)
{
    // The old strip goes first, so a failed load leaves the bar without one and DoPaint draws no
    // buttons.
    if (m_hbmImageWell != nullptr) {
        ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = nullptr;
    }
    // Both handles are kept so that OnSysColorChange can build the strip again in new colours; it
    // also retries a strip that was found but could not be made.
    m_hInstImageWell = AfxGetResourceHandle();
    m_hRsrcImageWell = ::FindResourceA(m_hInstImageWell, name, reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (m_hRsrcImageWell == nullptr)
        return FALSE;
    m_hbmImageWell = LoadStripResource(m_hInstImageWell, m_hRsrcImageWell);
    if (m_hWnd != nullptr)
        Invalidate();
    return m_hbmImageWell != nullptr;
}

BOOL COldToolBar::SetButtons(const UINT* ids, int count)
{
    // The new list is built aside and swapped in at the end, so an exception in resize leaves
    // m_items untouched. A zero or negative count empties the bar.
    std::vector<ToolItem> items;
    try {
        items.resize(count > 0 ? static_cast<size_t>(count) : 0);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    if (ids != nullptr) {
        int image = 0;
        for (ToolItem& item : items) {
            item.id = *ids++;
            // Separators use up no picture number: ids 10, 0, 11 give the two buttons pictures 0
            // and 1.
            if (item.id != ID_SEPARATOR)
                item.image = image++;
            else {
                item.style = TBBS_SEPARATOR;
                // The overlap is added for both sides so that the gap stays clear: with a gap of 6
                // and an overlap of 1 the separator is 8 long, and 6 remain between the buttons.
                item.image = m_cxDefaultGap + 2 * m_cxSharedBorder;
            }
        }
    }
    m_items.swap(items);
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

int COldToolBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

UINT COldToolBar::GetItemID(int index) const
{
    // An index out of range answers as a separator would, and OnLButtonUp sends no command for
    // that id.
    return index >= 0 && index < GetCount() ? m_items[index].id : ID_SEPARATOR;
}

void COldToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const
{
    if (index < 0 || index >= GetCount()) {
        id = style = 0;
        image = 0;
        return;
    }
    id = m_items[index].id;
    style = m_items[index].style;
    image = m_items[index].image;
}

void COldToolBar::SetButtonInfo(int index, UINT id, UINT style, int image)
{
    if (index < 0 || index >= GetCount())
        return;
    m_items[index] = {id, style, image};
    InvalidateButton(index);
}

UINT COldToolBar::GetButtonStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[index].style : 0;
}

void COldToolBar::SetButtonStyle(int index, UINT style)
{
    if (index < 0 || index >= GetCount())
        return;
    const UINT old = m_items[index].style;
    if (old == style)
        return;
    m_items[index].style = style;
    // DrawButton finishes a pressed button before it looks at the disabled, checked and
    // indeterminate bits, so a change among those would not show while it stays pressed.
    if ((old & TBBS_PRESSED) && (style & TBBS_PRESSED))
        return;
    InvalidateButton(index);
}

void COldToolBar::InvalidateButton(int index)
{
    if (m_hWnd == nullptr)
        return;
    CRect rect;
    // GetItemRect is virtual, so the area invalidated is where a derived bar really puts the item.
    GetItemRect(index, &rect);
    InvalidateRect(&rect);
}

void COldToolBar::GetItemRect(int index, LPRECT rect) const
{
    CRect inside;
    GetClientRect(&inside);
    const BOOL horz = IsHorizontal();
    CalcInsideRect(inside, horz);
    if (index < 0 || index >= GetCount()) {
        ::SetRectEmpty(rect);
        return;
    }
    const ToolItem& item = m_items[index];
    if (horz) {
        const int left = ToolItemStart(m_items, index, inside.left, m_sizeButton.cx, m_cxSharedBorder);
        ::SetRect(rect, left, inside.top, left + ToolItemLength(item, m_sizeButton.cx),
                  inside.top + m_sizeButton.cy);
    } else {
        const int top = ToolItemStart(m_items, index, inside.top, m_sizeButton.cy, m_cySharedBorder);
        ::SetRect(rect, inside.left, top, inside.left + m_sizeButton.cx,
                  top + ToolItemLength(item, m_sizeButton.cy));
    }
}

int COldToolBar::HitTest(CPoint point)
{
    CRect inside;
    GetClientRect(&inside);
    const BOOL horz = IsHorizontal();
    CalcInsideRect(inside, horz);
    if (horz)
        return HitTestToolItems(m_items, inside.left, inside.top, m_sizeButton, m_cxSharedBorder, point);
    // For a vertical bar x and y change places in the origin, the size and the point, so one
    // function serves both directions: its first axis runs along the bar.
    return HitTestToolItems(m_items, inside.top, inside.left, CSize(m_sizeButton.cy, m_sizeButton.cx),
                            m_cySharedBorder, CPoint(point.y, point.x));
}

CSize COldToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // The room the borders take is measured by letting CalcInsideRect shrink a sample square. If
    // it leaves 994 of 1000 in height, the inset is 6 and buttons 22 high need a bar of 28.
    CRect inside(0, 0, 1000, 1000);
    CalcInsideRect(inside, horz);
    const CSize insets(1000 - inside.Width(), 1000 - inside.Height());
    CSize size;
    if (horz) {
        size.cx = stretch ? 32767 : ToolItemsLength(m_items, m_sizeButton.cx, m_cxSharedBorder) + insets.cx;
        size.cy = m_sizeButton.cy + insets.cy;
    } else {
        size.cx = m_sizeButton.cx + insets.cx;
        size.cy = stretch ? 32767 : ToolItemsLength(m_items, m_sizeButton.cy, m_cySharedBorder) + insets.cy;
    }
    return size;
}

void COldToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    // m_nIndex tells Enable and SetCheck which button to change, so it must belong to the same
    // item as m_nID when DoUpdate runs.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const ToolItem& item = m_items[state.m_nIndex];
        if (item.style & TBBS_SEPARATOR)
            continue;
        state.m_nID = item.id;
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void COldToolBar::UpdateButton(int index)
{
    // The mouse handlers call this right before they read the style, so a click acts on the
    // handler's present answer. Without a target the style stays as it was.
    CFrameWnd* target = GetCommandTarget();
    if (target == nullptr || index < 0 || index >= GetCount())
        return;
    COldToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndex = static_cast<UINT>(index);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_nID = m_items[index].id;
    state.DoUpdate(target, m_bDisableIfNoHandler);
}

bool COldToolBar::PrepareDrawButton()
{
    SharedDrawing& shared = Shared();
    // The mask is two pixels smaller than the button each way, 21 x 20 for 23 x 22, so a side of 2
    // or less would leave nothing to create.
    if (m_hbmImageWell == nullptr || m_sizeButton.cx <= 2 || m_sizeButton.cy <= 2)
        return false;
    m_mask = ::CreateBitmap(m_sizeButton.cx - 2, m_sizeButton.cy - 2, 1, 1, nullptr);
    if (m_mask == nullptr)
        return false;
    m_oldStrip = ::SelectObject(shared.strip, m_hbmImageWell);
    m_oldMask = ::SelectObject(shared.mask, m_mask);
    // One of the two selections may have worked; EndDrawButton undoes whichever did and deletes
    // the mask.
    if (m_oldStrip == nullptr || m_oldMask == nullptr) {
        EndDrawButton();
        return false;
    }
    return true;
}

void COldToolBar::EndDrawButton()
{
    SharedDrawing& shared = Shared();
    // Both bitmaps must leave the shared contexts before the mask is deleted and before another
    // bar selects its own. The handles are then cleared, so a second call does nothing.
    if (m_oldStrip != nullptr)
        ::SelectObject(shared.strip, m_oldStrip);
    if (m_oldMask != nullptr)
        ::SelectObject(shared.mask, m_oldMask);
    if (m_mask != nullptr)
        ::DeleteObject(m_mask);
    m_oldStrip = m_oldMask = nullptr;
    m_mask = nullptr;
}

// Leaves black in the mask where the picture shows and white elsewhere. Pixels in the face colour
// count as background; offset places the picture within the mask.
void COldToolBar::CreateMask(int image, CPoint offset, bool hilite, bool hiliteShadow)
{
    SharedDrawing& shared = Shared();
    const int w = m_sizeButton.cx - 2;
    const int h = m_sizeButton.cy - 2;
    // With 16-pixel pictures, picture 3 starts at 48.
    const int source = image * m_sizeImage.cx;
    ::PatBlt(shared.mask, 0, 0, w, h, WHITENESS);
    // Copying colour to one bit makes the background colour white, the rest black.
    ::SetBkColor(shared.strip, ::GetSysColor(COLOR_BTNFACE));
    ::BitBlt(shared.mask, offset.x, offset.y, m_sizeImage.cx, m_sizeImage.cy, shared.strip, source, 0, SRCCOPY);
    // OR-ing in a second copy, with the highlight colour as white, takes highlight pixels out of
    // the picture too; black stays where a pixel has neither colour.
    if (hilite) {
        ::SetBkColor(shared.strip, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::BitBlt(shared.mask, offset.x, offset.y, m_sizeImage.cx, m_sizeImage.cy, shared.strip, source, 0,
                 SRCPAINT);
    }
    // AND-ing the mask with itself one pixel down and right spreads the black, so it also covers
    // the light edge that embossing draws there.
    if (hiliteShadow)
        ::BitBlt(shared.mask, 1, 1, w - 1, h - 1, shared.mask, 0, 0, SRCAND);
    ::SetBkColor(shared.strip, RGB(255, 255, 255));
}

// Needs the strip and mask selected by PrepareDrawButton. It paints in layers, each over the one
// before: frame and face, coloured picture, embossing, dither.
void COldToolBar::DrawButton(CDC* dc, int x, int y, int image, UINT style)
{
    SharedDrawing& shared = Shared();
    int w = m_sizeButton.cx;
    int h = m_sizeButton.cy;
    const COLORREF frame = ::GetSysColor(COLOR_WINDOWFRAME);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (!m_bWin4) {
        dc->FillSolidRect(x + 1, y, w - 2, 1, frame);
        dc->FillSolidRect(x + 1, y + h - 1, w - 2, 1, frame);
        dc->FillSolidRect(x, y + 1, 1, h - 2, frame);
        dc->FillSolidRect(x + w - 1, y + 1, 1, h - 2, frame);
        ++x;
        ++y;
        w -= 2;
        h -= 2;
    }
    dc->FillSolidRect(x, y, w, h, face);
    // A 16 x 15 picture in a 23 x 22 button gets offset (3, 3): (23 - 16 - 1) / 2 and (22 - 15) /
    // 2 rounded down. Pressed or checked, it moves to (4, 4) and looks pushed in.
    CPoint offset((w - m_sizeImage.cx - 1) / 2, (h - m_sizeImage.cy) / 2);
    if (style & (TBBS_PRESSED | TBBS_CHECKED)) {
        if (m_bWin4) {
            dc->Draw3dRect(x, y, w, h, frame, light);
            dc->Draw3dRect(x + 1, y + 1, w - 2, h - 2, shadow, face);
        } else {
            dc->Draw3dRect(x, y, w, h, shadow, face);
        }
        offset.Offset(1, 1);
    } else {
        dc->Draw3dRect(x, y, w, h, light, m_bWin4 ? frame : shadow);
        dc->Draw3dRect(x + 1, y + 1, w - 2, h - 2, face, shadow);
    }
    // A disabled button gets no coloured picture, just the embossing below, unless it is pressed.
    // A pressed one is finished here.
    if ((style & TBBS_PRESSED) || !(style & TBBS_DISABLED)) {
        ::BitBlt(*dc, x + offset.x, y + offset.y, m_sizeImage.cx, m_sizeImage.cy, shared.strip,
                 image * m_sizeImage.cx, 0, SRCCOPY);
        if (style & TBBS_PRESSED)
            return;
    }
    // The mask's black bits go through as black, its white ones as white,
    // whatever colours the context had.
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
    // A disabled picture's shape is painted twice: in highlight one pixel down and right, then in
    // shadow, which leaves a light edge. An enabled indeterminate one gets the shadow pass alone.
    // System colour brushes belong to Windows and are not deleted.
    if (style & (TBBS_DISABLED | TBBS_INDETERMINATE)) {
        CreateMask(image, offset, true, false);
        HGDIOBJ old = ::SelectObject(*dc, ::GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        if (style & TBBS_DISABLED)
            ::BitBlt(*dc, x + 1, y + 1, w - 2, h - 2, shared.mask, 0, 0, kRopMaskedBrush);
        ::SelectObject(*dc, ::GetSysColorBrush(COLOR_BTNSHADOW));
        ::BitBlt(*dc, x, y, w - 2, h - 2, shared.mask, 0, 0, kRopMaskedBrush);
        ::SelectObject(*dc, old);
    }
    if (style & (TBBS_CHECKED | TBBS_INDETERMINATE)) {
        const int border = BorderWidth();
        HGDIOBJ old = ::SelectObject(*dc, shared.dither);
        // The copy below lands one border inside the button, so the picture moves back as much in
        // the mask: with border 1, offset 4 becomes 3 and lands at 1 + 3 = 4. A checked picture's
        // highlight pixels are dithered too; an indeterminate one keeps them.
        CreateMask(image, CPoint(offset.x - border, offset.y - border), !(style & TBBS_INDETERMINATE),
                   (style & TBBS_DISABLED) != 0);
        const int o = ((style & TBBS_INDETERMINATE) && !m_bWin4) ? 3 : 2 * border;
        ::BitBlt(*dc, x + border, y + border, w - o, h - o, shared.mask, 0, 0, kRopDither);
        ::SelectObject(*dc, old);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void COldToolBar::DoPaint(CDC* dc)
{
    CControlBar::DoPaint(dc);
    if (m_hbmImageWell == nullptr || !PrepareDrawButton())
        return;
    for (int i = 0; i < GetCount(); ++i) {
        const ToolItem& item = m_items[i];
        // A separator's image field is a width and would be taken for a picture number.
        if (item.style & TBBS_SEPARATOR)
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        if (dc->RectVisible(&rect))
            DrawButton(dc, rect.left, rect.top, item.image, item.style);
    }
    EndDrawButton();
}

void COldToolBar::OnLButtonDown(UINT, CPoint point)
{
    const int index = HitTest(point);
    if (index < 0) {
        Default();
        return;
    }
    UpdateButton(index);
    // Read after the update, since the handler may just have disabled the button.
    const UINT style = GetButtonStyle(index);
    if (style & TBBS_DISABLED)
        return;
    m_iButtonCapture = index;
    SetButtonStyle(index, style | TBBS_PRESSED);
    UpdateWindow();
    SetCapture();
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_SETMESSAGESTRING, GetItemID(index));
}

void COldToolBar::OnMouseMove(UINT, CPoint point)
{
    if (m_iButtonCapture < 0) {
        Default();
        return;
    }
    if (::GetCapture() != m_hWnd) {
        m_iButtonCapture = -1;
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
        return;
    }
    const UINT style = GetButtonStyle(m_iButtonCapture);
    // Sliding off ends the pressed look but not the tracking, so sliding back presses the button
    // again. SetButtonStyle skips unchanged styles, so moves within the button invalidate nothing.
    const bool over = HitTest(point) == m_iButtonCapture;
    SetButtonStyle(m_iButtonCapture, over ? style | TBBS_PRESSED : style & ~TBBS_PRESSED);
    UpdateWindow();
}

void COldToolBar::OnLButtonUp(UINT, CPoint point)
{
    if (m_iButtonCapture < 0) {
        Default();
        return;
    }
    const int index = m_iButtonCapture;
    ::ReleaseCapture();
    // Stays 0, meaning no command, when the release is off the button or the fresh update has
    // disabled it.
    UINT chosen = 0;
    UINT style = GetButtonStyle(index);
    if (HitTest(point) == index) {
        UpdateButton(index);
        style = GetButtonStyle(index);
        if (!(style & TBBS_DISABLED)) {
            chosen = GetItemID(index);
            if (style & TBBS_CHECKBOX) {
                // SetCheck leaves no checked bit on an indeterminate box, so once the
                // indeterminate bit is cleared the XOR turns it to checked; a plain box flips
                // between its two states.
                if (style & TBBS_INDETERMINATE)
                    style &= ~(TBBS_INDETERMINATE | TBBS_PRESSED);
                style ^= TBBS_CHECKED;
            }
        }
    }
    CWnd* owner = GetOwner();
    if (owner != nullptr)
        owner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    m_iButtonCapture = -1;
    SetButtonStyle(index, style & ~TBBS_PRESSED);
    UpdateButton(index);
    UpdateWindow();
    // The command goes last, with capture and tracking ended and the style settled, so a handler
    // that opens a dialog or changes the bar meets no half-finished click.
    if (chosen != 0 && owner != nullptr)
        owner->SendMessage(WM_COMMAND, chosen);
}

void COldToolBar::OnCancelMode()
{
    Default();
    if (m_iButtonCapture < 0)
        return;
    const int index = m_iButtonCapture;
    m_iButtonCapture = -1;
    // A cancelled press sends no command. Capture is released just when this bar still has it,
    // since by now it may belong to another window.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    SetButtonStyle(index, GetButtonStyle(index) & ~TBBS_PRESSED);
    UpdateWindow();
}

void COldToolBar::OnSysColorChange()
{
    Default();
    Shared().RebuildDither();
    if (m_hRsrcImageWell != nullptr) {
        // CreateMask finds the background by the current face colour, so a strip in the old
        // colours would give wrong masks. The old strip is deleted once the new one exists and
        // stays if loading fails.
        if (HBITMAP fresh = LoadStripResource(m_hInstImageWell, m_hRsrcImageWell)) {
            if (m_hbmImageWell != nullptr)
                ::DeleteObject(m_hbmImageWell);
            m_hbmImageWell = fresh;
        }
    }
    Invalidate();
}
