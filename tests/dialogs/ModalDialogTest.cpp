// Modal dialogs from real templates, answered by the dialog driver on its
// watcher thread while the test's thread runs the modal loop.
#include "TestDialogs.h"

#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
class ModalDialog : public testing::Test, public DialogFixture
{
};

// The focused window of the dialog's thread, seen from the driver.
HWND FocusOf(HWND dialog)
{
    // GetFocus would only tell the focus of the calling thread, and the driver runs on another
    // one. The call needs cbSize filled in; if it fails, the zeroed structure gives a null focus.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info);
    return info.hwndFocus;
}

// Whether the dialog's focus is on control. Other test programs share the
// desktop and may take the activation meanwhile, which takes the focus
// from the dialog's thread; activated again, the dialog gives it back to
// the control it last had. So the dialog is brought forward while waiting.
bool FocusComesTo(HWND dialog, HWND control)
{
    // 40 tries of 25 ms wait for about a second. The check after the loop covers the last sleep.
    for (int tries = 0; tries < 40; ++tries) {
        if (FocusOf(dialog) == control)
            return true;
        ::SetForegroundWindow(dialog);
        ::Sleep(25);
    }
    return FocusOf(dialog) == control;
}
}

// The members go into the controls when the dialog opens, the driver notes what is shown and types
// other values, and OK brings those back into the members. Each new value differs from the old
// one, so a control that was not read back would be noticed.
TEST_F(ModalDialog, EveryControlKindRoundTripsThroughDataExchange)
{
    CEveryControlDialog dialog;
    dialog.m_name = "Alice";
    dialog.m_count = 42;
    dialog.m_check = 1;
    dialog.m_radio = 2;
    dialog.m_comboIndex = 1;
    dialog.m_comboText = "Beta";
    dialog.m_listIndex = 2;
    // Filled on the driver's thread and checked on the test's thread once the driver has finished.
    // The -1 values stand until the script has read the controls.
    struct Shown
    {
        std::string name, count, comboText;
        int check = -1, radio1 = -1, radio3 = -1, combo = -1, list = -1;
    } shown;
    // The driver is made before DoModal, which does not return until somebody ends the dialog.
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_ALL);
        shown = {d.Text(IDC_NAME), d.Text(IDC_COUNT), d.Text(IDC_COMBOTEXT), d.Check(IDC_CHECK),
                 d.Check(IDC_RADIO1), d.Check(IDC_RADIO3), d.ComboSelection(IDC_COMBO), d.ListSelection(IDC_LIST)};
        d.SetText(IDC_NAME, "Bob");
        // The blanks around the number are deliberate: the exchange must still read -7.
        d.SetText(IDC_COUNT, " -7 ");
        d.SetCheck(IDC_CHECK, 0);
        // The third button was checked before, so m_radio goes from 2 to 0.
        d.SetCheck(IDC_RADIO1, 1);
        d.SelectComboItem(IDC_COMBO, 2);
        d.SetText(IDC_COMBOTEXT, "Typed");
        d.SelectListItem(IDC_LIST, 0);
        d.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(driver.Finish());

    EXPECT_EQ(shown.name, "Alice");
    EXPECT_EQ(shown.count, "42");
    EXPECT_EQ(shown.comboText, "Beta");
    EXPECT_EQ(shown.check, 1);
    EXPECT_EQ(shown.radio1, 0);
    EXPECT_EQ(shown.radio3, 1);
    EXPECT_EQ(shown.combo, 1);
    EXPECT_EQ(shown.list, 2);

    EXPECT_EQ(dialog.m_name, "Bob");
    EXPECT_EQ(dialog.m_count, -7);
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_radio, 0);
    EXPECT_EQ(dialog.m_comboIndex, 2);
    EXPECT_EQ(dialog.m_comboText, "Typed");
    EXPECT_EQ(dialog.m_listIndex, 0);

    // The controls worked while the dialog was up, and let go of their windows with it.
    EXPECT_EQ(dialog.m_progressPos, 40);
    EXPECT_TRUE(dialog.m_clipOpened);
    EXPECT_TRUE(dialog.m_bitmapLoaded);
    // The dialog object outlives its window, and so do its control members; none of them may keep
    // the handle of a destroyed window.
    EXPECT_EQ(dialog.m_list.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(ModalDialog, FailedValidationKeepsTheDialogOpenOnTheControl)
{
    struct Case
    {
        int id;
        const char* bad;
        const char* good;
        const char* message;
    };
    // The first text has 13 characters where 8 are allowed; the second starts as a number but does
    // not end as one. Each good value passes the same check that refused the bad one.
    const Case cases[] = {
        {IDC_NAME, "Much too long", "Short", "Enter no more than 8 characters."},
        {IDC_COUNT, "12x", "12", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        // Answers the validation message with OK, so that no real message box stops the script.
        ScriptedPrompts prompts(IDOK);
        CEveryControlDialog dialog;
        bool openAfterFailure = false;
        bool focusOnControl = false;
        DialogDriver driver([&](DialogDriver& d) {
            HWND dialogWnd = d.WaitForTemplate(IDD_ALL);
            d.SetText(c.id, c.bad);
            d.Press(IDOK);
            // Noted here and checked after DoModal, when the dialog has closed through the second
            // OK.
            openAfterFailure = ::IsWindowVisible(dialogWnd) != FALSE;
            focusOnControl = FocusComesTo(dialogWnd, d.Control(c.id));
            d.SetText(c.id, c.good);
            d.Press(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(driver.Finish());
        EXPECT_TRUE(openAfterFailure);
        EXPECT_TRUE(focusOnControl);
        std::vector<PromptRequest> seen = prompts.Seen();
        // One message only: the bad value raised it, and the corrected one went through without
        // another.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.message);
        EXPECT_EQ(seen[0].kind, "message");
    }
}

TEST_F(ModalDialog, EndCodesOfKeysButtonsAndTheCloseBox)
{
    struct Case
    {
        const char* what;
        std::function<void(DialogDriver&)> end;
        INT_PTR code;
    };
    // IDC_BACK is the one case where the code comes from the dialog's own handler; the others end
    // with the standard codes for OK and Cancel.
    const Case cases[] = {
        {"Escape", [](DialogDriver& d) { d.Key(VK_ESCAPE); }, IDCANCEL},
        {"close box", [](DialogDriver& d) { d.Close(); }, IDCANCEL},
        {"Cancel", [](DialogDriver& d) { d.Press(IDCANCEL); }, IDCANCEL},
        {"a button ending with its own code", [](DialogDriver& d) { d.Press(IDC_BACK); }, 1050},
        {"Enter takes the default button", [](DialogDriver& d) { d.Key(VK_RETURN); }, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEveryControlDialog dialog;
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(IDD_ALL);
            c.end(d);
        });
        EXPECT_EQ(dialog.DoModal(), c.code);
        EXPECT_TRUE(driver.Finish());
    }
}

TEST_F(ModalDialog, NestedRunsDisableAndEnableTheirOwners)
{
    COwnerWindow owner;
    ASSERT_TRUE(owner.Make());
    CEveryControlDialog outer(&owner);
    // Each flag starts as the opposite of what is expected below, so a script that never reached a
    // step cannot pass by accident.
    bool ownerEnabledInOuter = true, ownerEnabledInInner = true, outerEnabledInInner = true;
    bool outerEnabledAfterInner = false, ownerEnabledAfterInner = true;
    HWND innerOwner = nullptr, outerWnd = nullptr;
    DialogDriver driver([&](DialogDriver& d) {
        outerWnd = d.WaitForTemplate(IDD_ALL);
        ownerEnabledInOuter = ::IsWindowEnabled(owner.m_hWnd) != FALSE;
        // The button's handler runs the inner dialog's modal loop and returns only when that ends.
        // A press that waited for the handler would keep the script from ever answering the inner
        // dialog.
        d.PressAsync(IDC_NESTED);
        HWND inner = d.WaitForTemplate(IDD_INNER);
        innerOwner = ::GetWindow(inner, GW_OWNER);
        ownerEnabledInInner = ::IsWindowEnabled(owner.m_hWnd) != FALSE;
        outerEnabledInInner = ::IsWindowEnabled(outerWnd) != FALSE;
        d.Press(IDOK);
        // The outer dialog is looked at only when the inner one has gone, as its state may still
        // change while the inner run is ending.
        d.WaitGone();
        outerEnabledAfterInner = ::IsWindowEnabled(outerWnd) != FALSE;
        ownerEnabledAfterInner = ::IsWindowEnabled(owner.m_hWnd) != FALSE;
        d.WaitForTemplate(IDD_ALL);
        d.Press(IDOK);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(driver.Finish());
    EXPECT_EQ(outer.m_innerResult, IDOK);
    EXPECT_FALSE(ownerEnabledInOuter);
    EXPECT_FALSE(ownerEnabledInInner);
    EXPECT_FALSE(outerEnabledInInner);
    EXPECT_EQ(innerOwner, outerWnd);
    EXPECT_TRUE(outerEnabledAfterInner);
    // The end of the inner run gives back the outer dialog but not the owner, which stays disabled
    // until the outer run ends too.
    EXPECT_FALSE(ownerEnabledAfterInner);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST_F(ModalDialog, AnInvisibleDialogShowsAtTheFirstIdleMoment)
{
    CHiddenDialog dialog;
    DialogDriver driver([](DialogDriver& d) {
        d.WaitForTemplate(IDD_HIDDEN);   // only visible dialogs are found
        d.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Finish());
    // Initialisation and the five queued messages ran before the queue went idle.
    EXPECT_EQ(dialog.m_visibleWhileBusy, std::vector<bool>(6, false));
}

TEST_F(ModalDialog, EndDialogDuringInitialisationSkipsTheLoop)
{
    class CEndsAtOnce : public CDialog
    {
    public:
        CEndsAtOnce() : CDialog(IDD_INNER) {}
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            // The code given before the loop starts must not be lost: DoModal returns 77 and the
            // window is gone.
            EndDialog(77);
            return TRUE;
        }
    } dialog;
    EXPECT_EQ(dialog.DoModal(), 77);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(ModalDialog, MissingTemplateEndsAtOnce)
{
    CDialog byId(999);
    EXPECT_EQ(byId.DoModal(), -1);
    CDialog byName("NO_SUCH_DIALOG");
    EXPECT_EQ(byName.DoModal(), -1);
    // A run that fails for want of a template must not leave modeless windows disabled.
    EXPECT_TRUE(app.IsModelessEnabled());
}

TEST_F(ModalDialog, HelpKeyAsksTheDialogForHelp)
{
    CEveryControlDialog dialog;
    DialogDriver driver([](DialogDriver& d) {
        d.WaitForTemplate(IDD_ALL);
        d.Key(VK_F1);
        d.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.Finish());
    // The dialog's handler writes down the lParam it was sent, which is the plain template id:
    // "help 100".
    EXPECT_EQ(dialog.m_help, std::vector<std::string>{"help " + std::to_string(IDD_ALL)});
}

TEST_F(ModalDialog, DialogFromAnInMemoryTemplate)
{
    // A template the program builds: a caption and no controls.
    static_assert(sizeof(DLGTEMPLATE) == 18);
    // The system reads the menu, the class and the title directly behind the header. The header is
    // 18 bytes long, so the 16-bit fields follow it without padding. A zero menu and a zero class
    // mean no menu and the standard dialog class.
    struct
    {
        DLGTEMPLATE header;
        WORD menu, windowClass;
        wchar_t title[8];
    } memory{{WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 0, 0, 80, 40}, 0, 0, L"Memory"};
    CDialog dialog;
    // The template stays on the stack of this test, so it is still there while DoModal makes the
    // window from it.
    ASSERT_TRUE(dialog.InitModalIndirect(&memory.header));
    DialogDriver driver([](DialogDriver& d) {
        d.WaitForDialog("Memory");
        d.Close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Finish());
}

TEST_F(ModalDialog, ModelessDialogLivesUntilDestroyed)
{
    CInnerDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create(IDD_INNER));
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(CDialog::GetTemplateId(dialog.m_hWnd), static_cast<UINT>(IDD_INNER));
    dialog.EndDialog(IDOK);   // hides a modeless dialog
    EXPECT_FALSE(dialog.IsWindowVisible());
    // EndDialog left the window in existence, only hidden; destroying it is what lets go of
    // m_hWnd.
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(ModalDialog, DriverReportsWhatItSawAndDid)
{
    CEveryControlDialog dialog;
    dialog.m_name = "Seen";
    DialogDriver driver([](DialogDriver& d) {
        d.WaitForDialog("Every Control");
        d.Text(IDC_NAME);
        d.Press(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(driver.Finish());
    // The log names controls and buttons by number: 100 is IDD_ALL, 1001 is IDC_NAME and 2 is
    // IDCANCEL. Reading a text is logged as well as pressing a button.
    EXPECT_EQ(driver.Seen(), (std::vector<std::string>{"dialog \"Every Control\" template 100",
                                                         "text 1001 \"Seen\"", "press 2"}));
}

TEST_F(ModalDialog, DriverEndsWhatItsFailedScriptLeftOpen)
{
    // A short bound where the script fails by waiting it out; the dialog that
    // must come first gets the usual one, since a loaded machine can take
    // longer than the short one to show it.
    struct Case
    {
        const char* what;
        DialogDriver::Script script;
        DWORD timeoutMs;
        const char* failure;
    };
    const Case cases[] = {
        {"a dialog that never comes", [](DialogDriver& d) { d.WaitForTemplate(IDD_INNER); }, 300,
         "no dialog of template 101"},
        {"a dialog left open", [](DialogDriver& d) { d.WaitForTemplate(IDD_ALL); }, 5000, "still open"},
        // The dialog comes only after the script has failed.
        {"a script that fails at once", [](DialogDriver& d) { d.Fail("failed at once"); }, 300, "failed at once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEveryControlDialog dialog;
        INT_PTR code = 0;
        // Expects exactly one non-fatal failure containing the given text, and keeps it from
        // failing this test. Only failures raised on this thread are caught. The code is declared
        // outside the block so that it can be checked afterwards.
        EXPECT_NONFATAL_FAILURE(
            {
                DialogDriver driver(c.script, c.timeoutMs);
                code = dialog.DoModal();
                driver.Finish();
            },
            c.failure);
        // DoModal has returned at all because the driver cancelled the dialog its script left
        // open.
        EXPECT_EQ(code, IDCANCEL);
    }
}
