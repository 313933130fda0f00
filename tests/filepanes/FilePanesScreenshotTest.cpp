// A Vaz Evedudavi list of two marked folders on a real display, its tiled
// background behind the rows, saved as a bitmap. Runs only when
// QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb).
#include "support/GlobalStateTest.h"
#include "support/ScreenCapture.h"
#include "support/TestFolder.h"

#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderNode.h"
#include "engine/catalogue/ListDoc.h"
#include "framework/framework.h"
#include "views/ZipListView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
class ShotApp : public CWinApp
{
public:
    ShotApp() : CWinApp("File Panes Screenshot") {}
};

class FilePanesScreenshot : public GlobalStateTest
{
};
}

TEST_F(FilePanesScreenshot, ZipListWithTiledBackground)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    // A variable set to nothing counts as not set; either way the case skips before any window is
    // made.
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    ShotApp app;
    CComputerDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    g_pComputerDoc = &doc;
    TestFolder folder;
    for (const char* dir : {"Backups", "Downloads"})
        ASSERT_TRUE(CreateDirectoryA((folder / dir).c_str(), nullptr));
    // The filter keeps readme.txt out of the list, so three rows are shown. Each content is 200
    // characters plus the name, such as 218 bytes for monday.zip and 219 for tuesday.zip.
    for (const char* name : {"Backups\\monday.zip", "Backups\\tuesday.zip", "Downloads\\tools.zip",
                             "Downloads\\readme.txt"})
        folder.WriteFile(name, std::string(200, 'x') + name);
    CListDoc list;
    // The list lives on the stack, so it must not delete itself when its last view closes.
    list.m_bAutoDelete = FALSE;
    list.m_strFilter = "*.ZIP";
    for (const char* dir : {"Backups", "Downloads"}) {
        int node = -1;
        ASSERT_EQ(doc.FindPathNode((folder / dir).c_str(), node, "*.*", FALSE, nullptr), 0);
        list.MarkFolder(node, LN_MARKED);
    }
    // Made with new because a frame window deletes itself once DestroyWindow has run.
    auto* frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CZipListView);
    context.m_pCurrentDoc = &list;
    ASSERT_TRUE(frame->Create(nullptr, "Vaz Evedudavi", WS_OVERLAPPEDWINDOW, CRect(20, 20, 520, 300), nullptr,
                              nullptr, 0, &context));
    auto* view = static_cast<CZipListView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    ASSERT_NE(view, nullptr);
    // Called by hand, as no document template creates this frame and makes the call.
    view->OnInitialUpdate();
    view->SendMessage(WM_LISTFOLDER, 0, doc.m_nRoot);
    frame->ShowWindow(SW_SHOW);
    SettleWindows();
    // The middle of the first row, well to the right of its name: the click selects the row
    // without opening the file.
    const LPARAM at = MAKELPARAM(400, view->m_nLineHeight / 2);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view->SendMessage(WM_LBUTTONUP, 0, at);
    frame->SetForegroundWindow();
    view->SetFocus();
    view->Invalidate();
    SettleWindows();
    // The same screen rectangle the frame was created with; the capture reads the display, so the
    // frame has to be in front and painted by now.
    EXPECT_TRUE(SaveScreen(CRect(20, 20, 520, 300), path));
    frame->DestroyWindow();
}
