// The two browse dialogs of the program's own templates: "Browse" picks a
// folder, "Open" an archive of the Vaz Evedudavi list; each shows its help
// topic.
#include "BrowseFixture.h"

#include "app/base/AppServices.h"
#include "operations/guides/BrowseFolderDlg.h"
#include "operations/guides/OpenZipDlg.h"
#include "support/DialogDriver.h"

#include <gtest/gtest.h>

namespace
{
using Names = std::vector<std::string>;

// Adds a recorder for help topics to the shared catalogue, so a test can check which topic a
// dialog asked for.
class PickersTest : public BrowseFixture
{
protected:
    void SetUp() override
    {
        BrowseFixture::SetUp();
        // Topics are collected in the order they are asked for, and no help window opens.
        AppServices::SetShowHelp([this](const char* topic) { m_topics.emplace_back(topic); });
    }
    std::vector<std::string> m_topics;
};
}

TEST_F(PickersTest, BrowsePicksTheCurrentFolderWhateverItsHiddenEditHolds)
{
    // This archive name must not reach the result: the expected path is the folder TREE\Beta
    // alone.
    g_ZipObject.m_archiveFileName = "ignored.zip";
    bool okAtTree = false, okAtRoot = true;
    DialogDriver driver([&](DialogDriver& d) {
        HWND dialog = d.WaitForTemplate(IDD_BROWSE_FOLDER);
        okAtTree = d.IsEnabled(IDC_STEP_NEXT);
        d.Press(IDC_STEP_HELP);
        ::SendMessageA(::GetDlgItem(dialog, IDC_BROWSE_COMBO), CB_SETCURSEL, ComboIndex(dialog, m_doc.m_nRoot), 0);
        Notify(dialog, IDC_BROWSE_COMBO, CBN_SELENDOK);
        // SELENDOK alone has already changed the current folder, so the button reflects My
        // Computer before the combo closes.
        okAtRoot = d.IsEnabled(IDC_STEP_NEXT);
        ::SendMessageA(::GetDlgItem(dialog, IDC_BROWSE_COMBO), CB_SETCURSEL, ComboIndex(dialog, Node("TREE")), 0);
        Notify(dialog, IDC_BROWSE_COMBO, CBN_SELENDOK);
        // The list follows the combo only when it closes, and DoubleClick looks Beta up in that
        // list.
        Notify(dialog, IDC_BROWSE_COMBO, CBN_CLOSEUP);
        DoubleClick(dialog, "Beta");
        d.PressAsync(IDC_STEP_NEXT);
    });
    CBrowseFolderDlg dialog;
    EXPECT_EQ(dialog.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(okAtTree);
    EXPECT_FALSE(okAtRoot);
    EXPECT_STREQ(dialog.m_strFullPath, (m_folder / "TREE\\Beta").c_str());
    EXPECT_EQ(m_topics, (std::vector<std::string>{"Zip Browse"}));
}

// The dialog opens directly at the archive list, where Next needs a picked entry: it is off at the
// start, still off after a typed name, and on once b.zip is selected.
TEST_F(PickersTest, OpenStartsAtTheZipListAndReturnsThePickedArchive)
{
    ASSERT_NE(ListZips(), nullptr);
    // Set before the script starts, because the first ListNames already reads entries of the file
    // view.
    m_inZipList = true;
    Names listed;
    bool okAtStart = true, okTyped = true, okPicked = false, upAtStart = false;
    DialogDriver driver([&](DialogDriver& d) {
        HWND dialog = d.WaitForTemplate(IDD_OPEN_ZIP);
        listed = ListNames(dialog);
        okAtStart = d.IsEnabled(IDC_STEP_NEXT);
        upAtStart = d.IsEnabled(IDC_BROWSE_UP);
        d.SetText(IDC_BROWSE_NAME, "typed.zip");
        okTyped = d.IsEnabled(IDC_STEP_NEXT);
        // The index is looked up by name, so the pick does not depend on the list's order.
        d.SelectListItem(IDC_BROWSE_LIST, IndexOf(dialog, "b.zip"));
        okPicked = d.IsEnabled(IDC_STEP_NEXT);
        ::SendMessageA(dialog, WM_COMMANDHELP, 0, 0);
        d.PressAsync(IDC_STEP_NEXT);
    });
    std::string path;
    EXPECT_TRUE(RunOpenZipDialog(nullptr, path));
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(listed, (Names{"a.zip", "b.zip", "c.ZIP"}));
    EXPECT_FALSE(okAtStart);
    EXPECT_TRUE(upAtStart);
    EXPECT_FALSE(okTyped);
    EXPECT_TRUE(okPicked);
    EXPECT_EQ(path, m_folder / "ZIPS\\b.zip");
    // The topic was asked for through WM_COMMANDHELP, the message behind F1, and not through the
    // help button.
    EXPECT_EQ(m_topics, (std::vector<std::string>{"Zip Open"}));
}

TEST_F(PickersTest, OpenTakesADoubleClickedArchiveAndCancelReturnsNothing)
{
    ASSERT_NE(ListZips(), nullptr);
    m_inZipList = true;
    DialogDriver driver([&](DialogDriver& d) {
        HWND dialog = d.WaitForTemplate(IDD_OPEN_ZIP);
        // The double click alone ends the dialog with the archive; the script presses no Next.
        DoubleClick(dialog, "c.ZIP");
    });
    std::string path;
    EXPECT_TRUE(RunOpenZipDialog(nullptr, path));
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(path, m_folder / "ZIPS\\c.ZIP");

    DialogDriver cancel([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_OPEN_ZIP);
        d.PressAsync(IDC_STEP_CANCEL);
    });
    // Without this the path of the first run would remain, and the check that Cancel returns
    // nothing would mean little.
    path.clear();
    EXPECT_FALSE(RunOpenZipDialog(nullptr, path));
    ASSERT_TRUE(cancel.Finish());
    EXPECT_TRUE(path.empty());
}
