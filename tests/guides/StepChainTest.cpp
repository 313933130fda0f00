// Two chained steps: a browse step whose Next runs a second step that is no
// browse step. The second hides the first while it shows; Back and Escape
// bring the first back as it was left; Finish (102) and Cancel (1071) close
// the whole chain with their code.
#include "BrowseFixture.h"
#include "GuidesTestResources.h"

#include "operations/guides/BrowseDlg.h"
#include "support/DialogDriver.h"

#include <gtest/gtest.h>

namespace
{
using Names = std::vector<std::string>;

// Only the finish code is this class's own. Back, Cancel and Escape are left to CGuideStepDlg, so
// the codes the tests see for them come from the base class.
class CSecondStep : public CGuideStepDlg
{
public:
    explicit CSecondStep(CWnd* parent) : CGuideStepDlg(IDD_TEST_SECOND_STEP, parent) {}

protected:
    // STEP_DONE ends this step's modal loop, and RunStep hands the same code to the first step.
    void OnFinish() { EndDialog(STEP_DONE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSecondStep, CGuideStepDlg)
    ON_BN_CLICKED(IDC_STEP_NEXT, OnFinish)
END_MESSAGE_MAP()

class CFirstStep : public CBrowseDlg
{
public:
    CFirstStep() : CBrowseDlg(IDD_TEST_BROWSE_STEP) {}
    // Each Next builds a new second step on the stack. Passing this as its parent gives it a
    // previous step to go back to, unlike the step built on nullptr in the last test.
    void RunNextStep() override
    {
        CSecondStep next(this);
        m_codes.push_back(RunStep(next));
    }
    // One entry for each Next, in the order in which the second steps ended.
    std::vector<INT_PTR> m_codes;
};

class StepChainTest : public BrowseFixture
{
};
}

TEST_F(StepChainTest, BackAndEscapeShowTheFirstStepAsItWasLeftAndFinishClosesTheChain)
{
    bool firstHidden = false, backHiddenOnSecond = false, firstShownAfterBack = false, firstShownAfterEscape = false;
    bool backVisibleOnFirst = true;
    Names left, afterBack;
    std::string editAfterBack;
    DialogDriver driver([&](DialogDriver& d) {
        // The handle is kept for the whole script, so the later visibility checks prove that this
        // same window came back and not a new one.
        HWND first = d.WaitForTemplate(IDD_TEST_BROWSE_STEP);
        // The step's own Back stays as its template has it.
        backVisibleOnFirst = d.IsVisible(IDC_STEP_BACK);
        DoubleClick(first, "Alpha");
        // The double click has opened the folder, so the list now holds inner.txt. This is the
        // state that must survive the trip to the second step.
        left = ListNames(first);
        d.SetText(1055, "chosen");
        // Next runs a nested modal loop, so the press must not wait for its handler to return.
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_TEST_SECOND_STEP);
        firstHidden = !::IsWindowVisible(first);
        backHiddenOnSecond = !d.IsVisible(IDC_STEP_BACK);
        d.PressAsync(IDC_STEP_BACK);
        d.WaitGone();
        d.WaitForTemplate(IDD_TEST_BROWSE_STEP);
        firstShownAfterBack = ::IsWindowVisible(first) != FALSE;
        afterBack = ListNames(first);
        editAfterBack = d.Text(1055);
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_TEST_SECOND_STEP);
        // Escape ends the second step with IDCANCEL where Back gives STEP_BACK, yet both must show
        // the first step again.
        d.Key(VK_ESCAPE);
        d.WaitGone();
        d.WaitForTemplate(IDD_TEST_BROWSE_STEP);
        firstShownAfterEscape = ::IsWindowVisible(first) != FALSE;
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_TEST_SECOND_STEP);
        d.PressAsync(IDC_STEP_NEXT);
    }, 15000);
    CFirstStep step;
    EXPECT_EQ(step.DoModalEx(), STEP_DONE);
    // The variables above are written by the script, so they are checked only after Finish reports
    // that it ran to its end.
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(backVisibleOnFirst);
    EXPECT_TRUE(firstHidden);
    EXPECT_FALSE(backHiddenOnSecond) << "a step with a previous step keeps its Back";
    EXPECT_TRUE(firstShownAfterBack);
    EXPECT_EQ(afterBack, left);
    EXPECT_EQ(afterBack, (Names{"inner.txt"}));
    EXPECT_EQ(editAfterBack, "chosen");
    EXPECT_TRUE(firstShownAfterEscape);
    EXPECT_EQ(step.m_codes, (std::vector<INT_PTR>{STEP_BACK, IDCANCEL, STEP_DONE}));
}

TEST_F(StepChainTest, CancelOnTheSecondStepClosesTheChain)
{
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_TEST_BROWSE_STEP);
        d.SetText(1055, "chosen");
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_TEST_SECOND_STEP);
        d.PressAsync(IDC_STEP_CANCEL);
    });
    CFirstStep step;
    EXPECT_EQ(step.DoModalEx(), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(step.m_codes, (std::vector<INT_PTR>{STEP_CANCELLED}));
}

TEST_F(StepChainTest, AStepWithoutAPreviousStepHidesItsBack)
{
    // Starts as true, so the final check passes only if the script really read a hidden button.
    bool backVisible = true;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_TEST_SECOND_STEP);
        backVisible = d.IsVisible(IDC_STEP_BACK);
        d.PressAsync(IDC_STEP_NEXT);
    });
    CSecondStep step(nullptr);
    EXPECT_EQ(step.DoModalEx(), STEP_DONE);
    ASSERT_TRUE(driver.Finish());
    EXPECT_FALSE(backVisible);
}
