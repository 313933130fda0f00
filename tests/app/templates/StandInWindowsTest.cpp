// What the window registry and start-up rely on in the stand-in windows:
// Explorer and Navigator windows report activation and their end, keep
// their location in the view-state record; the control panel finds its
// place; the splash ends at frame 44.
#include "ProgramWindowsTest.h"

#include "app/FlashFrame.h"
#include "app/SplashFrame.h"
#include "app/base/AppServices.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "views/ZipExplorer.h"
#include "views/ZipNavigator.h"
#include "views/ZipView.h"

#include <vector>

namespace
{
struct Report
{
    int kind;
    CFrameWnd* frame;
    BOOL quitWhenPossible;   // -1 for an activation
    bool operator==(const Report&) const = default;
};

void PrintTo(const Report& r, std::ostream* os)
{
    *os << "{kind " << r.kind << ", " << r.frame << ", " << r.quitWhenPossible << "}";
}

class StandInWindowsTest : public ProgramWindowsTest
{
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        AppServices::SetWindowActivated([this](int kind, CFrameWnd* frame) { m_activated.push_back({kind, frame, -1}); });
        AppServices::SetWindowClosed(
            [this](int kind, CFrameWnd* frame, BOOL quit) { m_closed.push_back({kind, frame, quit}); });
    }
    template <typename Frame>
    Frame* OpenIn(CMultiDocTemplate* docTemplate)
    {
        CDocument* doc = docTemplate->OpenDocumentFile(nullptr);
        return doc != nullptr ? dynamic_cast<Frame*>(FrameOf(doc)) : nullptr;
    }
    CZipExplorer* OpenExplorer()
    {
        auto* explorers = new CMultiDocTemplate(IDR_EXPLORER, RUNTIME_CLASS(CZipDoc), RUNTIME_CLASS(CZipExplorer),
                                                RUNTIME_CLASS(CZipView));
        m_app.AddDocTemplate(explorers);
        return OpenIn<CZipExplorer>(explorers);
    }
    // Only the activations that name these frames.
    std::vector<Report> ActivationsOf(std::initializer_list<CFrameWnd*> frames) const
    {
        std::vector<Report> out;
        for (const Report& r : m_activated)
            for (CFrameWnd* f : frames)
                if (r.frame == f && (out.empty() || !(out.back() == r)))
                    out.push_back(r);
        return out;
    }

    std::vector<Report> m_activated;
    std::vector<Report> m_closed;
};

TEST_F(StandInWindowsTest, AnExplorerReportsItsActivationAndItsCloseOnce)
{
    CZipExplorer* explorer = OpenExplorer();
    ASSERT_NE(explorer, nullptr);
    EXPECT_EQ(::GetParent(explorer->m_hWnd), nullptr);
    PumpWaiting();
    EXPECT_EQ(ActivationsOf({explorer}), (std::vector<Report>{{1, explorer, -1}}));
    ASSERT_NE(explorer->GetArchiveView(), nullptr);
    EXPECT_EQ(explorer->GetArchiveView(), explorer->GetActiveView());

    explorer->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_closed, (std::vector<Report>{{1, explorer, TRUE}}));
}

TEST_F(StandInWindowsTest, AnExplorerDestroyedWithoutACloseStillReportsItsEnd)
{
    CZipExplorer* explorer = OpenExplorer();
    ASSERT_NE(explorer, nullptr);
    explorer->DestroyWindow();
    EXPECT_EQ(m_closed, (std::vector<Report>{{1, explorer, TRUE}}));
}

TEST_F(StandInWindowsTest, NavigatorsReportEachMDIActivationAndTheirDestruction)
{
    auto* navigators = new CMultiDocTemplate(IDR_NAVIGATOR, RUNTIME_CLASS(CZipDoc), RUNTIME_CLASS(CZipNavigator),
                                             RUNTIME_CLASS(CZipView));
    m_app.AddDocTemplate(navigators);
    auto* first = OpenIn<CZipNavigator>(navigators);
    auto* second = OpenIn<CZipNavigator>(navigators);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(::GetParent(::GetParent(first->m_hWnd)), m_main->m_hWnd);
    m_main->MDIActivate(first);
    PumpWaiting();
    EXPECT_EQ(ActivationsOf({first, second}),
              (std::vector<Report>{{2, first, -1}, {2, second, -1}, {2, first, -1}}));
    EXPECT_NE(first->GetArchiveView(), nullptr);

    second->DestroyWindow();
    EXPECT_EQ(m_closed, (std::vector<Report>{{2, second, FALSE}}));
}

// The view-state record keeps what it was given and carries the location.
template <typename Frame>
void CheckViewState(Frame* frame)
{
    WindowOptionRecord options;
    options.SetInt(16, 3);
    options.SetPath("C:\\old.zip");
    frame->ApplyWindowOptions(options);
    frame->ShowLocation("C:\\Archives\\one.zip", -1, -1);

    WindowOptionRecord saved;
    frame->SaveViewState(saved);
    EXPECT_EQ(saved.Int(16), 3);
    EXPECT_EQ(saved.Path(), "C:\\Archives\\one.zip");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.Data()) + WindowOptionRecord::kPathOffset),
              "C:\\Archives\\one.zip");

    WindowOptionRecord restored;
    restored.SetPath("D:\\two.zip");
    frame->RestoreViewState(restored);
    EXPECT_EQ(frame->LocationPath(), "D:\\two.zip");
}

TEST_F(StandInWindowsTest, ExplorerAndNavigatorKeepTheirLocationInTheViewState)
{
    auto* explorer = new CZipExplorer;
    CheckViewState(explorer);
    explorer->LeaveArchive();
    EXPECT_EQ(explorer->LocationPath(), "");
    delete explorer;

    auto* navigator = new CZipNavigator;
    CheckViewState(navigator);
    delete navigator;
}

TEST_F(StandInWindowsTest, TheControlPanelTakesItsStoredPlaceOrTheMiddle)
{
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    struct Case
    {
        int left, top;
        bool centred;
    };
    const Case cases[] = {{120, 80, false}, {0, 50, false}, {40, 0, false}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        g_ZipObject.m_controlPanelLeft = c.left;
        g_ZipObject.m_controlPanelTop = c.top;
        auto* panel = new CFlashFrame;
        ASSERT_TRUE(panel->Create());
        EXPECT_FALSE(panel->IsWindowVisible());
        EXPECT_EQ(panel->GetTitle(), "Vexlo");
        RECT r = {};
        ::GetWindowRect(panel->m_hWnd, &r);
        if (c.centred) {
            EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1);
            EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1);
        } else {
            EXPECT_EQ(r.left, c.left);
            EXPECT_EQ(r.top, c.top);
        }
        panel->DestroyWindow();
    }
}

TEST_F(StandInWindowsTest, TheSplashPlaysToFrame44AndStopsThere)
{
    auto* splash = new CSplashFrame;
    ASSERT_TRUE(splash->Create());
    EXPECT_TRUE(splash->IsWindowVisible());
    EXPECT_TRUE(::GetWindowLongPtrA(splash->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // 44 frames at 12 a second: well within the bound.
    DWORD start = ::GetTickCount();
    while (splash->CurrentFrame() >= 0 && splash->CurrentFrame() < 44 && ::GetTickCount() - start < 20000) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpWaiting();
    }
    EXPECT_EQ(splash->CurrentFrame(), 44);
    ::Sleep(200);
    PumpWaiting();
    EXPECT_EQ(splash->CurrentFrame(), 44);
    splash->DestroyWindow();
}
}
