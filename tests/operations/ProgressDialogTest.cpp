// The progress dialogs with a stand-in operation (the real runners come
// later): a quick job never shows its dialog, a slow one shows after about
// a second, Cancel stops it and the dialog ends only when the operation has
// returned. And the progress arithmetic and time-left texts from tables.
#include "engine/job/ResultCode.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/TimeLeft.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Checks the time-left arithmetic through plain function calls, then runs the progress dialog with
// StandIn in place of a real operation. The ProgressDialog fixture installs StandIn; DoModalEx
// leads to its call, and it counts work, pumps messages and records what it saw for the test to
// check afterwards. A cancel reaches it through ResultCode, which its loop tests before each step.
// The last test uses a dialog class that has no operation of its own.
constexpr uint64_t kGiB = 1ull << 30;
}

TEST(TimeLeft, Texts)
{
    struct Case
    {
        int seconds;
        const char* text;
    };
    // The limits belong to the smaller unit: 3600 still reads as 60 min and 60 as seconds. The
    // seconds form adds one, so 60 gives 61, while 0 and -5 both give 1.
    const Case cases[] = {
        {3601, "Time left: 1 hours , 0 min, 1 sec approx"},
        {7322, "Time left: 2 hours , 2 min, 2 sec approx"},
        {3600, "Time left: 60 min, 0 sec approx"},
        {61, "Time left: 1 min, 1 sec approx"},
        {60, "Time left: 61 seconds approx"},
        {1, "Time left: 2 seconds approx"},
        {0, "Time left: 1 seconds approx"},
        {-5, "Time left: 1 seconds approx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeLeft(c.seconds), c.text) << c.seconds;
}

TEST(TimeLeft, TheLineFallsOrRisesByMoreThanFortyPercent)
{
    struct Case
    {
        int next, shown;
        bool rewritten;
    };
    // A fall of any size rewrites the line, a rise only beyond 40 percent: after 100, 140 stays
    // and 141 is written. With 2000000000 shown, 1.4 times that no longer fits a 32-bit int.
    const Case cases[] = {{120, 100, false}, {140, 100, false}, {141, 100, true}, {99, 100, true},
                          {100, 100, false}, {5, 2000000000, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ShouldRewriteTimeLeft(c.next, c.shown), c.rewritten) << c.next << " after " << c.shown;
}

TEST(TimeLeft, EstimatesAreSixtyFourBitGuardedAndNeverNegative)
{
    float estimate = -1;
    EXPECT_FALSE(EstimateTotalSeconds(0, 10, 5, estimate)) << "a total of 0";
    EXPECT_FALSE(EstimateTotalSeconds(100, 0, 5, estimate)) << "nothing done";
    // 2 of 8 GiB in 10 seconds makes 8 / 2 * 10 = 40 seconds in total. Cut to 32 bits, 8 GiB would
    // be 0 and count as an empty total.
    ASSERT_TRUE(EstimateTotalSeconds(8 * kGiB, 2 * kGiB, 10, estimate));
    EXPECT_FLOAT_EQ(estimate, 40.0f);
    EXPECT_EQ(SecondsLeft(estimate, 10), 30);
    EXPECT_EQ(SecondsLeft(40.9f, 10), 30) << "truncated";
    EXPECT_EQ(SecondsLeft(5.0f, 10), 0) << "never negative";

    struct Case
    {
        uint64_t done, total;
        int percent;
    };
    // A total of 0 gives 0 percent even with 5 done, and 11 of 10 is held at 100.
    const Case cases[] = {{0, 0, 0}, {5, 0, 0}, {0, 10, 0}, {5 * kGiB, 10 * kGiB, 50},
                          {10 * kGiB, 10 * kGiB, 100}, {11, 10, 100}, {1, 3, 33}};
    for (const Case& c : cases)
        EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

namespace
{
// A stand-in operation: steps amounts of work, pumping at each step like
// the runners, until done or cancelled; then winds down for a while.
struct StandIn
{
    // The defaults make a job of about 100 ms, 10 steps of 10 ms, short enough to end before the
    // dialog would show.
    int steps = 10;
    DWORD stepMs = 10;
    DWORD windDownMs = 0;
    bool everVisible = false;
    bool aliveWhenReturning = false;
    // Stays -1 if the operation was never called.
    int modeSeen = -1;
    std::string caption;

    void operator()(CArchiveProgressDlg& dialog, int mode)
    {
        modeSeen = mode;
        // The loop below runs only while this is kResultOk, so a code left by an earlier run would
        // stop it before its first step.
        ResultCode = kResultOk;
        dialog.EnableTimeEstimate(true);
        // Widened before multiplying, as 10 steps already make 40 GiB. Each step adds 4 GiB, whose
        // low 32 bits are zero, so a counter cut to 32 bits would never move.
        dialog.m_nTotalAmount = static_cast<uint64_t>(steps) * 4 * kGiB;
        for (int i = 0; i < steps && ResultCode == kResultOk; ++i) {
            ::Sleep(stepMs);
            dialog.m_nAmountDone += 4 * kGiB;
            dialog.ShowProgress();
            // Queued button presses are handled here, which lets a Cancel change ResultCode before
            // the loop tests it again.
            CProgressBaseDlg::PumpWaitingMessages();
            everVisible = everVisible || dialog.IsWindowVisible();
        }
        DWORD end = ::GetTickCount() + windDownMs;
        // The signed difference keeps the deadline right when the tick count wraps: an end of 100
        // seen from 0xFFFFFFF0 is still 116 ms away.
        while (windDownMs != 0 && static_cast<int>(end - ::GetTickCount()) > 0) {
            ::Sleep(10);
            CProgressBaseDlg::PumpWaitingMessages();
        }
        char text[64] = {};
        dialog.GetWindowTextA(text, sizeof text);
        caption = text;
        // Read as the last thing of interest before returning, to show that a cancel has not
        // destroyed the window under the running operation.
        aliveWhenReturning = ::IsWindow(dialog.m_hWnd) != FALSE;
        dialog.EnableTimeEstimate(false);
    }
};

class ProgressDialog : public testing::Test
{
protected:
    CWinApp app;
    StandIn standIn;
    CArchiveProgressDlg::ArchiveOperation saved =
        CArchiveProgressDlg::SetArchiveOperation([this](CArchiveProgressDlg& d, int mode) { standIn(d, mode); });
    // Runs before the members are destroyed, so the installed lambda, which points at this
    // fixture, is gone before standIn is.
    ~ProgressDialog() override { CArchiveProgressDlg::SetArchiveOperation(saved); }
};
}

TEST_F(ProgressDialog, AQuickJobNeverShowsItsDialog)
{
    CArchiveProgressDlg dialog;
    dialog.m_nMode = CArchiveProgressDlg::modeDelete;
    EXPECT_EQ(dialog.DoModalEx(), 1);
    EXPECT_FALSE(standIn.everVisible);
    EXPECT_TRUE(standIn.aliveWhenReturning);
    EXPECT_EQ(standIn.modeSeen, 2);
    EXPECT_EQ(standIn.caption, "Deleting");
    EXPECT_EQ(ResultCode, kResultOk);
}

TEST_F(ProgressDialog, ASlowJobShowsAfterAboutASecondAndCancelStopsIt)
{
    standIn.steps = 1000;       // 20 s unless cancelled
    standIn.stepMs = 20;
    standIn.windDownMs = 400;   // the operation winds down after Cancel
    CWnd hidden;
    // Created visible, so finding it invisible later shows that the dialog hid it.
    hidden.Attach(::CreateWindowExA(0, "STATIC", "Name your Zip file", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr,
                                    nullptr, nullptr, nullptr));
    CArchiveProgressDlg dialog;
    dialog.m_nMode = CArchiveProgressDlg::modeAdd;
    dialog.m_pWindowToHide = &hidden;
    std::string timeLeft;
    bool hiddenWhenShown = false;
    bool openAfterSecondCancel = false;
    DWORD start = ::GetTickCount();
    DWORD shownAfter = 0;
    // Set up before DoModalEx, which does not return until the dialog has ended.
    DialogDriver driver([&](DialogDriver& d) {
        HWND wnd = d.WaitForTemplate(582);
        shownAfter = ::GetTickCount() - start;
        timeLeft = d.Text(105);
        hiddenWhenShown = !::IsWindowVisible(hidden.m_hWnd);
        d.Press(IDCANCEL);
        d.Press(IDCANCEL);
        // Looked at right after the second press, while the 400 ms of winding down should still
        // hold the dialog open.
        openAfterSecondCancel = ::IsWindow(wnd) && ::IsWindowVisible(wnd);
    }, 10000);
    EXPECT_EQ(dialog.DoModalEx(), 1);
    ASSERT_TRUE(driver.Finish());
    EXPECT_GE(shownAfter, 500u) << "not before the first estimate";
    EXPECT_EQ(timeLeft.rfind("Time left: ", 0), 0u) << timeLeft;
    EXPECT_TRUE(hiddenWhenShown);
    EXPECT_TRUE(openAfterSecondCancel) << "a second Cancel while winding down does nothing";
    EXPECT_TRUE(standIn.aliveWhenReturning) << "the dialog ends only when the operation has returned";
    EXPECT_EQ(standIn.caption, "Adding");
    EXPECT_EQ(ResultCode, kResultCancelled);
    ::DestroyWindow(hidden.Detach());
}

TEST_F(ProgressDialog, WithoutAnOperationItReportsTheInvalidCall)
{
    // An empty function takes out the fixture's operation; the destructor still puts back the one
    // saved before it.
    CArchiveProgressDlg::SetArchiveOperation({});
    ScriptedPrompts prompts(IDOK);
    CArchiveProgressDlg dialog;
    EXPECT_EQ(dialog.DoModalEx(), 1);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Invalid Base class call");
    EXPECT_EQ(prompts.Seen()[0].caption, "Notice");
}

namespace
{
// A progress dialog that provides no operation of its own.
class CBareProgressDlg : public CProgressBaseDlg
{
public:
    CBareProgressDlg() : CProgressBaseDlg(IDD_ARCHIVE_PROGRESS) {}
    BOOL OnInitDialog() override
    {
        CProgressBaseDlg::OnInitDialog();
        // Posted rather than sent, so the operation starts from the message loop after
        // initialisation has returned.
        PostMessage(WM_RUNOPERATION);
        return TRUE;
    }
};
}

TEST(ProgressBase, TheBaseHasNoOperation)
{
    CWinApp app;
    ScriptedPrompts prompts(IDOK);
    // Any code other than kResultOk would do; it makes the clearing visible.
    ResultCode = 105;
    CBareProgressDlg dialog;
    EXPECT_EQ(dialog.DoModalEx(), 1);
    EXPECT_EQ(ResultCode, kResultOk) << "the base's initialisation clears it";
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Invalid Base class call");
}
