/*
 * Decodes picture bytes into a packed DIB that the view owns, and paints it centred with a
 * caption. LoadPicture replaces the DIB, its size, palette and caption but leaves repainting to
 * its caller, while the zoom methods change the zoom state and invalidate. OnDraw works out the
 * placement anew from the client size, picture size and zoom, and keeps only the last picture
 * rectangle. The palette messages realise the same palette outside painting and repaint only when
 * colours changed.
 */
#include "views/DIBview.h"

#include "views/PicturePalette.h"
#include "views/PictureReaders.h"
#include "views/PreviewCommands.h"

#include "app/base/ProgramGlobals.h"
#include "framework/ClientDC.h"

#include <cstdint>
#include <utility>

IMPLEMENT_DYNCREATE(CDIBview, CView)

BEGIN_MESSAGE_MAP(CDIBview, CView)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
END_MESSAGE_MAP()

namespace
{
constexpr COLORREF kCaptionBackground = RGB(0xC0, 0xC0, 0xC0);

// Skips empty and inverted rectangles, so callers can pass a band that has no area.
void FillBlack(HDC dc, const RECT& rect)
{
    if (rect.right > rect.left && rect.bottom > rect.top)
        ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}
}

CDIBview::CDIBview() = default;

CDIBview::~CDIBview() = default;

// Leaves m_zoom and m_rcPicture alone: the zoom carries over to the next picture, and DrawPicture
// still needs the old rectangle.
void CDIBview::FreePicture()
{
    m_palette.DeleteObject();
    m_pDib.reset();
    m_nWidth = 0;
    m_nHeight = 0;
}

BOOL CDIBview::LoadPicture(int kind, const void* data, size_t length, const char* name)
{
    // Set before decoding, so a picture that cannot be read still shows its name, on black.
    m_strCaption = name != nullptr ? name : "";
    FreePicture();
    DecodedPicture picture = ReadPicture(kind, data, length);
    if (picture.dib == nullptr)
        return FALSE;
    m_pDib = std::move(picture.dib);
    m_nWidth = picture.width;
    m_nHeight = picture.height;
    // Having no palette is not a failure; DrawPicture then skips the palette steps.
    if (HPALETTE palette = CreatePicturePalette(m_pDib.get()); palette != nullptr)
        m_palette.Attach(palette);
    return TRUE;
}

// The :: in this and the next three methods reaches the free function that works on the zoom
// state, which the member of the same name hides.
void CDIBview::SetNormal()
{
    ::SetNormal(m_zoom);
    Invalidate();
}

void CDIBview::SetFit()
{
    ::SetFit(m_zoom);
    Invalidate();
}

void CDIBview::ZoomIn()
{
    ::ZoomIn(m_zoom);
    Invalidate();
}

void CDIBview::ZoomOut()
{
    ::ZoomOut(m_zoom);
    Invalidate();
}

void CDIBview::OnDraw(CDC* pDC)
{
    HDC dc = pDC->GetSafeHdc();
    CRect client;
    GetClientRect(&client);
    if (m_pDib != nullptr)
        DrawPicture(dc, client);
    else
        FillBlack(dc, client);   // nothing erases the background
    // Drawn last, because the caption lies over the picture.
    DrawCaption(dc, client);
}

void CDIBview::DrawPicture(HDC dc, const CRect& client)
{
    HPALETTE palette = GetPictureHandle();
    HPALETTE oldPalette = nullptr;
    if (palette != nullptr) {
        // On a palette device the old picture's colours may change under it
        // as the new palette is realised.
        if ((::GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0)
            FillBlack(dc, m_rcPicture);
        // Selected and realised before CreateDIBitmap, which converts the colours for this DC and
        // so depends on its palette.
        oldPalette = ::SelectPalette(dc, palette, FALSE);
        ::RealizePalette(dc);
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(m_pDib.get());
    // In a packed DIB the bits follow the header and colour table in the same block, so their
    // start has to be worked out from the header.
    const uint8_t* bits = m_pDib.get() + PackedDibTable(m_pDib.get()).bitsOffset;
    HBITMAP bitmap = ::CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);

    PicturePlacement place = PlacePicture(client.Width(), client.Height(), m_nWidth, m_nHeight, m_zoom);
    // Only the bands beside the picture are blacked, not the whole client area, so the picture
    // does not flicker through black at each paint.
    for (const RECT& band : PictureBands(client, place.picture))
        FillBlack(dc, band);
    if (bitmap != nullptr) {
        HDC memory = ::CreateCompatibleDC(dc);
        HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
        const RECT& to = place.picture;
        if (place.stretched) {
            // COLORONCOLOR drops surplus rows and columns instead of combining their bits, which
            // would spoil colours when shrinking.
            int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
            ::StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, memory, 0, 0, m_nWidth,
                         m_nHeight, SRCCOPY);
            ::SetStretchBltMode(dc, oldMode);
        } else {
            ::BitBlt(dc, to.left, to.top, m_nWidth, m_nHeight, memory, 0, 0, SRCCOPY);
        }
        ::SelectObject(memory, oldBitmap);
        ::DeleteDC(memory);
        ::DeleteObject(bitmap);
    } else {
        FillBlack(dc, place.picture);   // GDI refused the picture
    }
    m_rcPicture = place.picture;
    // Puts the former palette back, since a palette must not be deleted while a DC holds it, and
    // FreePicture deletes this one.
    if (palette != nullptr)
        ::SelectPalette(dc, oldPalette, FALSE);
}

void CDIBview::DrawCaption(HDC dc, const CRect& client)
{
    if (m_strCaption.IsEmpty())
        return;
    // The stock font stands in until the shared view font exists; neither is deleted here.
    HGDIOBJ font = g_hViewFont != nullptr ? g_hViewFont : ::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    COLORREF oldText = ::SetTextColor(dc, RGB(0, 0, 0));
    COLORREF oldBack = ::SetBkColor(dc, kCaptionBackground);
    int oldMode = ::SetBkMode(dc, OPAQUE);
    const char* text = m_strCaption;
    int length = m_strCaption.GetLength();
    // Measured after the font is selected, as the extent depends on it; CaptionOrigin places the
    // text from this size.
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text, length, &size);
    POINT at = CaptionOrigin(client, size);
    ::TextOutA(dc, at.x, at.y, text, length);
    ::SetBkMode(dc, oldMode);
    ::SetBkColor(dc, oldBack);
    ::SetTextColor(dc, oldText);
    ::SelectObject(dc, oldFont);
}

void CDIBview::OnLButtonDown(UINT, CPoint)
{
    SendToParentFrame(*this, ID_FULL_SCREEN);
}

void CDIBview::OnRButtonDown(UINT, CPoint)
{
    SendToParentFrame(*this, ID_NEXT_SLIDE);
}

// Selects and realises the palette in a temporary client DC. With background FALSE the window may
// claim system palette entries as the foreground window; with TRUE it maps to what is there.
BOOL CDIBview::RealizeInto(BOOL background)
{
    HPALETTE palette = GetPictureHandle();
    if (palette == nullptr)
        return FALSE;
    CClientDC dc(this);
    HPALETTE old = ::SelectPalette(dc, palette, background);
    UINT changed = ::RealizePalette(dc);
    ::SelectPalette(dc, old, TRUE);
    // RealizePalette returns the number of entries whose mapping changed, or GDI_ERROR; 0 means
    // the pixels on screen still show the right colours.
    if (changed == 0)
        return FALSE;
    Invalidate();
    return TRUE;
}

BOOL CDIBview::OnQueryNewPalette()
{
    return RealizeInto(FALSE);
}

void CDIBview::OnPaletteChanged(CWnd* focus)
{
    // Our own realisation must not start another round.
    if (focus != this)
        RealizeInto(TRUE);
}
