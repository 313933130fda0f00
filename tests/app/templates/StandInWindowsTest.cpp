// What the window registry and start-up rely on in the program's windows:
// Explorer and Navigator windows report activation and their end and write
// their layout into the window-state record.
#include "ProgramWindowsTest.h"

#include "app/base/AppServices.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "views/ZipExplorer.h"
#include "views/ZipNavigator.h"
#include "views/ZipView.h"

#include <vector>

namespace
{
// Records what Explorer and Navigator windows report through AppServices and compares it with
// expected lists. The fixture installs its two callbacks after the base SetUp; each test then
// opens windows through a document template, and activates, closes or destroys them. Activations
// are read after pumping the queue, while the end of a window is checked straight after the call
// that caused it. The last test needs no windows and looks only at the layout written into a
// record.
struct Report
{
    int kind;
    CFrameWnd* frame;
    BOOL quitWhenPossible;   // -1 for an activation
    bool operator==(const Report&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print reports in failed
// comparisons.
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
        // The -1 is neither TRUE nor FALSE, so an activation never equals a close report.
        AppServices::SetWindowActivated([this](int kind, CFrameWnd* frame) { m_activated.push_back({kind, frame, -1}); });
        AppServices::SetWindowClosed(
            [this](int kind, CFrameWnd* frame, BOOL quit) { m_closed.push_back({kind, frame, quit}); });
    }
    template <typename Frame>
    Frame* OpenIn(CMultiDocTemplate* docTemplate)
    {
        // A null path opens a new, empty document.
        CDocument* doc = docTemplate->OpenDocumentFile(nullptr);
        CView* view = doc != nullptr ? FirstView(doc) : nullptr;
        // The view sits in a sub-frame of the window.
        for (CWnd* w = view; w != nullptr; w = w->GetParent())
            if (auto* frame = dynamic_cast<Frame*>(w))
                return frame;
        return nullptr;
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
        // Drops reports about other frames and merges equal neighbours: A, A, B, A becomes A, B,
        // A. A repeated report of one activation therefore does not fail a test, but a return to
        // an earlier window still counts.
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
    // An Explorer is a window of its own, not a child of the main frame.
    EXPECT_EQ(::GetParent(explorer->m_hWnd), nullptr);
    PumpWaiting();
    EXPECT_EQ(ActivationsOf({explorer}), (std::vector<Report>{{1, explorer, -1}}));
    ASSERT_NE(explorer->GetZipView(), nullptr);
    EXPECT_EQ(explorer->GetZipView(), explorer->GetActiveView());

    explorer->SendMessage(WM_CLOSE);
    // Comparing the whole list also rules out a second report when the close goes on to destroy
    // the window.
    EXPECT_EQ(m_closed, (std::vector<Report>{{1, explorer, TRUE}}));
}

TEST_F(StandInWindowsTest, AnExplorerDestroyedWithoutACloseStillReportsItsEnd)
{
    CZipExplorer* explorer = OpenExplorer();
    ASSERT_NE(explorer, nullptr);
    // Skips WM_CLOSE, so the report has to come from the destruction itself.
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
    // An MDI child's parent is the MDI client window, and that window's parent is the main frame.
    EXPECT_EQ(::GetParent(::GetParent(first->m_hWnd)), m_main->m_hWnd);
    // The second Navigator became active when it opened, so this adds a third activation to the
    // two from opening.
    m_main->MDIActivate(first);
    PumpWaiting();
    EXPECT_EQ(ActivationsOf({first, second}),
              (std::vector<Report>{{2, first, -1}, {2, second, -1}, {2, first, -1}}));
    EXPECT_NE(first->GetZipView(), nullptr);

    second->DestroyWindow();
    // A Navigator's end carries FALSE, where an Explorer's carries TRUE.
    EXPECT_EQ(m_closed, (std::vector<Report>{{2, second, FALSE}}));
}

// Before it has a window a frame writes its initial layout, and applies
// only a record that carries the version and size.
template <typename Frame>
void CheckWindowState(Frame* frame, int actionStyle, int navigationStyle)
{
    WindowOptionRecord headless;
    // This record gets a style of 1 but no version or size. The frame must ignore it, so the save
    // further down still has to show the initial style, 4 or 3, and not 1.
    headless.SetInt(16, 1);
    frame->ApplyWindowOptions(headless);
    frame->SaveWindowState(0, headless);

    // A fresh record, so the values checked were written by the frame.
    WindowOptionRecord saved;
    frame->SaveWindowState(1, saved);
    EXPECT_EQ(saved.Int(8), 6);
    EXPECT_EQ(saved.Int(16), actionStyle);
    EXPECT_EQ(saved.Int(20), navigationStyle);
    EXPECT_EQ(saved.Path(), "");
}

TEST_F(StandInWindowsTest, ExplorerAndNavigatorWriteTheirInitialLayout)
{
    auto* explorer = new CZipExplorer;
    CheckWindowState(explorer, 4, 2);
    // The frame never got a window, so it is deleted directly instead of through DestroyWindow.
    delete explorer;

    auto* navigator = new CZipNavigator;
    CheckWindowState(navigator, 3, 1);
    delete navigator;
}
}
