// The statistics pane of the preview area: a text in the statistics markup
// (views/MarkupLayout.h) painted over a 177 by 177 picture in its top right
// corner. Its window gives it the text and the picture and repaints it; it
// has no document of its own.
//
// A window uses it by creating it as a pane (it needs no document), then
//     view->SetPicture(IDB_LOCATION_FOLDER);   // or IDB_LOCATION_ARCHIVE
//     view->SetText(header + hint);
//     view->Invalidate();
#pragma once

#include "framework/View.h"
#include "views/MarkupLayout.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CNULLview : public CView
{
    DECLARE_DYNCREATE(CNULLview)
public:
    CNULLview();
    ~CNULLview() override;

    // Replaces the markup text; the caller repaints.
    void SetText(std::string_view text);
    void SetText(const char* text) { SetText(std::string_view(text ? text : "")); }
    // The bitmap resource behind the text: 679 for folders, drives and My
    // Computer, 680 for zip files and the list of archives.
    void SetPicture(UINT id);

    const std::string& GetText() const { return m_strText; }
    // The layout of the last paint, in client coordinates.
    const std::vector<MarkupOp>& GetLayout() const { return m_layout; }

    void OnDraw(CDC* dc) override;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTA cs);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnRButtonDown(UINT flags, CPoint point);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* focusWindow);

private:
    // Loads the picture of m_nPictureId afresh, its key colour turned into
    // the window colour in its colour table and its palette.
    void LoadPicture();
    void PaintPicture(HDC dc, const RECT& client);
    // Selects and realises the picture's palette; the number of colours
    // that changed in the system palette.
    UINT RealizePicturePalette(HDC dc, bool background);

    std::string m_strText;
    LOGFONTA m_logFont{};
    std::vector<uint8_t> m_picture;   // a packed DIB, empty when it did not load
    HPALETTE m_hPalette = nullptr;
    UINT m_nPictureId = 679;
    std::vector<MarkupOp> m_layout;
};
