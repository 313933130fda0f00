// Back, Cancel and Escape at every step of the UnZip Guide: the end code
// the guide's caller sees and the step that is on show afterwards.
#include "UnZipGuideFixture.h"

#include "framework/PromptSeam.h"
#include "operations/guides/UnZipGuide.h"
#include "operations/guides/UnZipGuideRes.h"
#include "support/DialogDriver.h"

#include <gtest/gtest.h>

namespace
{
struct StepRow
{
    const char* name;
    std::vector<std::pair<int, UINT>> route;   // button pressed, template then on show
    UINT shown;                                // the step the action is taken in
    UINT previous;                             // 0: the first step
};

// Each route starts in step 2 and is walked in order, every press followed by a wait for its
// template. Select destination, for example, is reached by Next to step 3 and then Browse. The
// previous step is the dialog that Back must bring up, which for the two browse dialogs is the one
// they were opened from.
const StepRow kSteps[] = {
    {"step 2", {}, IDD_UNZIP_STEP2, 0},
    {"select files", {{IDC_UNZIP_BROWSE, IDD_SELECT_FILES}}, IDD_SELECT_FILES, IDD_UNZIP_STEP2},
    {"step 3", {{IDC_STEP_NEXT, IDD_UNZIP_STEP3}}, IDD_UNZIP_STEP3, IDD_UNZIP_STEP2},
    {"select destination", {{IDC_STEP_NEXT, IDD_UNZIP_STEP3}, {IDC_UNZIP_BROWSE, IDD_SELECT_DEST}}, IDD_SELECT_DEST,
     IDD_UNZIP_STEP3},
    {"step 4", {{IDC_STEP_NEXT, IDD_UNZIP_STEP3}, {IDC_STEP_NEXT, IDD_UNZIP_STEP4}}, IDD_UNZIP_STEP4,
     IDD_UNZIP_STEP3},
};

enum Action
{
    back,
    cancel,
    escape
};
// Indexed by Action, so the order must match the enum.
const char* const kActionNames[] = {"Back", "Cancel", "Escape"};

class UnZipNavigationTest : public UnZipGuideFixture
{
};
}

TEST_F(UnZipNavigationTest, EveryStepAnswersBackCancelAndEscape)
{
    // Opened once for all 15 runs, five steps by three actions. None of them presses Next in step
    // 4, so nothing is extracted and each run finds the archive as before.
    ASSERT_NE(OpenArchive(), nullptr);
    for (const StepRow& row : kSteps) {
        for (Action action : {back, cancel, escape}) {
            SCOPED_TRACE(std::string(row.name) + ", " + kActionNames[action]);
            bool backShown = false, leftHidden = false;
            DialogDriver driver([&](DialogDriver& d) {
                d.WaitForTemplate(IDD_UNZIP_STEP2);
                for (const auto& hop : row.route) {
                    d.PressAsync(hop.first);
                    d.WaitForTemplate(hop.second);
                }
                // Kept because the driver moves on to the previous dialog, while leftHidden still
                // has to ask about the one just left. That one may be destroyed or merely hidden.
                HWND step = d.Dialog();
                backShown = d.IsVisible(IDC_STEP_BACK);
                if (action == back && row.previous == 0) {
                    d.PressAsync(IDC_STEP_CANCEL);   // Back is hidden on the first step
                    return;
                }
                // IDCANCEL is the command that Windows gives a dialog for the Escape key, so
                // posting it stands in for the key press.
                if (action == back)
                    d.PressAsync(IDC_STEP_BACK);
                else if (action == cancel)
                    d.PressAsync(IDC_STEP_CANCEL);
                else
                    ::PostMessageA(step, WM_COMMAND, IDCANCEL, 0);
                // Cancel closes the guide from any step, and on the first one so does Escape; no
                // earlier dialog will appear to wait for.
                if (action == cancel || row.previous == 0)
                    return;
                d.WaitForTemplate(row.previous);
                leftHidden = !::IsWindow(step) || !::IsWindowVisible(step);
                // Back and Escape went only one step back and the guide is still running, so
                // Cancel has to end it.
                d.PressAsync(IDC_STEP_CANCEL);
            });
            const INT_PTR code = StartUnZipGuideAtStep2(nullptr, nullptr, true);
            ASSERT_TRUE(driver.Finish());
            // Only Escape in step 2 gives the plain IDCANCEL. The other 14 runs end through the
            // Cancel button, be it at once or after a step back.
            const INT_PTR expected = action == escape && row.previous == 0 ? IDCANCEL : STEP_CANCELLED;
            EXPECT_EQ(code, expected);
            EXPECT_EQ(backShown, row.previous != 0);
            if (action != cancel && row.previous != 0)
                EXPECT_TRUE(leftHidden);
        }
    }
}

TEST_F(UnZipNavigationTest, StepThreeRefusesADestinationThatIsNoFullPath)
{
    ASSERT_NE(OpenArchive(), nullptr);
    ScriptedPrompts prompts(IDOK);
    bool stayed = false;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_UNZIP_STEP3);
        d.SetText(IDC_UNZIP_DEST, "relative\\folder");
        d.Press(IDC_STEP_NEXT);
        // The driver's current dialog is still step 3, so its being visible shows that Next was
        // refused.
        stayed = ::IsWindowVisible(d.Dialog()) != FALSE;
        // Reaches the hook set in SetUp, which records the topic in m_topics instead of opening
        // help.
        d.Press(IDC_STEP_HELP);
        d.PressAsync(IDC_STEP_CANCEL);
    });
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, nullptr, true), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(stayed);
    // Exactly one prompt: the refusal shows it, and neither Help nor Cancel may add another.
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Invalid Filename specified !     ");
    EXPECT_EQ(m_topics, (std::vector<std::string>{"UnZip Step 3"}));
    EXPECT_TRUE(FilesUnder(Out()).empty());
}
