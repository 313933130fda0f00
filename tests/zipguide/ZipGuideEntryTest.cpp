// The guide's other ways in (a drop's zip modes, without a previous step),
// the encryption buttons, and "Zip Progress" on its own.
#include "ZipGuideFixture.h"

#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include "engine/job/ResultCode.h"
#include "operations/ZipRunner.h"
#include "operations/guides/ZipGuideStart.h"
#include "operations/guides/ZipProgressDlg.h"

namespace
{
// The dialog tests run real guide dialogs from a chosen entry: a DialogDriver script waits for a
// dialog, then reads and presses its controls, while RunZipGuide blocks until the guide ends and
// returns its end code. The driver therefore has to exist before that call, and Finish is checked
// before the values the script captured. Settings and paths travel through g_ZipObject, a run's
// outcome through ResultCode, and ScriptedPrompts answers and records the message prompts. The
// caption and failure tests need no driver.
constexpr DWORD kTimeoutMs = 20000;

class ZipGuideEntryTest : public ZipGuideFixture
{
};
}

TEST_F(ZipGuideEntryTest, StepTwoFromADropHasNoBack)
{
    ScriptedPrompts prompts;
    // Both start as the opposite of what is expected, so a script that stops before reading the
    // controls fails the test.
    bool backVisible = true, nextEnabled = true;
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForTemplate(388);
            backVisible = d.IsVisible(1050);
            nextEnabled = d.IsEnabled(1051);
            d.PressAsync(1071);
        },
        kTimeoutMs);
    EXPECT_EQ(RunZipGuide(zipEntryStep2, nullptr), 1071);
    EXPECT_TRUE(driver.Finish());
    EXPECT_FALSE(backVisible);
    EXPECT_FALSE(nextEnabled);
}

TEST_F(ZipGuideEntryTest, NameYourZipFileRefusesABadNameAndZipsToTheTypedOne)
{
    CZipRunner::Install();
    ScriptedPrompts prompts;
    bool enabledWhenEmpty = true;
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForDialog("Name your Zip file");
            enabledWhenEmpty = d.IsEnabled(1051);
            d.SetText(1055, "bad\\");
            // The refusal leaves the dialog open, so the same edit field can take the good name
            // next.
            d.Press(1051);
            d.SetText(1055, "named");
            d.PressAsync(1051);
        },
        kTimeoutMs);
    EXPECT_EQ(RunZipGuide(zipEntryNameFile, nullptr), 102);
    EXPECT_TRUE(driver.Finish());
    EXPECT_FALSE(enabledWhenEmpty);
    ASSERT_FALSE(prompts.Seen().empty());
    EXPECT_EQ(prompts.Seen()[0].text, "Invalid Filename specified !     ");
    EXPECT_EQ(g_ZipObject.m_archiveFileName, "named.zip");
    EXPECT_EQ(std::string(g_ZipObject.m_targetPath), m_folder / "OUT\\named.zip");
}

// The picture always asks; the text asks while encryption is off and turns
// it off while it is on. Only OK with a password turns it on.
TEST_F(ZipGuideEntryTest, EncryptionButtons)
{
    // For example, {1089, 1, IDOK, "", 0} starts with encryption on; the picture still asks, and
    // OK with an empty password turns it off.
    const struct
    {
        int button;
        int before;
        int answer;             // 0: no prompt expected
        const char* password;
        int after;
    } cases[] = {
        {1089, 0, IDOK, "secret", 1}, {1089, 1, IDOK, "", 0},   {1089, 0, IDCANCEL, "x", 0},
        {1093, 0, IDOK, "secret", 1}, {1093, 1, 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        // g_ZipObject is global, so the state left by the previous row has to be overwritten
        // before the next walk.
        g_ZipObject.m_usePassword = c.before;
        g_ZipObject.m_password.Empty();
        ScriptedPrompts prompts;
        if (c.answer != 0)
            prompts.Answer(c.answer, c.password);
        DialogDriver driver(
            [&](DialogDriver& d) {
                d.WaitForTemplate(315);
                d.Press(c.button);
                d.PressAsync(1071);
            },
            kTimeoutMs);
        EXPECT_EQ(RunZipGuide(zipEntryStep3, nullptr), 1071);
        EXPECT_TRUE(driver.Finish());
        EXPECT_EQ(g_ZipObject.m_usePassword, c.after) << c.button << " " << c.before;
        EXPECT_EQ(prompts.Seen().size(), c.answer != 0 ? 1u : 0u) << c.button << " " << c.before;
    }
}

TEST_F(ZipGuideEntryTest, ProgressCaptions)
{
    // With Keenpack on, only the jobAdd row keeps the plain caption; with it off, even jobUpdate
    // does.
    const struct
    {
        BOOL keenpackOff;
        int jobKind;
        const char* caption;
    } cases[] = {
        {TRUE, CZipObject::jobUpdate, "Zip Progress -  a.zip"},
        {FALSE, CZipObject::jobAdd, "Zip Progress -  a.zip"},
        {FALSE, CZipObject::jobUpdate, "Keenpack Update -  a.zip"},
        {FALSE, CZipObject::jobRefresh, "Keenpack Refresh -  a.zip"},
        {FALSE, CZipObject::jobCreate, "Keenpack Rebuild -  a.zip"},
    };
    g_ZipObject.m_archiveFileName = "a.zip";
    for (const auto& c : cases) {
        g_ZipObject.m_keenpackOff = c.keenpackOff;
        g_ZipObject.m_jobKind = c.jobKind;
        EXPECT_EQ(std::string(CZipProgressDlg::Caption()), c.caption);
    }
}

// A failed run tells its code's text (after the reader's own notice) and
// still ends with 1071.
TEST_F(ZipGuideEntryTest, ProgressShowsAFailure)
{
    ScriptedPrompts prompts(IDOK);
    // Plain text under an archive's name makes the update fail when the existing archive is read.
    m_folder.WriteFile("OUT\\bad.zip", "no archive at all");
    g_ZipObject.m_targetPath = (m_folder / "OUT\\bad.zip").c_str();
    g_ZipObject.m_archiveFileName = "bad.zip";
    g_ZipObject.m_jobKind = CZipObject::jobUpdate;
    g_ZipObject.m_jobSourceKind = 3;
    EXPECT_EQ(RunZipGuide(zipEntryProgress, nullptr), 1071);
    // The test does not fix one failure code; it accepts a range and then looks up the text of
    // whichever code was set.
    EXPECT_GE(ResultCode, kResultNoMemory);
    const std::vector<PromptRequest> seen = prompts.Seen();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().text, ResultCodeText(ResultCode));
    EXPECT_TRUE(seen.back().style & MB_ICONWARNING);
    // The failed update must leave the target's content unchanged.
    EXPECT_EQ(m_folder.ReadFile("OUT\\bad.zip"), "no archive at all");
}
