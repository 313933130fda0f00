// "Rename" on a catalogue's file: the rename on disk and in the catalogue,
// the messages of a refused name and of a failed rename with the dialog kept
// open, and a failed scripted rename ending as Cancel.
#include "RealPrompts.h"

#include "catalog/CatalogueFixtures.h"
#include "operations/RenameDlg.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace
{
// Runs the rename dialog against a real folder and a catalogue that has scanned it. SetUp makes
// two files, lets the document read them and fills the dialog's fields for a.txt, so a test has
// only to call DoModalEx. The new name comes either from a driver working the real windows or from
// scripted answers. Afterwards the disk, the catalogue's record and the hints that reached the
// attached view are compared, since a rename has to change all three together.
class Rename : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        ASSERT_TRUE(::CreateDirectoryA((folder / "TREE").c_str(), nullptr));
        folder.WriteFile("TREE\\a.txt", "a");
        folder.WriteFile("TREE\\b.txt", "b");
        doc.AttachView(&view);
        int record = -1;
        // A path that ends in a file gives 2 and fills both the folder's node and the file's
        // record. A failed assertion here ends SetUp, and the test body is then not run.
        ASSERT_EQ(doc.FindPathNode((folder / "TREE\\a.txt").c_str(), node, "*.*", FALSE, &record), 2);
        ASSERT_NE(record, -1);
        dialog.m_pCatalogue = &doc;
        dialog.m_nFolderNode = node;
        dialog.m_strOldName = "a.txt";
        dialog.m_strNewName = "a.txt";
        dialog.m_nNameOffset = doc.m_pFiles[record].nameOffset;
        dialog.m_nItemIndex = record;
        dialog.m_nItemKind = 5;
        // Throws away the hints that the setup caused, so a later Take returns just those of the
        // rename.
        view.Take();
    }
    // The view is declared after the document and so destroyed before it; detaching keeps the
    // document from holding a pointer to a dead view.
    void TearDown() override { doc.DetachView(&view); }

    bool Exists(const char* name) { return ::GetFileAttributesA((folder / ("TREE\\" + std::string(name))).c_str()) != INVALID_FILE_ATTRIBUTES; }

    CWinApp app;
    TestFolder folder;
    CComputerDoc doc;
    RecordingView view;
    int node = -1;
    CRenameDlg dialog;
};

// The text of the message box the driver is on.
std::string MessageText(DialogDriver& d)
{
    // 0xFFFF is the control id of a message box's static text. A text longer than 511 characters
    // would be cut.
    char text[512] = {};
    ::GetDlgItemTextA(d.Dialog(), 0xFFFF, text, sizeof text);
    return text;
}
}

// One dialog run takes three names in turn: a backslash is refused, b.txt is already on the disk,
// and c.txt goes through and ends the dialog with IDOK.
TEST_F(Rename, RefusedAndFailedNamesKeepTheDialogOpenWithTheirCause)
{
    RealPrompts real;
    std::string refused, exists;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(304);
        d.SetText(1043, "x\\y.txt");
        d.PressAsync(IDOK);
        d.WaitForDialog("Error");
        refused = MessageText(d);
        // The rename dialog stays visible under the box: until the box is
        // gone, the next "Error" found could still be this one.
        d.PressAsync(IDOK);
        d.WaitGone();
        d.WaitForTemplate(304);
        d.SetText(1043, "b.txt");
        d.PressAsync(IDOK);
        d.WaitForDialog("Error");
        exists = MessageText(d);
        d.PressAsync(IDOK);
        d.WaitGone();
        d.WaitForTemplate(304);
        d.SetText(1043, "c.txt");
        d.PressAsync(IDOK);
    }, 10000);
    EXPECT_EQ(dialog.DoModalEx(), IDOK);
    ASSERT_TRUE(driver.Finish());
    EXPECT_NE(refused.find("cannot"), std::string::npos) << refused;
    EXPECT_EQ(exists, "   Name already exists !   ");
    EXPECT_TRUE(Exists("c.txt"));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_STREQ(doc.FileName(dialog.m_nItemIndex), "c.txt");
    // extOffset counts to the character after the dot: 2 in "c.txt", which leaves "txt".
    EXPECT_STREQ(doc.FileName(dialog.m_nItemIndex) + doc.m_pFiles[dialog.m_nItemIndex].extOffset, "txt");
    // A single hint for three attempts: the two that failed must not notify the view. The last
    // number is the item kind set in SetUp.
    EXPECT_EQ(view.Take(), (std::vector<SeenHint>{{9, dialog.m_nItemIndex, 5}}));
}

// The queued answer goes to the rename prompt and the default IDOK to the error box, which makes
// two prompts. With no window to keep open, the failure has to end the call.
TEST_F(Rename, AScriptedRenameThatFailsEndsAsCancel)
{
    ScriptedPrompts prompts(IDOK);
    prompts.Answer(IDOK, "b.txt");
    EXPECT_EQ(dialog.DoModalEx(), IDCANCEL);
    std::vector<PromptRequest> seen = prompts.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, "rename");
    EXPECT_EQ(seen[1].text, "   Name already exists !   ");
    EXPECT_EQ(seen[1].caption, "Error");
    EXPECT_TRUE(Exists("a.txt"));
    EXPECT_TRUE(view.Take().empty());
}

TEST_F(Rename, ANameThatIsTooLongReportsItsCauseAndRenamesNothing)
{
    ScriptedPrompts prompts(IDOK);
    // 300 characters are more than MAX_PATH (260) allows, whatever the folder.
    prompts.Answer(IDOK, std::string(300, 'n'));
    EXPECT_EQ(dialog.DoModalEx(), IDCANCEL);
    ASSERT_EQ(prompts.Seen().size(), 2u);
    EXPECT_NE(prompts.Seen()[1].text, "   Name already exists !   ");
    EXPECT_TRUE(Exists("a.txt"));
}

TEST_F(Rename, AScriptedRenameRenames)
{
    ScriptedPrompts prompts;
    prompts.Answer(IDOK, "d.txt");
    EXPECT_EQ(dialog.DoModalEx(), IDOK);
    EXPECT_TRUE(Exists("d.txt"));
    EXPECT_STREQ(doc.FileName(dialog.m_nItemIndex), "d.txt");
}
