// Two folder trees of one test folder on a real display, saved as a
// bitmap: the left one focused (highlighted selection, focus rectangle),
// the right one not (grey selection, the focus folder in silver), with
// branch lines, the four box cells and icons from stand-in bitmaps. Runs
// only when QMX_SCREENSHOT names the file (screenshot.py runs it under Xvfb).
#include "support/GlobalStateTest.h"
#include "support/ScreenCapture.h"
#include "support/TestFolder.h"

#include "app/base/ProgramGlobals.h"
#include "app/base/ProgramMessages.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "framework/framework.h"
#include "views/TreeLayout.h"
#include "views/TreeView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
class ShotApp : public CWinApp
{
public:
    ShotApp() : CWinApp("Tree View Screenshot") {}
};

// The four 7 x 7 box cells, stacked: empty, minus (expanded), plus
// (collapsed), and a grey box with a dot (not yet listed).
HBITMAP MakeBoxes()
{
    // The bitmap is made compatible with the screen and not with the memory DC: a new memory DC
    // holds a monochrome bitmap, so one made from it would lose the grey of the last cell.
    HDC screen = ::GetDC(nullptr);
    HBITMAP boxes = ::CreateCompatibleBitmap(screen, 7, 28);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(memory, boxes);
    RECT all = {0, 0, 7, 28};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    for (int cell = 0; cell < 4; ++cell) {
        // Cell 2 covers y 14 to 20: its bar lies at y 17 from x 2 to 4 and its upright at x 3 from
        // y 16 to 18, which together make the plus.
        const int y = cell * 7;
        RECT frame = {0, y, 7, y + 7};
        ::FrameRect(memory, &frame, static_cast<HBRUSH>(::GetStockObject(cell == 3 ? GRAY_BRUSH : BLACK_BRUSH)));
        if (cell == 1 || cell == 2)
            for (int x = 2; x <= 4; ++x)
                ::SetPixel(memory, x, y + 3, 0);
        if (cell == 2)
            for (int dy = 2; dy <= 4; ++dy)
                ::SetPixel(memory, 3, y + dy, 0);
        if (cell == 3)
            ::SetPixel(memory, 3, y + 3, RGB(128, 128, 128));
    }
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // The bitmap is out of the DC again by now, and the caller owns it and has to delete it.
    return boxes;
}


class TreeViewScreenshot : public GlobalStateTest
{
};

// Here node is a catalogue folder index, while Press takes an index into the view's node block;
// NodeOfFolder turns the first into the second. Returns null when the frame cannot be created.
CTreeView* OpenTree(CComputerDoc& doc, int node, const CRect& place, const char* title)
{
    auto* frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTreeView);
    context.m_pCurrentDoc = &doc;
    if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW, place, nullptr, nullptr, 0, &context))
        return nullptr;
    auto* view = static_cast<CTreeView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    // Called by hand because the frame is created directly, with no document template to send the
    // initial update.
    view->OnInitialUpdate();
    frame->ShowWindow(SW_SHOW);
    view->SendMessage(WM_OPENITEM, 0, node);
    return view;
}

void Press(CTreeView* view, int node, bool box, WPARAM modifiers)
{
    const TreeNode& n = view->m_nodeBlock[node];
    // The scroll position counts rows, not pixels: row 5 with position 2 and a line height of 16
    // gives 3 * 16 + 8 = 56, the middle of the row.
    const int y = (n.row - view->m_nVertPos) * view->m_nLineHeight + view->m_nLineHeight / 2;
    int x = TreeNodeX(view->m_nLeftMargin, n.depth, view->m_nHorzPos, view->m_nHorzUnit);
    if (!box)
        x = TreeLabelX(x, view->m_nHorzUnit, view->m_nLabelOffset) + 3;
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, MAKELPARAM(x, y));
    view->SendMessage(WM_LBUTTONUP, modifiers, MAKELPARAM(x, y));
    view->UpdateWindow();
}

int Child(CComputerDoc& doc, int folder, const char* name)
{
    return doc.FindSiblingByName(name, doc.m_pFolders[folder].firstChild);
}
}

TEST_F(TreeViewScreenshot, FocusedAndUnfocusedTrees)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    ShotApp app;
    CComputerDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    g_pComputerDoc = &doc;
    TestFolder folder;
    // CreateDirectory makes one level at a time, so each parent stands before its children in the
    // list.
    for (const char* dir : {"Archives", "Archives\\2024", "Archives\\2025", "Music", "Pictures", "Pictures\\Trips",
                            "Projects", "Projects\\qmx", "Projects\\web"})
        ASSERT_TRUE(CreateDirectoryA((folder / dir).c_str(), nullptr));
    folder.WriteFile("Archives\\2024\\old.zip", "zip");
    folder.WriteFile("Pictures\\photo.jpg", "jpg");
    int top = -1;
    ASSERT_EQ(doc.FindPathNode(folder.Path().c_str(), top, "*.*", FALSE, nullptr), 0);
    HBITMAP boxes = MakeBoxes();
    HBITMAP strip = MakeStandInIconStrip();
    // Both slots are filled before a tree opens, so that the first paint already finds the
    // bitmaps.
    g_hSharedBitmaps[1] = boxes;
    g_hSharedBitmaps[2] = strip;

    CTreeView* focused = OpenTree(doc, top, CRect(20, 20, 340, 420), "Focused");
    CTreeView* other = OpenTree(doc, top, CRect(350, 20, 670, 420), "Not focused");
    ASSERT_NE(focused, nullptr);
    ASSERT_NE(other, nullptr);
    SettleWindows();
    for (CTreeView* view : {focused, other}) {
        // The top folder is opened first, since its children get tree nodes through that expansion
        // and the presses below look those nodes up.
        Press(view, view->NodeOfFolder(top), true, 0);
        const int archives = Child(doc, top, "Archives");
        const int projects = Child(doc, top, "Projects");
        Press(view, view->NodeOfFolder(archives), true, 0);
        Press(view, view->NodeOfFolder(projects), true, 0);
        Press(view, view->NodeOfFolder(Child(doc, archives, "2024")), false, 0);
        Press(view, view->NodeOfFolder(Child(doc, top, "Music")), false, MK_CONTROL);
        // This plain press starts the selection anew. Ctrl then adds web, and the second press on
        // qmx, again with Ctrl, leaves the focus on a folder apart from the selected one.
        Press(view, view->NodeOfFolder(Child(doc, projects, "qmx")), false, 0);
        Press(view, view->NodeOfFolder(Child(doc, projects, "web")), false, MK_CONTROL);
        Press(view, view->NodeOfFolder(Child(doc, projects, "qmx")), false, MK_CONTROL);
    }
    // Both trees are repainted after the focus has settled, because the selection colours depend
    // on it and the picture is taken from the screen itself.
    focused->GetParentFrame()->SetForegroundWindow();
    focused->SetFocus();
    SettleWindows();
    focused->Invalidate();
    other->Invalidate();
    SettleWindows();
    EXPECT_EQ(::GetFocus(), focused->m_hWnd);
    EXPECT_TRUE(SaveScreen(CRect(20, 20, 670, 420), path));
    focused->GetParentFrame()->DestroyWindow();
    other->GetParentFrame()->DestroyWindow();
    // The frames are gone before the slots are cleared and the bitmaps deleted, so no window can
    // paint from a dead handle.
    g_hSharedBitmaps[1] = g_hSharedBitmaps[2] = nullptr;
    DeleteObject(boxes);
    DeleteObject(strip);
}
