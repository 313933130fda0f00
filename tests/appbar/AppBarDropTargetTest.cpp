// The drop target that reveals a hidden bar: it slides the bar out, takes
// nothing, and once the bar hides moves the cursor off the strip and has the
// windows under it repaint themselves.
#include "AppBarTest.h"

#include "app/AppBarDropTarget.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

namespace
{
class AppBarDropTargetTest : public AppBarTest
{
protected:
    // The reference added here belongs to the test and the bar holds one of its own, so the target
    // can still be examined after the bar is gone.
    CAppBarDropTarget* Target(TestBar* bar)
    {
        auto* target = new CAppBarDropTarget(bar);
        target->AddRef();
        bar->SetDropTarget(target);
        m_target = target;
        return target;
    }
    void TearDown() override
    {
        // The base cleans up first and the test's reference is dropped last, so the target still
        // exists while the bars are taken down.
        AppBarTest::TearDown();
        if (m_target != nullptr)
            m_target->Release();
    }

    CAppBarDropTarget* m_target = nullptr;
};

TEST_F(AppBarDropTargetTest, ADragOverAHiddenBarSlidesItOutAndTakesNothing)
{
    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    CAppBarDropTarget* target = Target(bar);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->DragEnter(nullptr, MK_LBUTTON, POINTL{1, 300}, &effect), S_OK);
    // The source offered copy and move; entering answers with neither, because the drag is only
    // there to bring out the bar.
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(bar->m_bShown, 1);
    EXPECT_EQ(bar->WindowRect(), (RECT{0, 0, 150, 738}));
    ASSERT_TRUE(target->HasRevealedArea());
    // The area reaches down to 768, the bottom of the screen, and so goes 30 pixels beyond the
    // bar's own window.
    EXPECT_EQ(target->RevealedArea(), (RECT{0, 0, 150, 768}));

    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->DragOver(MK_LBUTTON, POINTL{20, 300}, &effect), S_OK);
    // While the drag moves over the bar the answer is copy, unlike on entering and on dropping,
    // where it is none.
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(target->DragLeave(), S_OK);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->Drop(nullptr, 0, POINTL{20, 300}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
}

TEST_F(AppBarDropTargetTest, OnceTheBarHidesTheCursorMovesAwayAndTheStripRepaints)
{
    // A window under the strip that has painted and has nothing to redo.
    CWnd under;
    // Covers x from 0 to 300 and y from 100 to 300, so the bar's 150 pixels lie over its left
    // half.
    ASSERT_TRUE(under.CreateEx(0, AfxRegisterWndClass(0), "Under", WS_POPUP | WS_VISIBLE, 0, 100, 300, 200, nullptr,
                               nullptr));
    m_windows.push_back(under.m_hWnd);
    under.UpdateWindow();
    under.ValidateRect(nullptr);

    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    CAppBarDropTarget* target = Target(bar);
    DWORD effect = 0;
    target->DragEnter(nullptr, MK_LBUTTON, POINTL{1, 300}, &effect);
    ASSERT_TRUE(target->HasRevealedArea());
    // On the strip that is about to be vacated, so the hiding has a cursor to move.
    m_shell.m_cursor = POINT{20, 300};
    // Cleared again after the bar slid out, so that any update region found below comes from the
    // hiding.
    under.ValidateRect(nullptr);

    bar->SetShown(FALSE);
    EXPECT_EQ(bar->m_bShown, 0);
    EXPECT_FALSE(target->HasRevealedArea());
    RECT dirty{};
    EXPECT_TRUE(under.GetUpdateRect(&dirty));
    // What lies under the strip (0 to 150), in its client coordinates.
    EXPECT_EQ(dirty.left, 0);
    EXPECT_GE(dirty.right, 150);
    // Only x changes: the cursor is put beyond the bar's right side at 150, with the clearance
    // added, and keeps its height.
    EXPECT_EQ(m_shell.m_cursor.x, 150 + kCursorClearance);
    EXPECT_EQ(m_shell.m_cursor.y, 300);
    under.DestroyWindow();
}

TEST_F(AppBarDropTargetTest, OnlyAHiddenDockedAutoHideBarIsRevealed)
{
    // Neither bar hides itself, once floating and once docked, so there is nothing to reveal: the
    // window stays put and no area is recorded.
    for (bool floating : {true, false}) {
        TestBar* bar = DockedBar(floating ? AppBarState::edgeFloat : ABE_LEFT, false);
        ASSERT_NE(bar, nullptr);
        CAppBarDropTarget target(bar);
        const RECT before = bar->WindowRect();
        DWORD effect = DROPEFFECT_COPY;
        EXPECT_EQ(target.DragEnter(nullptr, MK_LBUTTON, POINTL{1, 300}, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_FALSE(target.HasRevealedArea());
        EXPECT_EQ(bar->WindowRect(), before);
    }
}

TEST_F(AppBarDropTargetTest, ATargetOutlivingItsBarAnswersAlone)
{
    TestBar* bar = DockedBar(ABE_LEFT, true);
    ASSERT_NE(bar, nullptr);
    CAppBarDropTarget* target = Target(bar);
    // AddRef returns the new count, which makes it a way to read it; the Release that follows
    // undoes the reading.
    EXPECT_EQ(target->AddRef(), 3u);   // the test's, the bar's and this one
    target->Release();
    bar->DestroyWindow();
    // The bar let go of its reference as it went.
    EXPECT_EQ(target->AddRef(), 2u);
    target->Release();
    DWORD effect = DROPEFFECT_COPY;
    // With its bar destroyed the target still answers the drag with success and no effect.
    EXPECT_EQ(target->DragEnter(nullptr, MK_LBUTTON, POINTL{1, 300}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_FALSE(target->HasRevealedArea());
    // There is no bar and no revealed area any more; the test passes if the call simply returns.
    target->BarHidden();
}

TEST_F(AppBarDropTargetTest, AnswersOnlyItsOwnInterfaces)
{
    auto* target = new CAppBarDropTarget(nullptr);
    target->AddRef();
    void* object = nullptr;
    EXPECT_EQ(target->QueryInterface(IID_IDropTarget, &object), S_OK);
    EXPECT_EQ(object, static_cast<IDropTarget*>(target));
    // A successful query adds a reference, so releasing it must lead back to the one the test
    // holds.
    EXPECT_EQ(target->Release(), 1u);
    EXPECT_EQ(target->QueryInterface(IID_IUnknown, &object), S_OK);
    EXPECT_EQ(target->Release(), 1u);
    EXPECT_EQ(target->QueryInterface(IID_IDataObject, &object), E_NOINTERFACE);
    // The pointer still held the last successful answer, so null here shows that the refusal
    // cleared it.
    EXPECT_EQ(object, nullptr);
    // The last reference goes here; the target must not be touched afterwards.
    EXPECT_EQ(target->Release(), 0u);
}
} // namespace
