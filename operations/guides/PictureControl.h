// CPictureControl: the static control that paints the guide picture on the
// guide steps and progress dialogs: the bitmap copied to the control's
// client area at 0,0, at most width by height and no more than the client
// area. By default the picture is the shared guide bitmap (357, 62 x 263)
// that start-up loads in the system colours; a dialog may give another.
// The bitmap is not owned.
#pragma once

#include "framework/Static.h"

class CPictureControl : public CStatic
{
    DECLARE_DYNAMIC(CPictureControl)
public:
    static constexpr int kGuideWidth = 62;
    static constexpr int kGuideHeight = 263;

    CPictureControl();

    // Subclasses the dialog item; FALSE when that fails.
    BOOL Attach(UINT id, CWnd* parent);
    void SetBitmap(HBITMAP bitmap, int width, int height);
    // The painting into dc, which stands for the client area.
    void Draw(HDC dc);

    HBITMAP m_hBitmap = nullptr;
    int m_nWidth = kGuideWidth;
    int m_nHeight = kGuideHeight;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
