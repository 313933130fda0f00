// Each prompt's buttons and the end codes they give, with the program's
// templates; what the answers leave in the settings record and the options.
#include "RealPrompts.h"
#include "RegistryTestKey.h"

#include "engine/job/ZipObject.h"
#include "operations/ConfirmEraseDlg.h"
#include "operations/CreateFolderDlg.h"
#include "operations/DefaultZipToolDlg.h"
#include "operations/FavoritesScanDlg.h"
#include "operations/FileNameRules.h"
#include "operations/ReplaceConfirmDlg.h"
#include "operations/UnZipPasswordDlg.h"
#include "operations/ZipExistsDiskDlg.h"
#include "operations/ZipPasswordDlg.h"
#include "operations/ZipWarningDlg.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
// Runs the prompt dialogs modally while a DialogDriver script works their controls, then checks
// the returned code and what the answer left in g_ZipObject or the registry. The fixture copies
// four settings before a test and writes them back after it, because the answers go straight into
// that shared record. The table of buttons holds factories, so a dialog is built only when its row
// runs. One test feeds answers through ScriptedPrompts instead of a driver, and the last one
// checks file names with no dialog at all.
class Prompts : public testing::Test
{
protected:
    CWinApp app;
    RealPrompts real;
    // Filled while the fixture is constructed, so it holds the values from before the test body.
    CZipObject saved = CopySettings();
    ~Prompts() override { RestoreSettings(); }

    // Copies field by field into a fresh object. The list must match RestoreSettings: a field
    // restored there but not copied here would overwrite the setting with the fresh object's
    // value.
    static CZipObject CopySettings()
    {
        CZipObject copy;
        copy.m_password = g_ZipObject.m_password;
        copy.m_eraseDisk = g_ZipObject.m_eraseDisk;
        copy.m_noReplacePrompt = g_ZipObject.m_noReplacePrompt;
        copy.m_confirmDisketteErase = g_ZipObject.m_confirmDisketteErase;
        return copy;
    }
    // Called from the destructor, so it also runs after an ASSERT has left the test early.
    void RestoreSettings()
    {
        g_ZipObject.m_password = saved.m_password;
        g_ZipObject.m_eraseDisk = saved.m_eraseDisk;
        g_ZipObject.m_noReplacePrompt = saved.m_noReplacePrompt;
        g_ZipObject.m_confirmDisketteErase = saved.m_confirmDisketteErase;
    }
};

// Runs a prompt and returns its end code.
using RunPromptFn = std::function<INT_PTR()>;

struct ButtonCase
{
    const char* what;
    UINT templateId;
    // Works in two stages: calling make builds the dialog, and calling what it returns shows it
    // and gives the end code.
    std::function<RunPromptFn()> make;   // builds the dialog, returns its run
    int button;                  // 0: Escape
    INT_PTR code;
};

// For dialogs run through DoModalEx. The shared pointer keeps the dialog alive as long as its run
// function, and it can be copied, which std::function demands of what it stores; a captured
// unique_ptr would not compile.
template <class Dialog>
std::function<RunPromptFn()> AppDialog()
{
    return [] {
        auto dialog = std::make_shared<Dialog>();
        return [dialog] { return dialog->DoModalEx(); };
    };
}

// The same factory for the dialogs that are run through DoModal, here the replace prompt and the
// default tool notice.
template <class Dialog>
std::function<RunPromptFn()> PlainDialog()
{
    return [] {
        auto dialog = std::make_shared<Dialog>();
        return [dialog] { return dialog->DoModal(); };
    };
}
}

TEST_F(Prompts, EachButtonGivesItsEndCode)
{
    // Buttons with ids of their own return that id, while OK and Cancel return 1 and 2. Escape
    // follows the refusing button: 2 in the warning, but 1099 in the erase prompt, the same as its
    // button for not erasing.
    const ButtonCase cases[] = {
        {"unzip password OK", 503, AppDialog<CUnZipPasswordDlg>(), IDOK, 1},
        {"unzip password Cancel", 503, AppDialog<CUnZipPasswordDlg>(), IDCANCEL, 2},
        {"zip password Encrypt", 492, AppDialog<CZipPasswordDlg>(), IDOK, 1},
        {"zip password Do not encrypt", 492, AppDialog<CZipPasswordDlg>(), IDCANCEL, 2},
        {"replace No", 446, PlainDialog<CReplaceConfirmDlg>(), 1095, 1095},
        {"replace Yes", 446, PlainDialog<CReplaceConfirmDlg>(), IDOK, 1},
        {"replace Yes to all", 446, PlainDialog<CReplaceConfirmDlg>(), 1084, 1084},
        {"replace Stop", 446, PlainDialog<CReplaceConfirmDlg>(), IDCANCEL, 2},
        {"warning Yes", 468, AppDialog<CZipWarningDlg>(), IDOK, 1},
        {"warning No", 468, AppDialog<CZipWarningDlg>(), IDCANCEL, 2},
        {"warning Escape", 468, AppDialog<CZipWarningDlg>(), 0, 2},
        {"exists on disk Update", 501, AppDialog<CZipExistsDiskDlg>(), 1096, 1096},
        {"exists on disk Replace", 501, AppDialog<CZipExistsDiskDlg>(), 1097, 1097},
        {"exists on disk Erase", 501, AppDialog<CZipExistsDiskDlg>(), 1100, 1100},
        {"exists on disk Cancel", 501, AppDialog<CZipExistsDiskDlg>(), IDCANCEL, 2},
        {"exists Update", 550, AppDialog<CZipExistsDlg>(), 1096, 1096},
        {"exists Replace", 550, AppDialog<CZipExistsDlg>(), 1097, 1097},
        {"exists Cancel", 550, AppDialog<CZipExistsDlg>(), IDCANCEL, 2},
        {"erase Erase", 500, AppDialog<CConfirmEraseDlg>(), 1098, 1098},
        {"erase Do not erase", 500, AppDialog<CConfirmEraseDlg>(), 1099, 1099},
        {"erase Escape", 500, AppDialog<CConfirmEraseDlg>(), 0, 1099},
        {"default tool Yes", 619, PlainDialog<CDefaultZipToolDlg>(), IDOK, 1},
        {"default tool No", 619, PlainDialog<CDefaultZipToolDlg>(), IDCANCEL, 2},
        {"favourites OK", 440, AppDialog<CFavoritesScanDlg>(), IDOK, 1},
        {"favourites Skip", 440, AppDialog<CFavoritesScanDlg>(), IDCANCEL, 2},
        {"create folder OK", 303, AppDialog<CCreateFolderDlg>(), IDOK, 1},
        {"create folder Cancel", 303, AppDialog<CCreateFolderDlg>(), IDCANCEL, 2},
    };
    // Kept for the whole table, since answering the default tool notice can change an option in
    // the registry.
    RegistryTestKey key;
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Only builds the dialog. It is shown by run() below, once the driver is in place, because
        // the modal call blocks this function until a button ends it.
        RunPromptFn run = c.make();
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(c.templateId);
            if (c.button == 0)
                d.Key(VK_ESCAPE);
            else
                d.PressAsync(c.button);
        });
        EXPECT_EQ(run(), c.code);
        EXPECT_TRUE(driver.Finish());
    }
}

TEST_F(Prompts, HideTwiceBringsThePasswordBackUnchanged)
{
    // Starts empty, so the text found at the end can only have come from the dialog.
    g_ZipObject.m_password = "";
    CUnZipPasswordDlg dialog;
    std::string plainShown;
    bool plainVisible = false, maskedVisibleAtEnd = false;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(503);
        d.SetText(105, "s3cret");
        // 1003 switches between two edit controls, 105 for the masked text and 112 for the plain
        // one. The first press must carry the text over to 112, the second must bring 105 back.
        d.Press(1003);
        plainShown = d.Text(112);
        // Both controls are checked, since showing one without hiding the other would also be
        // wrong.
        plainVisible = d.IsVisible(112) && !d.IsVisible(105);
        d.Press(1003);
        maskedVisibleAtEnd = d.IsVisible(105) && !d.IsVisible(112);
        d.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(plainShown, "s3cret");
    EXPECT_TRUE(plainVisible);
    EXPECT_TRUE(maskedVisibleAtEnd);
    // After two presses the flag is at 1, the state in which the masked control shows.
    EXPECT_EQ(dialog.m_nHide, 1);
    EXPECT_EQ(g_ZipObject.m_password, "s3cret");
}

TEST_F(Prompts, DoNotEncryptLeavesThePasswordAsItWas)
{
    g_ZipObject.m_password = "";
    CZipPasswordDlg dialog;
    DialogDriver driver([](DialogDriver& d) {
        d.WaitForTemplate(492);
        // Text is typed before the cancel so that a dialog storing it on either button would fail
        // the last check.
        d.SetText(105, "typed");
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModalEx(), 2);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(g_ZipObject.m_password, "");
}

TEST_F(Prompts, ZipExistsAnswersSetTheEraseFieldAndTheCheckBoxInvertsTheOption)
{
    struct Case
    {
        int button;
        BOOL erase;
    };
    for (const Case& c : {Case{1096, FALSE}, Case{1097, FALSE}, Case{1100, TRUE}}) {
        SCOPED_TRACE(c.button);
        // Starts as the opposite of the expected value, so an answer that leaves the field alone
        // fails: for 1100 it goes from FALSE to TRUE.
        g_ZipObject.m_eraseDisk = !c.erase;
        g_ZipObject.m_noReplacePrompt = FALSE;
        CZipExistsDiskDlg dialog;
        int checkedAfterClick = -1;
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(501);
            // With the option at FALSE, one click must leave the box checked, and the option must
            // be TRUE after any of the three answers.
            d.Press(1003);
            checkedAfterClick = d.Check(1003);
            d.PressAsync(c.button);
        });
        EXPECT_EQ(dialog.DoModalEx(), c.button);
        ASSERT_TRUE(driver.Finish());
        EXPECT_EQ(g_ZipObject.m_eraseDisk, c.erase);
        EXPECT_EQ(checkedAfterClick, 1);
        EXPECT_TRUE(g_ZipObject.m_noReplacePrompt);
    }
}

TEST_F(Prompts, ConfirmEraseTakesItsCheckBox)
{
    // Set to TRUE so that the cleared check box has something to change.
    g_ZipObject.m_confirmDisketteErase = TRUE;
    CConfirmEraseDlg dialog;
    DialogDriver driver([](DialogDriver& d) {
        d.WaitForTemplate(500);
        d.SetCheck(1003, 0);
        d.PressAsync(1098);
    });
    EXPECT_EQ(dialog.DoModalEx(), 1098);
    ASSERT_TRUE(driver.Finish());
    EXPECT_FALSE(g_ZipObject.m_confirmDisketteErase);
}

TEST_F(Prompts, TheDefaultToolNoticeHonoursItsCheckBoxOnBothAnswers)
{
    RegistryTestKey key;
    struct Case
    {
        int button;
        int check;
        // Whether the registry value exists after the answer; FALSE is not stored, the value is
        // deleted.
        bool optionAfter;
    };
    // The box alone decides: checked removes the option and unchecked leaves it present, whichever
    // button ends the notice.
    const Case cases[] = {{IDOK, 1, false}, {IDCANCEL, 1, false}, {IDOK, 0, true}, {IDCANCEL, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " check " + std::to_string(c.check));
        // The option is there before a check that deletes it, and missing before a write.
        if (c.optionAfter)
            RegistryTestKey::Clear();
        else
            WriteRawText(std::string(kVexloKey) + "\\Options", "Check Default", "TRUE");
        CDefaultZipToolDlg dialog;
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(619);
            d.SetCheck(1003, c.check);
            d.PressAsync(c.button);
        });
        EXPECT_EQ(dialog.DoModal(), c.button);
        ASSERT_TRUE(driver.Finish());
        // Tests only that the value is there, not what text it holds.
        EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Options", "Check Default").found,
                  c.optionAfter);
    }
}

TEST_F(Prompts, TheWarningShowsTheTargetPath)
{
    g_ZipObject.m_targetPath = "C:\\Archives\\old.zip";
    CZipWarningDlg dialog;
    std::string shown;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(468);
        // Read before the cancel, as the control goes away with the dialog.
        shown = d.Text(105);
        d.PressAsync(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModalEx(), 2);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(shown, "C:\\Archives\\old.zip");
}

TEST_F(Prompts, ScriptedAnswersReachTheSettings)
{
    ScriptedPrompts prompts;
    // Answers are used up in the order queued, so the three dialogs below must run in this order.
    // The "1" given to the notice acts as its checked box, which is why the option is gone even
    // though the answer is IDCANCEL.
    prompts.Answer(IDOK, "pw").Answer(1100).Answer(IDCANCEL, "1");
    CUnZipPasswordDlg password;
    EXPECT_EQ(password.DoModalEx(), IDOK);
    EXPECT_EQ(g_ZipObject.m_password, "pw");
    // Cleared first, so the TRUE found below comes from the scripted 1100.
    g_ZipObject.m_eraseDisk = FALSE;
    CZipExistsDiskDlg exists;
    EXPECT_EQ(exists.DoModalEx(), 1100);
    EXPECT_TRUE(g_ZipObject.m_eraseDisk);
    RegistryTestKey key;
    WriteRawText(std::string(kVexloKey) + "\\Options", "Check Default", "TRUE");
    CDefaultZipToolDlg notice;
    EXPECT_EQ(notice.DoModal(), IDCANCEL);
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Options", "Check Default").found);
    std::vector<PromptRequest> seen = prompts.Seen();
    // Ends the test on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, "unzip-password");
    EXPECT_EQ(seen[1].kind, "zip-exists-disk");
    EXPECT_EQ(seen[2].caption, "Notice");
}

TEST(FileNameRules, NamesThatCanAndCannotBeFileNames)
{
    // A dot is refused only as the whole name or at its end, so one in front or two in the middle
    // pass.
    for (const char* good : {"a.txt", "My Zip", "x", ".profile", "a..b"})
        EXPECT_TRUE(IsValidFileName(good)) << good;
    // Covers the empty name, the two directory names, separators and reserved characters, a
    // control character, and a space or dot at the end, which Windows would drop so that the file
    // got another name.
    for (const char* bad : {"", ".", "..", "a\\b", "a/b", "c:x", "a*", "a?", "a\"b", "a<b", "a>b", "a|b", "tab\tx",
                            "trailing ", "trailing."})
        EXPECT_FALSE(IsValidFileName(bad)) << bad;
}
