// The Zip List bar on a real display: one bar docked at the left edge and
// one floating, each listing a few zip files of a test folder, their
// captions drawn with the program's own pictures, saved whole-screen to the
// file that QMX_SCREENSHOT names (zipbar_screenshot.py runs it under Xvfb);
// skipped without it.
#include "AppBarTest.h"
#include "ZipListCatalogue.h"

#include "app/AppBarFrame.h"
#include "app/AppBarZLView.h"
#include "app/base/ProgramMessages.h"
#include "support/GlobalState.h"
#include "support/ScreenCapture.h"
#include "support/SharedBitmapSlot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
constexpr size_t kIconStripSlot = 2;
constexpr int kIconStrip = 125;
}

TEST_F(AppBarTest, ZipBarScreenshot)
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "QMX_SCREENSHOT names no file";
    GlobalState saved;
    SharedBitmapSlot strip(kIconStripSlot, kIconStrip);
    const std::string key = "Software\\Corvane\\Vexlo\\ZipBarShot\\" + std::to_string(::GetCurrentProcessId());
    const std::string previousKey = CAppBarFrame::SetStateKey(key);
    const auto previousKinds = CAppBarFrame::SetWindowKindHandler([](int, int) {});

    // A few zip files in two marked folders.
    ZipListCatalogue zips;
    zips.Make({"Backups", "Downloads"}, {"Backups\\monday.zip", "Backups\\tuesday.zip", "Downloads\\tools.zip",
                                         "Downloads\\photos 2026.zip", "Downloads\\readme.txt"});
    if (HasFatalFailure())
        return;

    const auto make = [&](int edge) {
        auto* frame = new CAppBarFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CAppBarZLView);
        context.m_pCurrentDoc = &zips.list;
        if (!frame->LoadFrame(1, WS_POPUP, nullptr, &context))
            return static_cast<CAppBarFrame*>(nullptr);
        m_windows.push_back(frame->m_hWnd);
        if (auto* view = dynamic_cast<CAppBarZLView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE))) {
            view->OnInitialUpdate();
            view->SendMessage(WM_LISTFOLDER, 0, zips.doc.m_nRoot);
        }
        frame->m_state.edge = edge;
        frame->m_state.autoHide = 0;
        frame->m_state.floating = AppBarState::Rect{400, 200, 625, 500};
        frame->ShowWindow(SW_SHOWNA);
        frame->Dock();
        return frame;
    };
    CAppBarFrame* docked = make(ABE_LEFT);
    CAppBarFrame* floating = make(AppBarState::edgeFloat);
    ASSERT_NE(docked, nullptr);
    ASSERT_NE(floating, nullptr);
    floating->SetForegroundWindow();
    floating->SetActiveWindow();
    SettleWindows();
    for (CAppBarFrame* frame : {docked, floating})
        frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SettleWindows();
    EXPECT_TRUE(SaveScreen(RECT{0, 0, FakeShell::kScreenWidth, FakeShell::kScreenHeight}, path));

    // Gone before the key goes back: each writes its state as it closes.
    docked->DestroyWindow();
    floating->DestroyWindow();
    CAppBarFrame::SetWindowKindHandler(previousKinds);
    CAppBarFrame::SetStateKey(previousKey);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
}
