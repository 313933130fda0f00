// The preview pane of an Explorer over a folder of samples, one picture per
// case: the statistics of a zip file, a text, a program's hex dump, a BMP,
// a GIF, a JPEG fitted and zoomed, the slide bar of two selected items and
// a picture fitted to the screen in full screen. The pictures come from QMX_PREVIEW_SAMPLES
// (screenshot.py makes them); the cases run only when QMX_SCREENSHOT names
// the file to write.
#include "ExplorerFixture.h"

#include "framework/ToolBar.h"
#include "support/ScreenCapture.h"
#include "views/FilePane.h"
#include "views/PrevFrame.h"
#include "views/ZipExplorer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace
{
constexpr UINT kInitiate = 33071;
constexpr UINT kBinaryText = 33094;
constexpr UINT kFitToWindow = 33080;
constexpr UINT kBigger = 33078;
constexpr UINT kFullScreen = 33097;

std::string ReadSample(const char* folder, const char* name)
{
    std::ifstream in(std::string(folder) + "\\" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PreviewScreenshot : public ExplorerFixture
{
protected:
    void SetUp() override
    {
        ExplorerFixture::SetUp();
        m_path = ScreenshotPath();
        const char* samples = std::getenv("QMX_PREVIEW_SAMPLES");
        if (m_path == nullptr || samples == nullptr || *samples == '\0')
            GTEST_SKIP() << "QMX_SCREENSHOT and QMX_PREVIEW_SAMPLES name no files";
        for (const char* name : {"sunset.bmp", "stripes.gif", "harbour.jpg"}) {
            const std::string bytes = ReadSample(samples, name);
            ASSERT_FALSE(bytes.empty()) << name;
            m_folder.WriteFile(name, bytes);
        }
        m_folder.WriteFile("readme.txt",
                           "Vexlo preview\r\n=============\r\n\r\nThis text file is shown in the text view with "
                           "its name as the title.\r\nLines end with CR LF; long lines wrap after 125 "
                           "characters.\r\n\r\n  * one\r\n  * two\r\n  * three\r\n");
        std::string program = "MZ\x90";
        for (int i = 0; i < 400; ++i)
            program += static_cast<char>(i * 7);
        program += "This program cannot be run in DOS mode.";
        m_folder.WriteFile("tool.exe", program);
        m_explorer = OpenExplorer(m_folder.Path());
        ASSERT_NE(m_explorer, nullptr);
        m_explorer->SetWindowPos(nullptr, 40, 40, 760, 480, SWP_NOZORDER);
        m_frame = dynamic_cast<CPrevFrame*>(m_explorer->m_pPreviewFrame);
        ASSERT_NE(m_frame, nullptr);
    }
    void Select(std::initializer_list<const char*> names)
    {
        CFilePane* pane = m_explorer->m_pFilePane;
        pane->ClearMarks(-1, 0);
        for (const char* name : names) {
            int key = pane->StepItem(1, -1, 0);
            while (key != -1 && std::string(pane->GetItemNamePtr(key)) != name)
                key = pane->StepItem(2, key, 0);
            ASSERT_NE(key, -1) << name;
            pane->MarkRange(key, key, 1);
        }
        pane->Invalidate();
        Command(m_explorer, kInitiate);
    }
    void Press(UINT id)
    {
        m_frame->SendMessage(WM_COMMAND, id);
    }
    void Save()
    {
        EXPECT_TRUE(SaveWindowPicture(m_explorer, m_path));
    }

    const char* m_path = nullptr;
    CZipExplorer* m_explorer = nullptr;
    CPrevFrame* m_frame = nullptr;
};

TEST_F(PreviewScreenshot, Statistics)
{
    Select({"one.zip"});
    EXPECT_EQ(m_explorer->m_nPreviewView, 0);
    Save();
}

TEST_F(PreviewScreenshot, Text)
{
    Select({"readme.txt"});
    EXPECT_EQ(m_explorer->m_nPreviewView, 1);
    Save();
}

TEST_F(PreviewScreenshot, Hex)
{
    // Wide enough for whole lines of the dump.
    m_explorer->SetWindowPos(nullptr, 20, 20, 980, 600, SWP_NOZORDER);
    Select({"tool.exe"});
    CToolBar& bar = m_frame->GetBar(CPrevFrame::textBar);
    const int index = bar.CommandToIndex(kBinaryText);
    ASSERT_GE(index, 0);
    // As a click on the check button leaves it.
    bar.SetButtonStyle(index, TBBS_CHECKBOX | TBBS_CHECKED);
    Press(kBinaryText);
    EXPECT_EQ(m_explorer->m_nPreviewView, 1);
    Save();
}

TEST_F(PreviewScreenshot, Bmp)
{
    Select({"sunset.bmp"});
    EXPECT_EQ(m_explorer->m_nPreviewView, 2);
    Save();
}

TEST_F(PreviewScreenshot, Gif)
{
    Select({"stripes.gif"});
    EXPECT_EQ(m_explorer->m_nPreviewView, 2);
    Save();
}

TEST_F(PreviewScreenshot, JpegFitted)
{
    Select({"harbour.jpg"});
    EXPECT_EQ(m_explorer->m_nPreviewView, 2);
    Press(kFitToWindow);
    Save();
}

TEST_F(PreviewScreenshot, JpegZoomed)
{
    Select({"harbour.jpg"});
    EXPECT_EQ(m_explorer->m_nPreviewView, 2);
    for (int i = 0; i < 3; ++i)
        Press(kBigger);
    Save();
}

TEST_F(PreviewScreenshot, SlideBar)
{
    Select({"readme.txt", "stripes.gif"});
    EXPECT_TRUE(m_frame->GetBar(CPrevFrame::slideBar).GetStyle() & WS_VISIBLE);
    Save();
}

TEST_F(PreviewScreenshot, FullScreen)
{
    Select({"sunset.bmp"});
    Press(kFullScreen);
    EXPECT_TRUE(m_frame->IsFullScreen());
    // Xvfb runs no window manager, which is what sizes a maximised window
    // under Wine's x11 driver: the case does its part, without the maximised
    // style that would leave the size to it again.
    CRect desktop;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    CRect cover = desktop;
    cover.InflateRect(2, 2);
    m_frame->ModifyStyle(WS_MAXIMIZE, 0);
    m_frame->MoveWindow(&cover, TRUE);
    m_frame->RecalcLayout();
    // The picture fills the screen.
    Press(kFitToWindow);
    SettleWindows();
    EXPECT_TRUE(SaveScreen(desktop, m_path));
    Press(kFullScreen);
    EXPECT_FALSE(m_frame->IsFullScreen());
}
}
