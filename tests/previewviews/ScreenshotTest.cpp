// The two preview views on a real display, saved as bitmaps: a picture
// fitted to the view with its caption, and a hexadecimal dump with its
// title. Run only when QMX_SCREENSHOT names the file (screenshot.py runs
// them under Xvfb); the pictures are looked at, not compared.
#include "PreviewViewsFixture.h"

#include "../preview/BmpFixture.h"

#include "support/ScreenCapture.h"
#include "views/DIBview.h"
#include "views/Preview.h"
#include "views/PictureReaders.h"

#include <cstdlib>
#include <string>

namespace
{
const char* ScreenshotPath()
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    return path != nullptr && *path != '\0' ? path : nullptr;
}

void SaveFrame(CFrameWnd* frame)
{
    frame->UpdateWindow();
    SettleWindows();
    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, ScreenshotPath()));
}

using PictureScreenshot = PreviewViewTest<CDIBview>;
using DumpScreenshot = PreviewViewTest<CPreview>;
}

TEST_F(PictureScreenshot, FittedPictureWithCaption)
{
    if (ScreenshotPath() == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    m_frame->SetWindowText("Picture Preview");
    m_frame->MoveWindow(0, 0, 480, 360);
    BmpShape shape;
    shape.width = 48;
    shape.height = 24;
    const BmpFile file = MakeBmp(shape);
    ASSERT_TRUE(m_view->LoadPicture(kPreviewKindBmp, file.bytes.data(), file.bytes.size(), "eight colours.bmp"));
    m_view->SetFit();
    SaveFrame(m_frame);
}

TEST_F(DumpScreenshot, HexDumpWithTitle)
{
    if (ScreenshotPath() == nullptr)
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    m_frame->SetWindowText("Text Preview");
    m_frame->MoveWindow(0, 0, 700, 360);
    std::string data = "PK\x03\x04 binary preview of a few bytes: ";
    for (int i = 0; i < 200; ++i)
        data += static_cast<char>(i * 7);
    m_view->SetBinaryMode(TRUE);
    ASSERT_TRUE(m_view->SetData(8, data.data(), data.size(), "member.bin"));
    SaveFrame(m_frame);
}
