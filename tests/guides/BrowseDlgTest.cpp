// The browse base on a test step with every item: walking the catalogue
// (into a folder, up a level, at a drive root, at "My Computer", at the
// "Vaz Evedudavi" node through the combo), the name edit and Next, the
// chosen name and paths, the new-folder button and its failures.
#include "BrowseFixture.h"
#include "GuidesTestResources.h"

#include "operations/guides/BrowseDlg.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Names = std::vector<std::string>;

// Next ends the step with IDOK, keeping what the base chose.
class CTestBrowseStep : public CBrowseDlg
{
public:
    // The base takes the template's number, so the same browse code runs here on a test template
    // that holds every item.
    CTestBrowseStep() : CBrowseDlg(IDD_TEST_BROWSE_STEP) {}
    void RunNextStep() override
    {
        // Counting the runs tells a step ended by Next from one that was cancelled or refused.
        ++m_nextRuns;
        EndDialog(IDOK);
    }
    int m_nextRuns = 0;
};

class BrowseDlgTest : public BrowseFixture
{
};
}

// The script only gathers what it sees into locals while DoModalEx blocks; the checks come after
// Finish, when the script has run to its end.
TEST_F(BrowseDlgTest, WalksIntoAFolderUpToTheRootAndToTheZipList)
{
    ListZips();
    // The list's node is found by its flag among the root's children; a next of -1 ends the
    // sibling chain.
    int zipNode = m_doc.m_pFolders[m_doc.m_nRoot].firstChild;
    while (zipNode != -1 && !(m_doc.m_pFolders[zipNode].flags & FN_FAVORITES))
        zipNode = m_doc.m_pFolders[zipNode].next;
    // Counts the Up presses from TREE to its drive: for a TREE two folders below the drive root,
    // the walk passes TREE and those two folders, so it gives 3.
    int levelsToDrive = 0;
    for (int n = Node("TREE"); n != -1 && !(m_doc.m_pFolders[n].flags & FN_DRIVE); n = m_doc.m_pFolders[n].parent)
        ++levelsToDrive;
    Names start, inAlpha, backInTree, atRoot, atZipListBeforeClose, atZipList;
    // Each flag starts at the opposite of what is expected, so a script that stops early fails the
    // checks.
    bool upAtRoot = true, nextAtRoot = true, upAtDrive = false, newAtZipList = true, nextTypedAtZipList = true,
         nextPickedAtZipList = false;
    std::string pickedEdit;
    DialogDriver driver([&](DialogDriver& d) {
        HWND dialog = d.WaitForTemplate(IDD_TEST_BROWSE_STEP);
        // The controls go by number here: 1051 is Next, 1052 Up, 1053 new folder, 1054 the list,
        // 1055 the name edit and 1027 the folder combo.
        start = ListNames(dialog);
        DoubleClick(dialog, "Alpha");
        inAlpha = ListNames(dialog);
        d.Press(1052);
        backInTree = ListNames(dialog);
        // Up to the drive root, then once more to "My Computer".
        for (int i = 0; i < levelsToDrive; ++i)
            d.Press(1052);
        upAtDrive = d.IsEnabled(1052);
        // The name is typed before the last step up, so a disabled Next at the root comes from the
        // folder and not from an empty edit.
        d.SetText(1055, "name.zip");
        d.Press(1052);
        atRoot = ListNames(dialog);
        upAtRoot = d.IsEnabled(1052);
        nextAtRoot = d.IsEnabled(1051);
        // The combo changes the folder at once, the list when it closes.
        ::SendMessageA(::GetDlgItem(dialog, 1027), CB_SETCURSEL, ComboIndex(dialog, zipNode), 0);
        // CB_SETCURSEL sends no notification of its own, so the script sends the one a user's
        // choice would cause.
        Notify(dialog, 1027, CBN_SELENDOK);
        atZipListBeforeClose = ListNames(dialog);
        Notify(dialog, 1027, CBN_CLOSEUP);
        // From here on, entries without the folder bit are indexes into the file view. Set before
        // the list was refilled, this would make ListNames look up catalogue files in the wrong
        // place.
        m_inZipList = true;
        atZipList = ListNames(dialog);
        newAtZipList = d.IsEnabled(1053);
        d.SetText(1055, "typed.zip");
        nextTypedAtZipList = d.IsEnabled(1051);
        // Index 1 is b.zip in the sorted list; unlike the typed name before it, a picked entry
        // enables Next.
        d.SelectListItem(1054, 1);
        pickedEdit = d.Text(1055);
        nextPickedAtZipList = d.IsEnabled(1051);
        d.Press(IDC_STEP_CANCEL);
    });
    CTestBrowseStep step;
    EXPECT_EQ(step.DoModalEx(), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(start, (Names{"Alpha", "Beta", "two.txt", "one.zip"}));
    EXPECT_EQ(inAlpha, (Names{"inner.txt"}));
    EXPECT_EQ(backInTree, start);
    EXPECT_TRUE(upAtDrive);
    // My Computer also lists the machine's drives, so the node is searched for instead of
    // comparing the whole list.
    EXPECT_NE(std::find(atRoot.begin(), atRoot.end(), "Vaz Evedudavi"), atRoot.end());
    EXPECT_FALSE(upAtRoot);
    EXPECT_FALSE(nextAtRoot) << "a name in the edit does not make a root a place to go on from";
    EXPECT_EQ(atZipListBeforeClose, atRoot);
    EXPECT_EQ(atZipList, (Names{"a.zip", "b.zip", "c.ZIP"}));
    EXPECT_FALSE(newAtZipList);
    EXPECT_FALSE(nextTypedAtZipList);
    EXPECT_TRUE(nextPickedAtZipList);
    EXPECT_NE(pickedEdit.find("b.zip"), std::string::npos) << pickedEdit;
    EXPECT_EQ(step.m_nextRuns, 0);
}

// Each row opens a new step at TREE, empties the edit, fills it by typing or picking, and goes on
// with Next. The resulting path is the folder current at Next joined with the name.
TEST_F(BrowseDlgTest, NextTakesATypedNameOrAPickedFile)
{
    struct Case
    {
        const char* what;
        const char* typed;  // nullptr: pick the file instead
        const char* pick;
        bool enterBeta;     // a refill between the pick and Next
        const char* name;
        const char* path;   // relative to the test folder
    };
    // In the last row two.txt is picked in TREE and Beta entered afterwards. The name stays in the
    // edit but is joined to the new folder, giving TREE\Beta\two.txt, though no such file exists
    // there.
    const Case cases[] = {
        {"typed, leading blanks dropped", "   report", nullptr, false, "report", "TREE\\report"},
        {"picked file", nullptr, "two.txt", false, "two.txt", "TREE\\two.txt"},
        {"picked, then the list refilled: counts as typed", nullptr, "two.txt", true, "two.txt",
         "TREE\\Beta\\two.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool emptyNext = true, filledNext = false;
        DialogDriver driver([&](DialogDriver& d) {
            HWND dialog = d.WaitForTemplate(IDD_TEST_BROWSE_STEP);
            d.SetText(1055, "");
            emptyNext = d.IsEnabled(1051);
            if (c.typed != nullptr) {
                d.SetText(1055, c.typed);
            } else {
                d.SelectListItem(1054, IndexOf(dialog, c.pick));
                if (c.enterBeta)
                    DoubleClick(dialog, "Beta");
            }
            filledNext = d.IsEnabled(1051);
            d.PressAsync(1051);
        });
        CTestBrowseStep step;
        // The IDOK comes from EndDialog in RunNextStep, so it also shows that the base accepted
        // the name.
        EXPECT_EQ(step.DoModalEx(), IDOK);
        ASSERT_TRUE(driver.Finish());
        EXPECT_FALSE(emptyNext);
        EXPECT_TRUE(filledNext);
        EXPECT_EQ(step.m_nextRuns, 1);
        EXPECT_STREQ(step.m_strName, c.name);
        EXPECT_STREQ(step.m_strFullPath, (m_folder / c.path).c_str());
        EXPECT_NE(std::string(step.m_strDisplayPath).find(c.name), std::string::npos) << step.m_strDisplayPath;
    }
}

// 300 characters are more than MAX_PATH (260) allows, so Next shows one error and never reaches
// RunNextStep. The step has to stay open for the Cancel that follows.
TEST_F(BrowseDlgTest, ANameTooLongForAPathIsRefusedAndTheStepStays)
{
    ScriptedPrompts prompts(IDOK);
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_TEST_BROWSE_STEP);
        d.SetText(1055, std::string(300, 'n'));
        d.Press(1051);
        d.Press(IDC_STEP_CANCEL);
    });
    CTestBrowseStep step;
    EXPECT_EQ(step.DoModalEx(), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(step.m_nextRuns, 0);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    // The trailing blanks belong to the message and are compared too.
    EXPECT_EQ(prompts.Seen()[0].text, "Invalid Filename specified !     ");
    EXPECT_EQ(prompts.Seen()[0].caption, "Error");
}

TEST_F(BrowseDlgTest, TheNewFolderButtonMakesTheFolderOrReportsWhyNot)
{
    struct Case
    {
        const char* what;
        std::string name;
        bool made;
    };
    // The rows share one TREE on disk. The one that succeeds comes last, since its folder would
    // otherwise show up in the unchanged list that the failing rows expect.
    const Case cases[] = {
        {"a name that exists", "Alpha", false},
        {"a name of 260 characters", std::string(260, 'x'), false},
        {"a new name", "Made", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts(IDOK);
        // This row's name is the answer to the prompt that asks for the new folder.
        prompts.Answer(IDOK, c.name);
        Names after;
        DialogDriver driver([&](DialogDriver& d) {
            HWND dialog = d.WaitForTemplate(IDD_TEST_BROWSE_STEP);
            d.Press(1053);
            after = ListNames(dialog);
            d.Press(IDC_STEP_CANCEL);
        });
        CTestBrowseStep step;
        EXPECT_EQ(step.DoModalEx(), STEP_CANCELLED);
        ASSERT_TRUE(driver.Finish());
        const std::vector<PromptRequest> seen = prompts.Seen();
        // Success shows only the prompt for the name; a failure adds the error box after it.
        ASSERT_EQ(seen.size(), c.made ? 1u : 2u);
        EXPECT_EQ(seen[0].kind, "create-folder");
        EXPECT_EQ(seen[0].caption, "Create folder in TREE");
        if (c.made) {
            // The list was read in the same dialog right after the press, so the new folder must
            // appear without reopening the step.
            EXPECT_NE(std::find(after.begin(), after.end(), c.name), after.end());
            EXPECT_NE(::GetFileAttributesA((m_folder / ("TREE\\" + c.name)).c_str()), INVALID_FILE_ATTRIBUTES);
        } else {
            EXPECT_EQ(seen[1].text, "Cannot create folder !   ");
            EXPECT_EQ(seen[1].caption, "Error");
            EXPECT_EQ(after, (Names{"Alpha", "Beta", "two.txt", "one.zip"}));
        }
    }
}
