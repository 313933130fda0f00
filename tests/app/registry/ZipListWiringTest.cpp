// The Vaz Evedudavi list's hooks as the program's wiring installs them: a
// press makes the list the docking frame's key target, and "Show home
// folder" opens a new Navigator window on the folder.
#include "MainFrameFixture.h"

#include "app/DockingFrame.h"
#include "app/ProgramRes.h"
#include "views/FilePane.h"
#include "views/ZipListView.h"
#include "views/ZipNavigator.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace
{
class ZipListWiringTest : public MainFrameFixture
{
protected:
    // The hook the wiring installed, put back at once.
    static CZipListView::KeyTargetHook KeyTargetHook()
    {
        CZipListView::KeyTargetHook hook = CZipListView::SetKeyTargetHook({});
        CZipListView::SetKeyTargetHook(hook);
        return hook;
    }
    static CZipListView::OpenNavigatorHook NavigatorHook()
    {
        CZipListView::OpenNavigatorHook hook = CZipListView::SetOpenNavigatorHook({});
        CZipListView::SetOpenNavigatorHook(hook);
        return hook;
    }
    int UsedNavigatorSlots() const
    {
        int used = 0;
        for (CZipNavigator* frame : theApp.m_pNavigators)
            used += frame != nullptr ? 1 : 0;
        return used;
    }
};

TEST_F(ZipListWiringTest, APressedListBecomesTheDockingFramesKeyTarget)
{
    auto hook = KeyTargetHook();
    ASSERT_TRUE(hook);
    // Without a docking frame there is nobody to tell.
    theApp.m_pDockingFrame = nullptr;
    CFilePane view;
    hook(&view);

    auto* dock = new CDockingFrame;
    ASSERT_TRUE(dock->LoadFrame(IDR_DOCKEDLIST, 0, nullptr, nullptr));
    theApp.m_pDockingFrame = dock;
    hook(&view);
    EXPECT_EQ(dock->GetKeyTarget(), &view);
    EXPECT_EQ(dock->m_bKeyTarget, 1);
    // What is not a files view holds no keys.
    CWnd other;
    hook(&other);
    EXPECT_EQ(dock->GetKeyTarget(), nullptr);
    EXPECT_EQ(dock->m_bKeyTarget, 0);
    theApp.m_pDockingFrame = nullptr;
    dock->DestroyWindow();
}

TEST_F(ZipListWiringTest, ShowHomeFolderOpensANewNavigatorOnTheFolder)
{
    ASSERT_TRUE(::CreateDirectoryA((m_folder / "Home").c_str(), nullptr));
    m_folder.WriteFile("Home\\a.zip", "");
    int node = -1;
    ASSERT_EQ(m_catalogue.FindPathNode((m_folder / "Home").c_str(), node, "*.*", FALSE, nullptr), 0);
    ASSERT_NE(node, -1);
    auto hook = NavigatorHook();
    ASSERT_TRUE(hook);

    // The window is made with the folder as the initial node of its views.
    std::vector<int> initialNodes;
    AppServices::WindowActivatedHook activated = AppServices::SetWindowActivated({});
    AppServices::SetWindowActivated([&](int kind, CFrameWnd* frame) {
        initialNodes.push_back(g_nInitialNode);
        activated(kind, frame);
    });
    hook(-1);   // no folder: nothing
    EXPECT_EQ(UsedNavigatorSlots(), 0);
    hook(node);
    ASSERT_EQ(UsedNavigatorSlots(), 1);
    hook(node);   // a new window each time, never a reused one
    EXPECT_EQ(UsedNavigatorSlots(), 2);
    AppServices::SetWindowActivated(activated);
    ASSERT_FALSE(initialNodes.empty());
    EXPECT_EQ(initialNodes.front(), node);
    EXPECT_EQ(g_nInitialNode, -1);
    theApp.CloseNavigatorWindows();
}
}
