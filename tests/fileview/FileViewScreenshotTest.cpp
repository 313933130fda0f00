// Two file lists of one test folder on a real display, saved as a bitmap:
// the left one active (highlighted selection, focus rectangle), the right
// one inactive (grey selection), icons from a stand-in strip. Runs only
// when QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb).
#include "support/GlobalStateTest.h"
#include "support/ScreenCapture.h"
#include "support/TestFolder.h"

#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "framework/framework.h"
#include "views/FileView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{
class ShotApp : public CWinApp
{
public:
    ShotApp() : CWinApp("File View Screenshot") {}
};

class FileViewScreenshot : public GlobalStateTest
{
};

CFileView* OpenList(CComputerDoc& doc, int node, const CRect& place, const char* title)
{
    // A frame window deletes itself once its window is destroyed, so it must come from the heap
    // and the caller ends it with DestroyWindow, not delete.
    auto* frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CFileView);
    context.m_pCurrentDoc = &doc;
    if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW, place, nullptr, nullptr, 0, &context))
        return nullptr;
    auto* view = static_cast<CFileView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    // The frame is created directly, without a document template that would send the first update,
    // so the view gets it by hand before it is told to list a folder.
    view->OnInitialUpdate();
    view->SendMessage(WM_LISTFOLDER, 0, node);
    frame->ShowWindow(SW_SHOW);
    return view;
}

void ClickRow(CFileView* view, int row, WPARAM modifiers)
{
    // The row counts from the top of the window, so this suits an unscrolled list only. With a
    // line height of 16, row 2 is hit at y 40.
    const LPARAM at = MAKELPARAM(200, row * view->m_nLineHeight + view->m_nLineHeight / 2);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, at);
    view->SendMessage(WM_LBUTTONUP, modifiers, at);
}
}

TEST_F(FileViewScreenshot, ActiveAndInactiveLists)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    ShotApp app;
    CComputerDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    g_pComputerDoc = &doc;
    TestFolder folder;
    for (const char* dir : {"Archives", "Pictures"})
        ASSERT_TRUE(CreateDirectoryA((folder / dir).c_str(), nullptr));
    for (const char* name : {"backup.zip", "notes.txt", "setup.exe", "readme.doc", "photo.jpg", "tools.zip"})
        folder.WriteFile(name, name);
    SetFileAttributesA((folder / "notes.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    int node = -1;
    ASSERT_EQ(doc.FindPathNode(folder.Path().c_str(), node, "*.*", FALSE, nullptr), 0);
    HBITMAP strip = MakeStandInIconStrip();
    // The strip is in its slot before the lists are first painted, and the slot is cleared again
    // before the bitmap is deleted.
    g_hSharedBitmaps[2] = strip;

    CFileView* active = OpenList(doc, node, CRect(20, 20, 320, 300), "Active");
    CFileView* inactive = OpenList(doc, node, CRect(330, 20, 630, 300), "Inactive");
    ASSERT_NE(active, nullptr);
    ASSERT_NE(inactive, nullptr);
    SettleWindows();   // rows are placed when they are painted
    for (CFileView* view : {active, inactive}) {
        // The plain click sets the start and the Shift click extends to it, so rows 2 to 4 are
        // selected, below the two folders.
        ClickRow(view, 2, 0);
        ClickRow(view, 4, MK_SHIFT);
    }
    active->GetParentFrame()->SetForegroundWindow();
    // The clicks ended in the right list, so the focus is moved back before both lists are
    // repainted in their active and inactive colours.
    active->SetFocus();
    SettleWindows();
    active->Invalidate();
    inactive->Invalidate();
    SettleWindows();
    // The rectangle spans both frames, from the left edge of the first to the right edge of the
    // second.
    EXPECT_TRUE(SaveScreen(CRect(20, 20, 630, 300), path));
    SetFileAttributesA((folder / "notes.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    // The frames go while the document and the application object, both locals here, still exist.
    active->GetParentFrame()->DestroyWindow();
    inactive->GetParentFrame()->DestroyWindow();
    g_hSharedBitmaps[2] = nullptr;
    DeleteObject(strip);
}
