// The program's modal runs of dialogs and sheets: top windows and owner
// disabled while they run and enabled afterwards by the run that disabled
// them, the application icon, and prompts answered through the seam.
#include "AppTestResources.h"

#include "app/base/AppDialog.h"
#include "app/base/AppServices.h"
#include "app/base/EXPropertySheet.h"
#include "support/DialogDriver.h"
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace
{
// A plain top-level window standing in for the control panel and the other
// top windows: the hook disables it as CVexloApp::EnableTopWindows does.
class TopWindows
{
public:
    // The hook captures this, so the object has to stay where it is until its destructor puts the
    // former hook back.
    TopWindows()
    {
        m_window = ::CreateWindowExA(0, "STATIC", "Top", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
        m_previous = AppServices::SetEnableTopWindows([this](BOOL enable) -> BOOL {
            // Enabling calls count as well as disabling ones, so 0 means the hook was not touched
            // at all.
            ++m_calls;
            if (enable) {
                ::EnableWindow(m_window, TRUE);
                return FALSE;
            }
            // TRUE is returned only when this call changed the window from enabled to disabled. A
            // nested run therefore gets FALSE and can tell that enabling is not its job.
            if (!::IsWindowEnabled(m_window))
                return FALSE;
            ::EnableWindow(m_window, FALSE);
            return TRUE;
        });
    }
    ~TopWindows()
    {
        // The former hook returns before the window goes, so no later call can reach a destroyed
        // window or object.
        AppServices::SetEnableTopWindows(m_previous);
        ::DestroyWindow(m_window);
    }
    bool Enabled() const { return ::IsWindowEnabled(m_window) != FALSE; }
    HWND Handle() const { return m_window; }
    int Calls() const { return m_calls; }

private:
    HWND m_window = nullptr;
    int m_calls = 0;
    AppServices::EnableTopWindowsHook m_previous;
};

// Runs as a real window by default. With m_isPrompt set it describes itself as a prompt, and the
// scripted answer takes the place of the window.
class CPlainDialog : public CAppDialog
{
public:
    explicit CPlainDialog(UINT templateId = IDD_TEST_PLAIN) : CAppDialog(templateId) {}
    std::string m_text;

protected:
    bool DescribePrompt(PromptRequest& request) const override
    {
        // Returning false means this is no prompt, and the dialog is then shown in the ordinary
        // way.
        if (!m_isPrompt)
            return false;
        request.kind = "plain";
        request.caption = "Plain";
        return true;
    }
    INT_PTR TakeScriptedAnswer(const PromptAnswer& answer) override
    {
        // The text is kept for the test to compare, and the code returned here is what DoModalEx
        // is expected to give back.
        m_text = answer.text;
        return answer.code;
    }

public:
    bool m_isPrompt = false;
};

class AppDialog : public GlobalStateTest
{
protected:
    // The real dialogs show in these tests: no prompt handler.
    AppDialog() { CPromptSeam::SetHandler({}); }

    // Members are destroyed in reverse order, so the hook of top is taken out while app still
    // exists.
    CWinApp app;
    TopWindows top;
};
}

TEST_F(AppDialog, TopWindowsAreDisabledWhileItRunsAndEnabledAfterTwoInARow)
{
    // The second round starts from whatever the first left behind, so a top window that stayed
    // disabled or a stale state would show up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CPlainDialog dialog;
        bool topEnabledDuring = true;
        // The expected owner is null, so the start value is a handle that cannot pass by accident
        // if the driver never writes it.
        HWND ownerDuring = reinterpret_cast<HWND>(1);
        HICON icon = nullptr;
        // The driver has to exist before DoModalEx, which blocks until the button is pressed. What
        // holds only during the run is stored in locals and checked afterwards.
        DialogDriver driver([&](DialogDriver& d) {
            HWND wnd = d.WaitForTemplate(IDD_TEST_PLAIN);
            topEnabledDuring = top.Enabled();
            ownerDuring = ::GetWindow(wnd, GW_OWNER);
            icon = reinterpret_cast<HICON>(::SendMessageA(wnd, WM_GETICON, ICON_BIG, 0));
            d.Press(IDOK);
        });
        EXPECT_EQ(dialog.DoModalEx(), IDOK);
        // Finish comes before the checks, because the locals mean nothing unless the driver got
        // through its steps.
        ASSERT_TRUE(driver.Finish());
        EXPECT_FALSE(topEnabledDuring);
        EXPECT_EQ(ownerDuring, nullptr) << "no owner named: a top-level window without owner";
        EXPECT_NE(icon, nullptr);
        // The window must carry the very icon the dialog object holds, not just some icon.
        EXPECT_EQ(icon, dialog.m_hIcon);
        EXPECT_TRUE(top.Enabled());
    }
}

TEST_F(AppDialog, TheOwnerIsDisabledDuringTheRun)
{
    // This only wraps a raw handle, and Detach at the end hands it back for DestroyWindow.
    CWnd owner;
    owner.Attach(::CreateWindowExA(0, "STATIC", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 80, 80, nullptr, nullptr,
                                   nullptr, nullptr));
    CPlainDialog dialog;
    dialog.m_pOwnerWnd = &owner;
    bool ownerEnabledDuring = true;
    HWND ownerDuring = nullptr;
    DialogDriver driver([&](DialogDriver& d) {
        HWND wnd = d.WaitForTemplate(IDD_TEST_PLAIN);
        // Read before the button is pressed, since the owner is enabled again by the time
        // DoModalEx returns.
        ownerEnabledDuring = ::IsWindowEnabled(owner.m_hWnd) != FALSE;
        ownerDuring = ::GetWindow(wnd, GW_OWNER);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModalEx(), IDCANCEL);
    ASSERT_TRUE(driver.Finish());
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_EQ(ownerDuring, owner.m_hWnd);
    EXPECT_TRUE(owner.IsWindowEnabled());
    ::DestroyWindow(owner.Detach());
}

TEST_F(AppDialog, ADialogOpenedWhileTopWindowsAreDisabledLeavesThemDisabled)
{
    // An outer run has disabled them already.
    ASSERT_TRUE(AppServices::EnableTopWindows(FALSE));
    // The test plays the outer run, so the dialog's own attempt to disable gets FALSE from the
    // hook and it must leave the window alone.
    CPlainDialog dialog;
    DialogDriver driver([](DialogDriver& d) {
        d.WaitForTemplate(IDD_TEST_PLAIN);
        d.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_FALSE(top.Enabled()) << "only the run that disabled them enables them";
    // Undoes the disabling done by the test itself, as the outer run would at its end.
    AppServices::EnableTopWindows(TRUE);
}

TEST_F(AppDialog, AMissingTemplateEndsAtOnceWithoutDisablingAnything)
{
    // An id for which there is no template, so no window can be made.
    CPlainDialog dialog(4242);
    EXPECT_EQ(dialog.DoModalEx(), -1);
    // Checking the count matters: disabling and then enabling again would also leave the window
    // enabled at the end.
    EXPECT_EQ(top.Calls(), 0);
    EXPECT_TRUE(top.Enabled());
}

TEST_F(AppDialog, APromptTakesTheSeamsAnswerWithoutAWindow)
{
    // The fixture cleared the prompt handler, and this puts scripted answers in its place for this
    // test.
    ScriptedPrompts prompts;
    prompts.Answer(IDOK, "typed");
    CPlainDialog dialog;
    dialog.m_isPrompt = true;
    EXPECT_EQ(dialog.DoModalEx(), IDOK);
    EXPECT_EQ(dialog.m_text, "typed");
    // An answered prompt starts no modal run, so the top windows are not even asked.
    EXPECT_EQ(top.Calls(), 0);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].kind, "plain");
    // DescribePrompt fills in only kind and caption, so the template id has to come from the base
    // class's side.
    EXPECT_EQ(prompts.Seen()[0].templateId, static_cast<UINT>(IDD_TEST_PLAIN));
}

TEST_F(AppDialog, MinimisedItKeepsItsBackgroundForTheIcon)
{
    CPlainDialog dialog;
    bool iconic = false;
    // Starts as 0, so TRUE can only come from the dialog's reply.
    LRESULT erased = 0;
    DialogDriver driver([&](DialogDriver& d) {
        HWND wnd = d.WaitForTemplate(IDD_TEST_PLAIN);
        ::SendMessageA(wnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        // SendMessage returns after the minimising is done, so the state can be read directly, and
        // the erase request below reaches an iconic window.
        iconic = ::IsIconic(wnd) != FALSE;
        HDC dc = ::GetDC(wnd);
        erased = ::SendMessageA(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ::ReleaseDC(wnd, dc);
        ::SendMessageA(wnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        d.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(iconic);
    EXPECT_EQ(erased, TRUE) << "nothing is erased behind the icon";
}

namespace
{
class CTestPage : public CPropertyPage
{
public:
    CTestPage() : CPropertyPage(IDD_TEST_PAGE) {}
};

// The window procedure cannot reach the test's locals, so it leaves a property on the window as
// its mark. The default handling that follows releases the capture.
LRESULT CALLBACK CaptureProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CANCELMODE)
        ::SetPropA(wnd, "cancelled", reinterpret_cast<HANDLE>(1));
    return ::DefWindowProcA(wnd, message, wParam, lParam);
}
}

TEST_F(AppDialog, SheetsRunModallyAndCancelAMouseCaptureFirst)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CaptureProc;
    windowClass.lpszClassName = "QmxCaptureTest";
    ::RegisterClassA(&windowClass);
    HWND capturing = ::CreateWindowExA(0, "QmxCaptureTest", "Capture", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                       nullptr, nullptr, nullptr);
    ::SetCapture(capturing);

    struct Case
    {
        int button;
        INT_PTR code;
    };
    // The capture is set once, before both rounds. The mark stays on the window, so the check
    // after the loop proves a cancel happened in at least one of them.
    for (const Case& c : {Case{IDOK, IDOK}, Case{IDCANCEL, IDCANCEL}}) {
        SCOPED_TRACE(c.button);
        // Declared before the sheet, which is given its address, so the page outlives the sheet.
        CTestPage page;
        CEXPropertySheet sheet("Options");
        sheet.AddPage(&page);
        bool topEnabledDuring = true;
        DialogDriver driver([&](DialogDriver& d) {
            // The sheet is found by its caption, as it has no template id of the tests to wait
            // for.
            d.WaitForDialog("Options");
            topEnabledDuring = top.Enabled();
            d.PressAsync(c.button);
        });
        EXPECT_EQ(sheet.DoModalEx(), c.code);
        ASSERT_TRUE(driver.Finish());
        EXPECT_FALSE(topEnabledDuring);
        EXPECT_TRUE(top.Enabled());
    }
    // Has to be read before the window is destroyed, because the property goes with it.
    EXPECT_EQ(::GetPropA(capturing, "cancelled"), reinterpret_cast<HANDLE>(1));
    ::ReleaseCapture();
    ::DestroyWindow(capturing);
}
