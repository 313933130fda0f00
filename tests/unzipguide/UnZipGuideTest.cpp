// The UnZip Guide end to end: the steps driven as a user would, the real
// extraction, the files compared with the ones the archive was made of.
#include "UnZipGuideFixture.h"

#include "engine/job/Operation.h"
#include "framework/Dialog.h"
#include "operations/ArchiveActionRequest.h"
#include "operations/guides/BrowseDlgRes.h"
#include "operations/guides/UnZipGuide.h"
#include "operations/guides/UnZipGuideRes.h"
#include "operations/guides/UnZipStep1Dlg.h"
#include "support/DialogDriver.h"
#include "unzip/ZipBuilder.h"

#include <gtest/gtest.h>

#include <cctype>

namespace
{
// Step 4 shows the target in small letters, so the expected path is lowered before the two are
// compared.
std::string Lower(std::string text)
{
    // The inner cast matters: tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The row of the member list that shows the member named name; -1 when none.
int MemberRow(HWND dialog, const CZipDoc* doc, const std::string& name)
{
    HWND list = ::GetDlgItem(dialog, IDC_UNZIP_MEMBERS);
    const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        // A negative value is no index into the members, so such a row is passed over before
        // MemberName is asked.
        const int member = static_cast<int>(::SendMessageA(list, LB_GETITEMDATA, row, 0));
        if (member >= 0 && name == doc->MemberName(member))
            return row;
    }
    return -1;
}

// Setting a list box selection by message does not make the list notify its parent, so the tests
// send the WM_COMMAND that a user's click would have caused. SendMessage returns after the dialog
// has handled it, so a text read next already shows the change.
void Notify(HWND dialog, int id, WORD code)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// A dialog of this process made from the template, shown or not.
HWND FindDialog(UINT templateId)
{
    // Takes the wanted id into the callback and the window found back out, through the single
    // LPARAM that EnumWindows passes along.
    struct Search
    {
        UINT id;
        HWND found;
    } search{templateId, nullptr};
    ::EnumWindows(
        [](HWND hWnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // EnumWindows goes through the top-level windows of all processes. The process id is
            // compared first, so a dialog of the same template in a test running in parallel is
            // not taken for ours.
            DWORD process = 0;
            ::GetWindowThreadProcessId(hWnd, &process);
            if (process == ::GetCurrentProcessId() && CDialog::GetTemplateId(hWnd) == s->id) {
                s->found = hWnd;
                // FALSE ends the search at the first match; without one, found stays null.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class UnZipGuideTest : public UnZipGuideFixture
{
protected:
    // From step 2 (on), through step 3 with its proposal, to step 4, UnZip.
    void StepsToUnZip(DialogDriver& d, std::string* proposed = nullptr, std::string* target = nullptr,
                      std::string* summary = nullptr)
    {
        // Begins by waiting for step 3, so the caller must already have pressed Next in step 2 or
        // in Select Files. Each text is read while its own step is on show, and a null pointer
        // means that the caller does not want it.
        d.WaitForTemplate(IDD_UNZIP_STEP3);
        if (proposed != nullptr)
            *proposed = d.Text(IDC_UNZIP_DEST);
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_UNZIP_STEP4);
        if (target != nullptr)
            *target = d.Text(IDC_UNZIP_TARGET);
        if (summary != nullptr)
            *summary = d.Text(IDC_UNZIP_SUMMARY);
        // Next in step 4 starts the extraction. The helper does not wait for its end, so the tests
        // look at the files only after StartUnZipGuideAtStep2 has returned.
        d.PressAsync(IDC_STEP_NEXT);
    }
};
}

TEST_F(UnZipGuideTest, AllFilesGoIntoTheProposedFolderAsTheyWereZipped)
{
    ASSERT_NE(OpenArchive(), nullptr);
    std::string proposed, target, summary;
    // Starts as the opposite of what is expected, so the check below cannot pass on a value that
    // the script never set.
    bool selectedShown = true;
    // The script works the dialogs while StartUnZipGuideAtStep2 holds this thread, so the driver
    // has to exist before that call. What the script stores in the captured locals is checked
    // after Finish.
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        selectedShown = d.IsVisible(IDC_UNZIP_SELECTED);
        EXPECT_EQ(d.Check(IDC_UNZIP_ALL), BST_CHECKED);
        d.PressAsync(IDC_STEP_NEXT);
        StepsToUnZip(d, &proposed, &target, &summary);
    });
    // A guide that extracted everything also ends with STEP_CANCELLED. The code alone therefore
    // does not tell a finished run from an abandoned one; m_archiveWritten and the files on disk
    // do.
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, nullptr, true), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_FALSE(selectedShown);
    EXPECT_EQ(GuideMode, kGuideUnZip);
    EXPECT_EQ(proposed, Out("guide"));
    EXPECT_EQ(target, Lower(Out("guide")));
    EXPECT_EQ(summary, "*.*");
    EXPECT_TRUE(g_ZipObject.m_archiveWritten);
    // Comparing whole maps catches a missing file, an extra one and a changed byte alike.
    EXPECT_EQ(FilesUnder(Out("guide")), ArchivedFiles());
}

TEST_F(UnZipGuideTest, MembersPickedInSelectFilesAreTheOnesExtracted)
{
    CZipDoc* doc = OpenArchive();
    ASSERT_NE(doc, nullptr);
    std::string startText, picked;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        d.PressAsync(IDC_UNZIP_BROWSE);
        HWND dialog = d.WaitForTemplate(IDD_SELECT_FILES);
        startText = d.Text(IDC_BROWSE_NAME);
        HWND list = d.Control(IDC_UNZIP_MEMBERS);
        // Member names have forward slashes, as the archive stores them; the paths read back from
        // the disk have backslashes.
        for (const char* name : {"docs/deep/blob.bin", "readme.txt"}) {
            const int row = MemberRow(dialog, doc, name);
            if (row < 0)
                d.Fail(std::string("no row for ") + name);
            ::SendMessageA(list, LB_SETSEL, TRUE, row);
        }
        // One notice after both rows are set is enough for the dialog to bring its name text up to
        // date.
        Notify(dialog, IDC_UNZIP_MEMBERS, LBN_SELCHANGE);
        picked = d.Text(IDC_BROWSE_NAME);
        // Next in Select Files leads straight to step 3 without a return to step 2, which is why
        // StepsToUnZip can follow at once.
        d.PressAsync(IDC_STEP_NEXT);
        StepsToUnZip(d);
    });
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, nullptr, true), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_EQ(startText, "*.*");
    // In list order: by extension.
    EXPECT_EQ(picked, "blob.bin,  readme.txt");
    // The name text shows a bare blob.bin, but the file still lands in docs\deep below the target.
    EXPECT_EQ(FilesUnder(Out("guide")), Only(ArchivedFiles(), {"readme.txt", "docs\\deep\\blob.bin"}));
}

TEST_F(UnZipGuideTest, FilesByNameTakeTheMaskAndNextWaitsForOne)
{
    ASSERT_NE(OpenArchive(), nullptr);
    bool emptyNext = true, typedNext = false;
    std::string summary;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        d.SetCheck(IDC_UNZIP_BY_NAME, BST_CHECKED);
        // Read before any mask is typed: choosing files by name with an empty mask must keep Next
        // disabled.
        emptyNext = d.IsEnabled(IDC_STEP_NEXT);
        d.SetText(IDC_UNZIP_MASK, "*.txt");
        typedNext = d.IsEnabled(IDC_STEP_NEXT);
        d.PressAsync(IDC_STEP_NEXT);
        StepsToUnZip(d, nullptr, nullptr, &summary);
    });
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, nullptr, true), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_FALSE(emptyNext);
    EXPECT_TRUE(typedNext);
    EXPECT_EQ(summary, "*.txt");
    // The mask is held against the bare name in every folder, so docs\page.txt comes out along
    // with readme.txt, while note.log and blob.bin stay behind.
    EXPECT_EQ(FilesUnder(Out("guide")), Only(ArchivedFiles(), {"readme.txt", "docs\\page.txt"}));
}

TEST_F(UnZipGuideTest, AFolderPickedInSelectDestinationIsTheTarget)
{
    ASSERT_NE(OpenArchive(), nullptr);
    bool nextAtStart = false;
    std::string target;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_UNZIP_STEP3);
        d.PressAsync(IDC_UNZIP_BROWSE);
        HWND dialog = d.WaitForTemplate(IDD_SELECT_DEST);
        nextAtStart = d.IsEnabled(IDC_STEP_NEXT);
        HWND list = d.Control(IDC_BROWSE_LIST);
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        int row = -1;
        for (int i = 0; i < count && row < 0; ++i) {
            const auto data = static_cast<uint32_t>(::SendMessageA(list, LB_GETITEMDATA, i, 0));
            // The top bit of the item data marks a folder row and the lower 31 bits are its index
            // in the catalogue: 0x80000003 is folder 3. The bit has to be masked off before
            // FolderName is asked. PickFile in the fixture takes the rows without it.
            if ((data & 0x80000000u) && std::string(m_doc.FolderName(static_cast<int>(data & 0x7FFFFFFFu))) == "target")
                row = i;
        }
        if (row < 0)
            d.Fail("no row for the folder target");
        ::SendMessageA(list, LB_SETCURSEL, row, 0);
        Notify(dialog, IDC_BROWSE_LIST, LBN_SELCHANGE);
        // Next in Select Destination goes directly to step 4. StepsToUnZip would wait here for a
        // step 3 that does not come back, so the remaining steps are written out.
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_UNZIP_STEP4);
        target = d.Text(IDC_UNZIP_TARGET);
        d.PressAsync(IDC_STEP_NEXT);
    });
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, nullptr, true), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(nextAtStart);
    EXPECT_NE(target.find("target"), std::string::npos) << target;
    // A picked folder is used as it is: unlike the proposal in step 3, no subfolder named after
    // the archive is added.
    EXPECT_EQ(std::string(g_ZipObject.m_extractFolder), Out("target"));
    EXPECT_EQ(FilesUnder(Out("target")), ArchivedFiles());
}

TEST_F(UnZipGuideTest, TreeStructureOffPutsEveryFileIntoTheTarget)
{
    ASSERT_NE(OpenArchive(), nullptr);
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_UNZIP_STEP3);
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_UNZIP_STEP4);
        // SetUp leaves m_rebuildTree TRUE, so a single press turns it off. It has to come between
        // the arrival in step 4 and the press that starts the run, which StepsToUnZip leaves no
        // room for.
        d.Press(IDC_UNZIP_TREE_TEXT);
        d.PressAsync(IDC_STEP_NEXT);
    });
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, nullptr, true), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_FALSE(g_ZipObject.m_rebuildTree);
    const Files all = ArchivedFiles();
    // Without the tree the files lie side by side under their bare names. The four names differ,
    // so none replaces another.
    EXPECT_EQ(FilesUnder(Out("guide")), (Files{{"readme.txt", all.at("readme.txt")},
                                               {"note.log", all.at("docs\\note.log")},
                                               {"page.txt", all.at("docs\\page.txt")},
                                               {"blob.bin", all.at("docs\\deep\\blob.bin")}}));
}

TEST_F(UnZipGuideTest, ADamagedArchiveShowsTheRunnersErrorAndWritesOnlyIntoTheTarget)
{
    // The first member (readme.txt, deflated) has its data at 40: spoil it.
    std::string bytes = Bytes(guide_zip, guide_zip_len);
    // Changes the 16 bytes from 44 to 59; XOR with a nonzero value alters each of them. The
    // central directory at the end of the archive stays intact, so OpenArchive still succeeds and
    // the damage comes to light only during extraction.
    for (size_t i = 44; i < 60; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    m_folder.WriteFile("IN\\bad.zip", bytes);
    ASSERT_NE(OpenArchive("IN\\bad.zip"), nullptr);
    std::string status;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        d.PressAsync(IDC_STEP_NEXT);
        StepsToUnZip(d);
        d.WaitForTemplate(IDD_UNZIP_PROGRESS);
        // The bar joins the two texts, so a status of just "|" means that both were empty.
        status = d.Text(102) + "|" + d.Text(103);
        // After an error the progress dialog stays up until it is dismissed, and the guide returns
        // only then.
        d.PressAsync(IDC_STEP_CANCEL);
    });
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, nullptr, true), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_NE(status, "|") << status;
    EXPECT_EQ(status.find("Please Wait"), std::string::npos) << status;
    Files outside;
    for (const auto& entry : FilesUnder(m_folder.Path()))
        if (entry.first.rfind("OUT\\bad\\", 0) != 0)
            outside.insert(entry);
    EXPECT_EQ(outside, (Files{{"IN\\guide.zip", Bytes(guide_zip, guide_zip_len)}, {"IN\\bad.zip", bytes}}));
}

TEST_F(UnZipGuideTest, CancelInUnZipProgressStopsTheRunAndClosesTheGuide)
{
    ZipFixture big;
    // The first member is stored, 64 MiB long, to keep the run busy while Cancel arrives. The
    // second is there to show by its absence that the whole run stopped and not just one member.
    big.members = {Member("big.bin", std::string(64u << 20, 'b'), 0), Member("after.txt", "after")};
    const std::vector<uint8_t> archive = BuildZip(big);
    m_folder.WriteFile("IN\\big.zip", std::string(archive.begin(), archive.end()));
    ASSERT_NE(OpenArchive("IN\\big.zip"), nullptr);
    bool sawRun = false;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        d.PressAsync(IDC_STEP_NEXT);
        StepsToUnZip(d);
        // The dialog stays hidden while the run is young: Cancel as soon as it runs.
        for (int i = 0; i < 500 && !sawRun; ++i) {
            // Looks up to 500 times with 5 ms between, so it waits about 2.5 seconds at least
            // before giving up. A run that is never seen leaves sawRun false and fails the test
            // below.
            sawRun = g_nOperation == operationExtract;
            if (!sawRun)
                ::Sleep(5);
        }
        // FindDialog also finds hidden windows, so the dialog need not be on show. The click is
        // posted, not sent, so the script does not hang on a thread that is busy extracting.
        if (HWND progress = FindDialog(IDD_UNZIP_PROGRESS))
            ::PostMessageA(progress, WM_COMMAND, MAKEWPARAM(IDC_STEP_CANCEL, BN_CLICKED), 0);
    }, 20000);
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, nullptr, true), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(sawRun);
    EXPECT_EQ(FindDialog(IDD_UNZIP_PROGRESS), nullptr);
    const Files written = FilesUnder(Out("big"));
    EXPECT_EQ(written.count("after.txt"), 0u);
    // The cut-off big.bin may be gone or still there in part; both pass, as long as it is not
    // complete.
    const auto whole = written.find("big.bin");
    if (whole != written.end())
        EXPECT_LT(whole->second.size(), 64u << 20);
}

TEST_F(UnZipGuideTest, StepOnePicksTheArchiveAndLetsItGoAtTheEnd)
{
    m_folder.WriteFile("IN\\broken.zip", "this is no zip archive at all");
    // Points step 1 at IN, so that its list has rows for both archives that PickFile looks for.
    g_ZipObject.m_rememberedFolders[0] = (m_folder / "IN").c_str();
    ScriptedPrompts prompts(IDOK);
    bool focusOnList = false, step1Hidden = false, selectedShown = true;
    CZipDoc* during = nullptr;
    std::string name;
    DialogDriver driver([&](DialogDriver& d) {
        HWND dialog = d.WaitForTemplate(IDD_UNZIP_STEP1);
        HWND list = d.Control(IDC_BROWSE_LIST);
        PickFile(d, "broken.zip");
        d.PressAsync(IDC_STEP_NEXT);
        ::Sleep(500);
        // When the guide stays where it is, no new window appears that could be waited for. Step 2
        // therefore gets a fixed half second to come up wrongly before this look.
        if (FindDialog(IDD_UNZIP_STEP2) != nullptr)
            d.Fail("the broken archive went on to step 2");
        const HWND focus = FocusOf(dialog);
        // No focus at all is accepted too, because in a parallel run another process may hold it.
        focusOnList = (focus == list || focus == nullptr) && ::IsWindowVisible(dialog);
        PickFile(d, "guide.zip");
        name = d.Text(IDC_BROWSE_NAME);
        d.PressAsync(IDC_STEP_NEXT);
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        // Has to be read while the guide is still running: the document is released by the time
        // DoModalEx returns, as the null check at the end shows.
        during = g_ZipObject.m_pCurrentDocument;
        // dialog is still the handle of step 1, although the driver has moved on to step 2.
        step1Hidden = !::IsWindowVisible(dialog);
        selectedShown = d.IsVisible(IDC_UNZIP_SELECTED);
        d.PressAsync(IDC_STEP_CANCEL);
    });
    // Starts at the guide's first dialog. The other tests make the archive current themselves and
    // begin at step 2.
    CUnZipStep1Dlg step(IDD_UNZIP_STEP1);
    EXPECT_EQ(step.DoModalEx(), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(focusOnList);
    EXPECT_EQ(name, "guide.zip");
    EXPECT_NE(during, nullptr);
    EXPECT_TRUE(step1Hidden);
    EXPECT_FALSE(selectedShown);
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
    // The path outlives the document: m_targetPath still names the archive after the guide has let
    // it go.
    EXPECT_EQ(std::string(g_ZipObject.m_targetPath), m_folder / "IN\\guide.zip");
}

namespace
{
// An archive view's selection: the named members.
class NamedSelection : public ArchiveActionView
{
public:
    explicit NamedSelection(std::vector<std::string> names) : m_names(std::move(names)) {}
    int GetSelectedCount() override { return static_cast<int>(m_names.size()); }
    void SelectMembersForAction() override
    {
        // Needs a current document, since doc is used without a check; the test opens the archive
        // before it starts the guide.
        CZipDoc* doc = g_ZipObject.m_pCurrentDocument;
        // Cleared first, so that names from an earlier call do not stay in front of the ones added
        // below.
        g_ZipObject.m_nameSummary.Empty();
        g_ZipObject.m_summaryLength = 0;
        // Members are linked by index through next, and -1 ends the chain. Marks and summary thus
        // follow the archive's own order, not that of m_names, and a name the archive lacks is
        // passed over.
        for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next)
            for (const std::string& name : m_names)
                if (name == doc->MemberName(m)) {
                    doc->m_pMembers[m].mark = MM_SELECTED;
                    g_ZipObject.AddToNameSummary(doc->MemberName(m));
                }
    }
    // The test has already made the archive current, so there is nothing to set here.
    void SetActionArchive() override {}
    int MarkSelectionForDelete() override { return 0; }

private:
    std::vector<std::string> m_names;
};
}

TEST_F(UnZipGuideTest, AnArchiveViewsSelectionIsOfferedOnlyWhenThereIsOne)
{
    ASSERT_NE(OpenArchive(), nullptr);
    {
        // The view exists but its count is 0, so step 2 must hide the choice and keep all files
        // checked, just as it does without a view.
        NamedSelection none({});
        bool shown = true;
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(IDD_UNZIP_STEP2);
            shown = d.IsVisible(IDC_UNZIP_SELECTED);
            EXPECT_EQ(d.Check(IDC_UNZIP_ALL), BST_CHECKED);
            d.PressAsync(IDC_STEP_CANCEL);
        });
        EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, &none, false), STEP_CANCELLED);
        ASSERT_TRUE(driver.Finish());
        EXPECT_FALSE(shown);
    }
    NamedSelection two({"docs/note.log", "docs/page.txt"});
    bool shown = false;
    int checked = 0;
    // The first driver went out of scope with its block, so the two scripts do not run at the same
    // time.
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_UNZIP_STEP2);
        shown = d.IsVisible(IDC_UNZIP_SELECTED);
        checked = d.Check(IDC_UNZIP_SELECTED);
        // The view's selection is already the checked choice, so Next is enough to take it.
        d.PressAsync(IDC_STEP_NEXT);
        StepsToUnZip(d);
    });
    EXPECT_EQ(StartUnZipGuideAtStep2(nullptr, &two, false), STEP_CANCELLED);
    ASSERT_TRUE(driver.Finish());
    EXPECT_TRUE(shown);
    EXPECT_EQ(checked, BST_CHECKED);
    EXPECT_EQ(FilesUnder(Out("guide")), Only(ArchivedFiles(), {"docs\\note.log", "docs\\page.txt"}));
}
