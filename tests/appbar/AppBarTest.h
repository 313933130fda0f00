// The fixture of the app bar's window tests: a fake shell and a known
// screen behind every bar, bars made as plain popups that record what the
// bar tells itself (state changes, the Z order it asks for), and the prompts
// scripted so that a refusal never waits for a person.
#pragma once

#include "FakeShell.h"

#include "app/AppBar.h"
#include "support/PumpMessages.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class TestBar : public CAppBar
{
public:
    // A hidden bar with its frame; sizes 150 wide and 60 high at every edge.
    static TestBar* Make(const char* title = "Test bar", int flags = appBarLeftRight | appBarTopBottom | appBarFloat);
    ~TestBar() override;

    // The drag's two steps as the messages would run them.
    using CAppBar::DragEnded;
    using CAppBar::DragMoving;

    void StateChanged(BOOL proposed, int edge) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    RECT WindowRect() const;

    struct Change
    {
        BOOL proposed;
        int edge;
    };
    std::vector<Change> m_changes;
    // hwndInsertAfter of each move that changed the Z order.
    std::vector<HWND> m_zOrders;
    // Each placement's rectangle, in screen coordinates.
    std::vector<RECT> m_moves;
};

class AppBarTest : public testing::Test
{
protected:
    void SetUp() override { RegisterBarNotifyMessage(); }
    void TearDown() override
    {
        for (HWND window : m_windows) {
            if (::IsWindow(window))
                ::DestroyWindow(window);
        }
    }

    TestBar* Bar(const char* title = "Test bar", int flags = appBarLeftRight | appBarTopBottom | appBarFloat)
    {
        TestBar* bar = TestBar::Make(title, flags);
        if (bar != nullptr)
            m_windows.push_back(bar->m_hWnd);
        return bar;
    }
    // A bar docked at edge with auto-hide as asked, its calls cleared.
    TestBar* DockedBar(int edge, bool autoHide, int flags = appBarLeftRight | appBarTopBottom | appBarFloat)
    {
        TestBar* bar = Bar("Test bar", flags);
        if (bar != nullptr) {
            bar->m_state.autoHide = autoHide ? 1 : 0;
            bar->ApplyState(edge);
            m_shell.ClearCalls();
        }
        return bar;
    }

    FakeShell m_shell;
    ScriptedPrompts m_prompts{IDOK};
    std::vector<HWND> m_windows;
};

inline bool operator==(const RECT& a, const RECT& b)
{
    return ::EqualRect(&a, &b) != FALSE;
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
