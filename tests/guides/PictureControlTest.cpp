// The guide picture: the shared guide bitmap by default, copied at 0,0 no
// larger than its size nor the control's client area.
#include "controls/ControlsFixture.h"

#include "app/base/ProgramGlobals.h"
#include "operations/guides/PictureControl.h"

#include <gtest/gtest.h>

namespace
{
// A red bitmap of width by height.
HBITMAP RedBitmap(int width, int height)
{
    HDC screen = ::GetDC(nullptr);
    // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and one
    // compatible with it could not show red.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HDC memory = ::CreateCompatibleDC(screen);
    // The old object is kept to be selected back, since a bitmap should not be deleted while a DC
    // still holds it.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    RECT all{0, 0, width, height};
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    ::FillRect(memory, &all, red);
    ::DeleteObject(red);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // The caller owns the bitmap and must delete it.
    return bitmap;
}

// The shared guide picture replaced for a test, and put back.
class GuidePicture
{
public:
    // Takes over the bitmap. The old handle is saved in the initializer list, before the body
    // overwrites the slot.
    explicit GuidePicture(HBITMAP bitmap) : m_saved(g_hSharedBitmaps[6]), m_bitmap(bitmap)
    {
        g_hSharedBitmaps[6] = bitmap;
    }
    ~GuidePicture()
    {
        // The slot gets its old handle back first, so it never names a deleted bitmap.
        g_hSharedBitmaps[6] = m_saved;
        ::DeleteObject(m_bitmap);
    }
    // A copy would delete the bitmap twice and restore the slot twice.
    GuidePicture(const GuidePicture&) = delete;
    GuidePicture& operator=(const GuidePicture&) = delete;

private:
    HBITMAP m_saved;
    HBITMAP m_bitmap;
};
}

TEST(PictureControl, CopiesItsBitmapNoLargerThanItsSizeAndItsClientArea)
{
    CWinApp app;
    HBITMAP guide = RedBitmap(62, 263);
    GuidePicture shared(guide);
    CHostWnd host;
    ASSERT_TRUE(host.Make(300, 300));
    struct Case
    {
        const char* what;
        int clientWidth, clientHeight;
        int bitmapWidth, bitmapHeight;  // 0: the default picture
        int paintedWidth, paintedHeight;
    };
    // The painted size is the smaller of bitmap and client area in each direction: 62 by 263 in a
    // 40 by 100 control paints 40 by 100. In the last row the bitmap is really 80 by 80, so the 30
    // by 20 given must win.
    const Case cases[] = {
        {"the guide picture in a larger control", 100, 280, 0, 0, 62, 263},
        {"the guide picture cut by the control", 40, 100, 0, 0, 40, 100},
        {"a bitmap of its own, its size given smaller", 100, 100, 30, 20, 30, 20},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own id, so Attach finds this row's control.
        host.Child("STATIC", "", 0, ++id, RECT{0, 0, c.clientWidth, c.clientHeight});
        CPictureControl picture;
        EXPECT_EQ(picture.m_hBitmap, guide);
        ASSERT_TRUE(picture.Attach(id, &host));
        HBITMAP own = nullptr;
        if (c.bitmapWidth != 0) {
            own = RedBitmap(80, 80);
            picture.SetBitmap(own, c.bitmapWidth, c.bitmapHeight);
        }
        // Larger than every painted area, so the pixels just outside it can be read; white shows
        // where nothing was drawn.
        MemoryPicture drawn(120, 300);
        drawn.Fill(RGB(255, 255, 255));
        picture.Draw(drawn.Dc());
        EXPECT_EQ(drawn.At(0, 0), RGB(255, 0, 0));
        // The last painted pixel is red and the next one across or down is white: for 62 by 263
        // these are (61, 262), (62, 0) and (0, 263).
        EXPECT_EQ(drawn.At(c.paintedWidth - 1, c.paintedHeight - 1), RGB(255, 0, 0));
        EXPECT_EQ(drawn.At(c.paintedWidth, 0), RGB(255, 255, 255));
        EXPECT_EQ(drawn.At(0, c.paintedHeight), RGB(255, 255, 255));
        // The control goes before the bitmap it was given, which stays the test's to delete.
        picture.DestroyWindow();
        if (own != nullptr)
            ::DeleteObject(own);
    }
    host.DestroyWindow();
}
