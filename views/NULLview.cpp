/*
 * Paints a marked-up text over a picture in the pane's top right corner. SetText and SetPicture
 * only store their values; OnDraw does the work on each paint: it loads and draws the picture,
 * lays out the text for the current client size and draws the result on top. The picture's palette
 * is rebuilt with each load and shared by painting and the two palette messages, which realise it
 * again and repaint if colours changed.
 */
#include "views/NULLview.h"

#include "framework/DC.h"
#include "framework/FrameWnd.h"
#include "framework/ResourceHandle.h"
#include "views/GdiMarkupMeasure.h"
#include "views/StatisticsPicture.h"

#include <cstring>
#include <utility>

IMPLEMENT_DYNCREATE(CNULLview, CView)

namespace
{
constexpr UINT ID_NEXT_SLIDE = 33222;
// The text starts this far from the left edge and ends this far before the
// right one.
constexpr int kTextLeft = 20;
constexpr int kTextRight = 10;
// The picture's square, one pixel wider than the 177 pixels it shows.
constexpr int kPictureBox = 178;
}

BEGIN_MESSAGE_MAP(CNULLview, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

CNULLview::CNULLview()
{
    m_logFont.lfHeight = -12;
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfCharSet = ANSI_CHARSET;
    m_logFont.lfOutPrecision = OUT_STROKE_PRECIS;
    m_logFont.lfClipPrecision = CLIP_STROKE_PRECIS;
    m_logFont.lfQuality = DRAFT_QUALITY;
    m_logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(m_logFont.lfFaceName, "Arial");
}

CNULLview::~CNULLview()
{
    if (m_hPalette)
        ::DeleteObject(m_hPalette);
}

void CNULLview::SetText(std::string_view text)
{
    m_strText.assign(text);
}

void CNULLview::SetPicture(UINT id)
{
    m_nPictureId = id;
}

int CNULLview::OnCreate(LPCREATESTRUCTA cs)
{
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    return CView::OnCreate(cs);
}

BOOL CNULLview::OnEraseBkgnd(CDC* dc)
{
    // LoadPicture puts this same system colour in place of the picture's key colour, so those
    // parts of the picture blend into the background.
    RECT client;
    GetClientRect(&client);
    ::FillRect(*dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    return TRUE;
}

void CNULLview::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // Right-aligned names and wrapped lines move with the width: the whole
    // pane is laid out and painted anew.
    Invalidate();
}

void CNULLview::OnRButtonDown(UINT flags, CPoint point)
{
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_COMMAND, ID_NEXT_SLIDE, 0);
    CView::OnRButtonDown(flags, point);
}

UINT CNULLview::RealizePicturePalette(HDC dc, bool background)
{
    if (!m_hPalette)
        return 0;
    // The palette is selected only while it is realised and then swapped out again, because
    // LoadPicture deletes it on the next paint and a GDI object should not be deleted while a
    // device context still has it selected.
    HPALETTE old = ::SelectPalette(dc, m_hPalette, background ? TRUE : FALSE);
    const UINT changed = ::RealizePalette(dc);
    ::SelectPalette(dc, old, TRUE);
    return changed;
}

BOOL CNULLview::OnQueryNewPalette()
{
    HDC dc = ::GetDC(m_hWnd);
    const UINT changed = RealizePicturePalette(dc, false);
    ::ReleaseDC(m_hWnd, dc);
    if (changed > 0)
        Invalidate();
    return changed > 0;
}

void CNULLview::OnPaletteChanged(CWnd* focusWindow)
{
    // Our own realisation causes the message too.
    if (focusWindow == this || (focusWindow && focusWindow->m_hWnd == m_hWnd))
        return;
    HDC dc = ::GetDC(m_hWnd);
    // Another window has changed the system palette, so this one is mapped in the background;
    // OnQueryNewPalette is the handler that asks for the foreground.
    const UINT changed = RealizePicturePalette(dc, true);
    ::ReleaseDC(m_hWnd, dc);
    if (changed > 0)
        Invalidate();
}

void CNULLview::LoadPicture()
{
    // The old picture and palette go first, so an early return below leaves no picture, or a
    // picture without a palette, but nothing of the previous load.
    m_picture.clear();
    if (m_hPalette) {
        ::DeleteObject(m_hPalette);
        m_hPalette = nullptr;
    }
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(m_nPictureId), MAKEINTRESOURCEA(2));   // RT_BITMAP
    if (!found)
        return;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return;
    const auto* first = static_cast<const uint8_t*>(bytes);
    // A copy is needed because ReplaceKeyColour changes the colour table and resource memory is
    // meant to be read only. A bitmap resource starts at its info header, without the file header
    // a .bmp file has.
    m_picture.assign(first, first + ::SizeofResource(module, found));
    // The table itself too, not only the palette: on a true-colour display
    // the table is what StretchDIBits draws from.
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    ReplaceKeyColour(m_picture, window);
    PictureSource source;
    if (!GetPictureSource(m_picture, source)) {
        m_picture.clear();
        return;
    }
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(m_picture.data());
    // Only bitmaps of up to 8 bits per pixel index a colour table, so deeper ones are painted
    // without a palette.
    const size_t entries = header->biBitCount <= 8 ? source.tableEntries : 0;
    if (entries == 0)
        return;
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + entries * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(entries);
    // The table is read after ReplaceKeyColour, so the palette gets the window colour too. Each
    // entry is four bytes: blue, green, red and a reserved one.
    const uint8_t* table = m_picture.data() + source.tableOffset;
    for (size_t i = 0; i < entries; ++i) {
        palette->palPalEntry[i].peBlue = table[4 * i];
        palette->palPalEntry[i].peGreen = table[4 * i + 1];
        palette->palPalEntry[i].peRed = table[4 * i + 2];
        palette->palPalEntry[i].peFlags = 0;
    }
    m_hPalette = ::CreatePalette(palette);
}

void CNULLview::PaintPicture(HDC dc, const RECT& client)
{
    PictureSource source;
    // Without a usable picture the pane shows its text alone. Otherwise the box is placed from the
    // right edge: in a client area 500 wide it starts at 322.
    if (m_picture.empty() || !GetPictureSource(m_picture, source))
        return;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(m_picture.data());
    const uint8_t* bits = m_picture.data() + source.bitsOffset;
    HPALETTE old = m_hPalette ? ::SelectPalette(dc, m_hPalette, TRUE) : nullptr;
    if (m_hPalette)
        ::RealizePalette(dc);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, client.right - kPictureBox, 0, kPictureBox, kPictureBox, source.x, source.y, source.width,
                    source.height, bits, info, DIB_RGB_COLORS, SRCCOPY);
    if (old)
        ::SelectPalette(dc, old, TRUE);
}

void CNULLview::OnDraw(CDC* dc)
{
    HDC hdc = *dc;
    RECT client;
    GetClientRect(&client);
    // Loading on each paint lets a new picture id or a changed window colour take effect with the
    // next repaint.
    LoadPicture();
    PaintPicture(hdc, client);

    // In a client area 500 wide the text runs from 20 to 490 and so crosses the picture, which is
    // why the picture is painted first and the text background is transparent.
    const MarkupArea area{client.left + kTextLeft, client.top, client.right - kTextRight, client.bottom};
    GdiMarkupMeasure measure(hdc, m_logFont);
    m_layout = LayoutMarkup(m_strText, area, measure);
    ::SetBkMode(hdc, TRANSPARENT);
    HINSTANCE module = AfxGetResourceHandle();
    for (const MarkupOp& op : m_layout) {
        switch (op.kind) {
        case MarkupOp::Text:
            // The object that measured the runs also selects their fonts, so the text is drawn in
            // the font its widths were taken from.
            measure.Select(op.font);
            ::SetTextColor(hdc, op.colour);
            ::TextOutA(hdc, op.x, op.y, op.text.data(), static_cast<int>(op.text.size()));
            break;
        case MarkupOp::Icon:
            // Icons from LoadIcon are shared and stay loaded.
            if (HICON icon = ::LoadIconA(module, op.text.c_str()))
                ::DrawIcon(hdc, op.x, op.y, icon);
            break;
        case MarkupOp::Rule: {
            const RECT bar{op.x, op.y, op.x + op.width, op.y + op.height};
            HBRUSH brush = ::CreateSolidBrush(op.colour);
            ::FillRect(hdc, &bar, brush);
            ::DeleteObject(brush);
            break;
        }
        }
    }
}
