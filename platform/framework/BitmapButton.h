// CBitmapButton: an owner-drawn button that shows one of four bitmaps by
// its state: up, down (pressed), focus and disabled. AutoLoad takes the
// bitmaps named after the button's text with "U", "D", "F" and "X" appended.
#pragma once

#include "framework/Bitmap.h"
#include "framework/Button.h"

class CBitmapButton : public CButton
{
    DECLARE_DYNAMIC(CBitmapButton)
public:
    // FALSE when the up bitmap, or one of the others that is named, is missing.
    BOOL LoadBitmaps(const char* up, const char* down = nullptr, const char* focus = nullptr,
                     const char* disabled = nullptr);
    BOOL LoadBitmaps(UINT up, UINT down = 0, UINT focus = 0, UINT disabled = 0);
    // Subclasses the dialog's button and loads its bitmaps; FALSE (an ordinary
    // button) when there is no up bitmap.
    BOOL AutoLoad(UINT id, CWnd* parent);
    // The button takes the up bitmap's size.
    void SizeToContent();
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;
};
