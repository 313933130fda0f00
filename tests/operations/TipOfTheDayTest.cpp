// The tips file and the "Tip of the Day" dialog: skipped lines, wrapping
// round, a file without tips, the options it keeps, and a missing file.
#include "RealPrompts.h"
#include "RegistryTestKey.h"

#include "operations/TipOfTheDayDlg.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace
{
// Follows the tips from the text file through the reader to the dialog, and the dialog's options
// to the registry under this key. The reader is tested alone first, then through the dialog's
// constructor, which already fetches a tip, and last through the shown window. Where the dialog
// stopped has to outlive the object, because the next start goes on from there.
const std::string kTipKey = std::string(kVexloKey) + "\\Options\\Startup\\Tip of the Day";

class TipOfTheDay : public testing::Test
{
protected:
    CWinApp app;
    RegistryTestKey key;
    TestFolder folder;
    // Built from the folder, so it must stay declared after it.
    std::string path = folder / "VEXLO.TIP";
    void WriteTips(const std::string& text) { folder.WriteFile("VEXLO.TIP", text); }
    // The text comes back with the terminating null that is stored in the registry, which is why
    // the expected values add '\0'.
    std::string Option(const char* name) { return ReadRaw(HKEY_CURRENT_USER, kTipKey, name).Text(); }
};

// The first four lines are no tips: a comment, a line led by a tab, one led by a blank and an
// empty one. That leaves two tips.
const char* kTips = "; comments first\n\tindented\n blank led\n\nTip one\nTip two\n";
}

TEST_F(TipOfTheDay, TheReaderSkipsCommentsWrapsRoundAndStopsOnAFileWithoutTips)
{
    WriteTips(kTips);
    CTipsFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    std::string tip;
    // The third read runs past the end of the file and begins again at the top.
    for (const char* expected : {"Tip one", "Tip two", "Tip one"}) {
        ASSERT_EQ(file.NextTip(tip), CTipsFile::tipRead);
        EXPECT_EQ(tip, expected);
    }
    file.Close();

    WriteTips("; only\n; comments\n\n");
    ASSERT_TRUE(file.Open(path.c_str()));
    // Wrapping round must stop after a fruitless pass, or a file of comments would be read for
    // ever.
    EXPECT_EQ(file.NextTip(tip), CTipsFile::noTip);
    file.Close();
    WriteTips("");
    ASSERT_TRUE(file.Open(path.c_str()));
    EXPECT_EQ(file.NextTip(tip), CTipsFile::noTip);
}

TEST_F(TipOfTheDay, EachStartContinuesAfterTheLastTipUntilTheFileChanges)
{
    WriteTips(kTips);
    {
        CTipOfTheDayDlg dialog(nullptr, path.c_str());
        EXPECT_EQ(dialog.m_strTip, "Tip one");
        // Checked while the dialog still exists: the stamp is stored by the constructor, not at
        // the close.
        EXPECT_EQ(Option("Time Stamp"), CTipsFile::CreationStamp(path.c_str()) + '\0');
    }
    {
        CTipOfTheDayDlg dialog(nullptr, path.c_str());
        EXPECT_EQ(dialog.m_strTip, "Tip two");
    }
    // Another file (another creation time): the tips start again.
    WriteRawText(kTipKey, "Time Stamp", "Thu Jan 01 00:00:00 1998");
    CTipOfTheDayDlg dialog(nullptr, path.c_str());
    EXPECT_EQ(dialog.m_strTip, "Tip one");
}

TEST_F(TipOfTheDay, NextTipCloseAndTheShowOnStartOption)
{
    RealPrompts real;
    WriteTips(kTips);
    CTipOfTheDayDlg dialog(nullptr, path.c_str());
    EXPECT_FALSE(dialog.m_bShowOnStart) << "a missing option reads as off";
    // Set in memory only; the driver then clears the box, so the stored "FALSE" must come from the
    // control when OK is pressed.
    dialog.m_bShowOnStart = TRUE;
    std::string first, second;
    bool openFlag = false;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(103);
        first = d.Text(1004);
        d.Press(1002);
        second = d.Text(1004);
        // Read inside the driver because the flag is set only while the dialog is up; it is 0
        // again afterwards.
        openFlag = g_bTipDialogOpen != 0;
        d.SetCheck(1001, 0);
        d.PressAsync(IDOK);
    });
    EXPECT_EQ(dialog.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(first, "Tip one");
    EXPECT_EQ(second, "Tip two");
    EXPECT_TRUE(openFlag);
    EXPECT_EQ(g_bTipDialogOpen, 0);
    EXPECT_EQ(Option("Show on Start"), std::string("FALSE") + '\0');
}

TEST_F(TipOfTheDay, AMissingFileSaysSoAndDisablesNextTip)
{
    RealPrompts real;
    CTipOfTheDayDlg dialog(nullptr, (folder / "NONE.TIP").c_str());
    // Starts as true, so the check fails if the driver never reached the button.
    bool nextEnabled = true;
    std::string shown;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(103);
        nextEnabled = d.IsEnabled(1002);
        shown = d.Text(1004);
        d.Key(VK_ESCAPE);
    });
    // Escape ends this dialog with IDOK as well.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_FALSE(nextEnabled);
    EXPECT_EQ(shown, "Tips file does not exist in the prescribed directory");
    EXPECT_EQ(g_bTipDialogOpen, 0);
}

TEST_F(TipOfTheDay, AFileWithoutTipsShowsNoTipAndDoesNotLoop)
{
    WriteTips(";\n;\n");
    ScriptedPrompts prompts(IDOK);
    CTipOfTheDayDlg dialog(nullptr, path.c_str());
    // Reaching this line shows that the constructor's search for a tip ended.
    EXPECT_EQ(dialog.m_strTip, "");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].kind, "tip-of-the-day");
}
