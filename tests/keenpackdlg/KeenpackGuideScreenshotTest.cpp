// The Keenpack guide on a real display over an archive whose sources
// changed, saved as a bitmap. Runs only when QMX_SCREENSHOT names the file
// (screenshot.py runs it under Xvfb).
#include "KeenpackFixture.h"

#include "operations/GuideMode.h"
#include "operations/guides/KeenpackGuideDlg.h"
#include "support/ScreenCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class KeenpackGuideScreenshot : public KeenpackFixture
{
};
}

TEST_F(KeenpackGuideScreenshot, ChangedArchive)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    MakeChangedArchive();
    CZipDoc* doc = new CZipDoc;
    m_open.push_back(doc);
    ASSERT_TRUE(doc->OnOpenDocument(Archive().c_str()));
    g_ZipObject.m_pCurrentDocument = doc;
    g_ZipObject.m_archiveFileName = "keen.zip";
    doc->ResetKeenpackState();
    ASSERT_TRUE(doc->ClassifyKeenpackMembers());
    doc->RescanKeenpackSources();
    GuideMode = kGuideKeenpackFromUpdate;
    CKeenpackGuideDlg dialog;
    ASSERT_TRUE(dialog.Create(IDD_KEENPACK_GUIDE));
    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();
    SettleWindows();
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_TRUE(SaveScreen(window, path));
    dialog.DestroyWindow();
}
