// Property sheets over the system sheet: pages that refuse to be left,
// every visited page's data taken on OK, the Apply button hidden.
#include "TestDialogs.h"

#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace
{
class Sheets : public testing::Test, public DialogFixture
{
};

constexpr int kApplyButton = 0x3021;

// A button that does not exist and one that is merely hidden both count as not visible.
bool ApplyVisible(HWND sheet)
{
    HWND apply = ::GetDlgItem(sheet, kApplyButton);
    return apply != nullptr && ::IsWindowVisible(apply);
}
}

TEST_F(Sheets, PageThatRefusesToBeLeftStaysAndOkTakesEveryVisitedPage)
{
    ScriptedPrompts prompts(IDOK);
    CNamePage namePage;
    CCheckPage checkPage;
    CPropertySheet sheet("Options");
    // The flag must be set before DoModal, which creates the system sheet from this structure.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&namePage);
    sheet.AddPage(&checkPage);
    bool applyVisible = true;
    int pageAfterRefusal = -1, pageAfterMove = -1;
    DialogDriver driver([&](DialogDriver& d) {
        HWND sheetWnd = d.WaitForDialog("Options");
        applyVisible = ApplyVisible(sheetWnd);
        // Eight characters, where the name page allows five. Leaving the page runs its validation,
        // which fails, so the sheet stays on page 0; "Bob" then lets it move to page 1.
        d.SetText(IDC_NAME, "Too long");
        d.SelectPage(1);
        pageAfterRefusal = d.CurrentPage();
        d.SetText(IDC_NAME, "Bob");
        d.SelectPage(1);
        pageAfterMove = d.CurrentPage();
        d.SetCheck(IDC_CHECK, 1);
        d.Press(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(driver.Finish());
    EXPECT_FALSE(applyVisible);
    EXPECT_EQ(pageAfterRefusal, 0);
    EXPECT_EQ(pageAfterMove, 1);
    EXPECT_EQ(namePage.m_name, "Bob");
    // One refused attempt to leave and one that succeeded. OK is pressed on the second page, so
    // the name page is not asked again.
    EXPECT_EQ(namePage.m_kills, 2);
    EXPECT_EQ(checkPage.m_check, 1);
    EXPECT_TRUE(checkPage.m_applied);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Enter no more than 5 characters.");
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_TRUE(app.IsModelessEnabled());
}

TEST_F(Sheets, CancelEndsWithCancelAndAppliesNothing)
{
    CNamePage namePage;
    namePage.m_name = "Kept";
    CCheckPage checkPage;
    CPropertySheet sheet("Options");
    sheet.AddPage(&namePage);
    sheet.AddPage(&checkPage);
    COwnerWindow owner;
    ASSERT_TRUE(owner.Make());
    // The owner is set on the member, before the run, so that DoModal disables it.
    sheet.m_pParentWnd = &owner;
    bool ownerEnabled = true, applyVisible = false;
    std::string shownName;
    DialogDriver driver([&](DialogDriver& d) {
        HWND sheetWnd = d.WaitForDialog("Options");
        applyVisible = ApplyVisible(sheetWnd);
        ownerEnabled = ::IsWindowEnabled(owner.m_hWnd) != FALSE;
        shownName = d.Text(IDC_NAME);
        // Short enough to pass validation, so it is the Cancel and not a refusal that keeps the
        // text out of m_name.
        d.SetText(IDC_NAME, "Lost");
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Finish());
    EXPECT_TRUE(applyVisible);   // shown unless asked otherwise
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(shownName, "Kept");
    EXPECT_EQ(namePage.m_name, "Kept");
    EXPECT_FALSE(checkPage.m_applied);
    owner.DestroyWindow();
}

TEST_F(Sheets, ModelessSheetEndsItselfOnOk)
{
    CCheckPage checkPage;
    CPropertySheet sheet("Modeless");
    sheet.AddPage(&checkPage);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetActivePage(), &checkPage);
    // The page's window must exist already, since the next line works on its check box directly.
    ASSERT_NE(checkPage.m_hWnd, nullptr);
    checkPage.CheckDlgButton(IDC_CHECK, BST_CHECKED);
    // There is no modal loop to end here, so OK has to take the page's data and destroy the sheet
    // by itself. The handle is checked straight afterwards, with no messages pumped in between.
    sheet.PressButton(PSBTN_OK);
    EXPECT_EQ(sheet.m_hWnd, nullptr);
    EXPECT_EQ(checkPage.m_check, 1);
    EXPECT_TRUE(checkPage.m_applied);
}
