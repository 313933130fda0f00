/*
 * Paints a borrowed bitmap unscaled from its top left corner, in a subclassed static control. The
 * handle comes from the shared bitmaps or from SetBitmap and is never deleted here.
 */
#include "operations/guides/PictureControl.h"

#include "app/base/ProgramGlobals.h"

#include "framework/PaintDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPictureControl, CStatic)

BEGIN_MESSAGE_MAP(CPictureControl, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace
{
// The guide picture's slot in start-up's order of the shared bitmaps.
constexpr size_t kGuidePictureSlot = 6;
}

CPictureControl::CPictureControl() : m_hBitmap(g_hSharedBitmaps[kGuidePictureSlot]) {}

BOOL CPictureControl::Attach(UINT id, CWnd* parent)
{
    // Covers a control constructed before the shared bitmaps were loaded. A bitmap given by
    // SetBitmap before this call is kept.
    if (m_hBitmap == nullptr)
        m_hBitmap = g_hSharedBitmaps[kGuidePictureSlot];
    return SubclassDlgItem(id, parent);
}

void CPictureControl::SetBitmap(HBITMAP bitmap, int width, int height)
{
    m_hBitmap = bitmap;
    m_nWidth = width;
    m_nHeight = height;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CPictureControl::OnPaint()
{
    CPaintDC dc(this);
    Draw(dc.GetSafeHdc());
}

void CPictureControl::Draw(HDC dc)
{
    if (m_hBitmap == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    // The picture is cut off, not stretched: 62 x 263 in a client area of 50 x 300 shows 50 x 263.
    const int width = std::min<int>(m_nWidth, client.right - client.left);
    const int height = std::min<int>(m_nHeight, client.bottom - client.top);
    HDC memory = ::CreateCompatibleDC(dc);
    if (memory == nullptr)
        return;
    // The old object goes back in before the DC is deleted, because a bitmap can be selected into
    // only one DC at a time.
    HGDIOBJ old = ::SelectObject(memory, m_hBitmap);
    ::BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}
