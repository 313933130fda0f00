// CDIBview: the picture view of the preview area. LoadPicture turns BMP,
// JPEG or GIF bytes into one packed DIB (PictureReaders.h) with a palette;
// painting shows it at natural size, zoomed or fitted (PictureZoom.h),
// centred on black, with the item's name as a caption at the bottom.
// A left click asks the frame for full screen, a right click for the next
// slide.
#pragma once

#include "views/DibBlock.h"
#include "views/PictureZoom.h"

#include "framework/Palette.h"
#include "framework/String.h"
#include "framework/View.h"

class CDIBview : public CView
{
    DECLARE_DYNCREATE(CDIBview)
public:
    CDIBview();
    ~CDIBview() override;

    // kind 5 BMP (with its file header), 6 JPEG, 7 GIF. TRUE when a picture
    // was decoded; otherwise the view is left without one.
    BOOL LoadPicture(int kind, const void* data, size_t length, const char* name);

    void SetNormal();
    void SetFit();
    void ZoomIn();
    void ZoomOut();

    void OnDraw(CDC* dc) override;

    const BITMAPINFO* GetPicture() const { return reinterpret_cast<const BITMAPINFO*>(m_pDib.get()); }
    HPALETTE GetPictureHandle() const { return static_cast<HPALETTE>(m_palette.m_hObject); }
    const PictureZoom& GetZoom() const { return m_zoom; }
    const CRect& GetPictureRect() const { return m_rcPicture; }

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnEraseBkgnd(CDC*) { return TRUE; }   // painting covers every pixel
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* focus);

private:
    void FreePicture();
    void DrawPicture(HDC dc, const CRect& client);
    void DrawCaption(HDC dc, const CRect& client);
    // Realises the palette in the window; TRUE when colours changed (then
    // the view is repainted).
    BOOL RealizeInto(BOOL background);

    CString m_strCaption;
    CPalette m_palette;
    DibBlock m_pDib;
    int m_nWidth = 0;
    int m_nHeight = 0;
    PictureZoom m_zoom;
    CRect m_rcPicture;
};
