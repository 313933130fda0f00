// The Zip Guide walked through its real dialogs, from step 1's choice to the
// archive on disk, and every way out of every step.
#include "ZipGuideFixture.h"

#include "support/ArchiveChecks.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include "engine/job/ResultCode.h"
#include "operations/guides/ZipStep1Dlg.h"
#include "operations/guides/ZipStep3Dlg.h"

#include <algorithm>

namespace
{
using Names = std::vector<std::string>;
constexpr DWORD kWalkTimeoutMs = 20000;

// Walks start at step 1 with the fixture's TREE as source and OUT as destination. The dialogs
// chain on from step 1, so one DoModalEx call covers the whole guide and returns its final code.
class ZipGuideWalkTest : public ZipGuideFixture
{
protected:
    // Step 1's choice, step 2's name and Zip; the whole chain's end code.
    INT_PTR Walk(const std::function<void(DialogDriver&)>& choose, const std::string& name,
                 std::string* summary = nullptr, std::string* target = nullptr)
    {
        // The script is set up first because DoModalEx below blocks. It waits for each template
        // before touching a control, since the steps share control ids: 1055 is step 1's masks and
        // step 2's name, and 1051 moves on in all three.
        DialogDriver driver(
            [&](DialogDriver& d) {
                d.WaitForTemplate(1537);
                choose(d);
                d.PressAsync(1051);
                d.WaitForTemplate(388);
                d.SetText(1055, name);
                d.PressAsync(1051);
                d.WaitForTemplate(315);
                // Summary and target exist only while step 3 is open, so they are read before the
                // press that starts the zip. A null pointer means the caller does not want that
                // text.
                if (summary != nullptr)
                    *summary = d.Text(1083);
                if (target != nullptr)
                    *target = d.Text(1059);
                d.PressAsync(1051);
            },
            kWalkTimeoutMs);
        CZipStep1Dlg step1;
        const INT_PTR code = step1.DoModalEx();
        EXPECT_TRUE(driver.Finish());
        return code;
    }
    // Reduces the recorded prompts to their texts, in the order shown, so that a test can compare
    // the whole list at once.
    static std::vector<std::string> Texts(const std::vector<PromptRequest>& seen)
    {
        std::vector<std::string> texts;
        for (const PromptRequest& r : seen)
            texts.push_back(r.text);
        return texts;
    }
};

// Step 1 ends with its own step during the run: the runner's cancel request,
// set as the files are collected.
class CCancellingStep1 : public CZipStep1Dlg
{
public:
    void AddSelectionToJob() override
    {
        // The base call runs first so that the job really has its files; the cancel code set
        // afterwards is then what the run finds.
        CZipStep1Dlg::AddSelectionToJob();
        ResultCode = kResultCancelled;
    }
};
}

TEST_F(ZipGuideWalkTest, TypedMasksZipTheTextFilesOfTheSubfolderAndTheIniFiles)
{
    ScriptedPrompts prompts;
    std::string summary, target;
    const INT_PTR code = Walk([](DialogDriver& d) { d.SetText(1055, "sub\\*.txt,*.ini"); }, "typed", &summary, &target);
    EXPECT_EQ(code, 1071);
    EXPECT_EQ(summary, "sub\\*.txt,*.ini");
    EXPECT_NE(target.find("typed.zip"), std::string::npos) << target;
    const std::string archive = m_folder / "OUT\\typed.zip";
    // The mask sub\*.txt gives sub/c.txt, while *.ini has no folder and also looks in subfolders,
    // giving b.ini and sub/d.ini. a.txt and Folder/e.txt match neither mask. Member names use
    // forward slashes.
    EXPECT_EQ(ArchiveMemberNames(archive), (Names{"b.ini", "sub/c.txt", "sub/d.ini"}));
    EXPECT_EQ(TestArchiveMembers(archive), 0);
    EXPECT_TRUE(prompts.Seen().empty());
    Keep(archive, "typed");
}

TEST_F(ZipGuideWalkTest, AnElementWithAMissingFolderEndsTheList)
{
    ScriptedPrompts prompts;
    // *.ini is collected before the missing folder stops the reading, and sub\*.txt after it is
    // not reached, so sub/c.txt is absent. The guide still zips what it has and ends with 1071.
    EXPECT_EQ(Walk([](DialogDriver& d) { d.SetText(1055, "*.ini, nowhere\\*.txt, sub\\*.txt"); }, "cut"), 1071);
    EXPECT_EQ(ArchiveMemberNames(m_folder / "OUT\\cut.zip"), (Names{"b.ini", "sub/d.ini"}));
}

TEST_F(ZipGuideWalkTest, PickedFilesAndAFolderAreSummarisedAndZipped)
{
    ScriptedPrompts prompts;
    std::string edit, summary;
    const INT_PTR code = Walk(
        [&](DialogDriver& d) {
            EXPECT_EQ(d.Text(1055), "*.*");
            // The names are given in another order than the list's, which shows that the edit text
            // follows the list and not the order of picking.
            Pick(d.Dialog(), {"Folder", "a.txt", "b.ini"});
            edit = d.Text(1055);
        },
        "picked", &summary);
    EXPECT_EQ(code, 1071);
    // The list's order: folders first, files by extension.
    EXPECT_EQ(edit, "Folder,  b.ini,  a.txt");
    // Step 3 writes a picked folder as a mask, Folder\*.*, and puts three spaces after the comma
    // where step 1's edit has two.
    EXPECT_EQ(summary, "Folder\\*.*,   b.ini,   a.txt");
    const std::string archive = m_folder / "OUT\\picked.zip";
    EXPECT_EQ(ArchiveMemberNames(archive), (Names{"Folder/e.txt", "a.txt", "b.ini"}));
    EXPECT_EQ(TestArchiveMembers(archive), 0);
    Keep(archive, "picked");
}

TEST_F(ZipGuideWalkTest, StepTwoNamesPlaceTheArchive)
{
    // "C:drive" names a file in the current folder of drive C, so that row can only land in CWD if
    // the test folder is on the same drive.
    ASSERT_EQ(::toupper(m_folder.Path()[0]), 'C') << "the drive-qualified case needs the test folder on C:";
    // The current folder belongs to the whole process, so it is kept here and put back after the
    // rows.
    char savedCwd[MAX_PATH] = "";
    ::GetCurrentDirectoryA(MAX_PATH, savedCwd);
    ASSERT_TRUE(::SetCurrentDirectoryA((m_folder / "CWD").c_str()));
    const struct
    {
        std::string typed;
        std::string where;   // below the test folder
        bool asksForFolder;
        std::string label;
    } cases[] = {
        {"plain", "OUT\\plain.zip", false, "plain"},
        {"sub\\rel", "OUT\\sub\\rel.zip", true, "relative"},
        {"\\rooted", "OUT\\rooted.zip", false, "rooted"},
        {m_folder / "OTHER\\full", "OTHER\\full.zip", false, "full"},
        {"C:drive", "CWD\\drive.zip", false, "drive"},
    };
    // A relative name goes below the destination: sub\rel becomes OUT\sub\rel.zip, and since
    // OUT\sub does not exist yet, the guide asks first. A leading backslash still means the
    // destination, so \rooted becomes OUT\rooted.zip. Only a full path or a drive prefix leaves
    // OUT.
    for (const auto& c : cases) {
        ScriptedPrompts prompts;
        if (c.asksForFolder)
            prompts.Answer(IDYES);
        EXPECT_EQ(Walk([](DialogDriver& d) { d.SetText(1055, "*.txt"); }, c.typed), 1071) << c.typed;
        const std::string archive = m_folder / c.where;
        // Masks look in subfolders (step 1 sets the option).
        EXPECT_EQ(ArchiveMemberNames(archive), (Names{"Folder/e.txt", "a.txt", "sub/c.txt"})) << c.typed;
        EXPECT_EQ(prompts.Seen().size(), c.asksForFolder ? 1u : 0u) << c.typed;
        if (c.asksForFolder && !prompts.Seen().empty()) {
            EXPECT_EQ(prompts.Seen()[0].text, "Folder does not exist - Create it ?   ");
        }
        Keep(archive, c.label);
    }
    ::SetCurrentDirectoryA(savedCwd);
}

TEST_F(ZipGuideWalkTest, NamesEndingInABackslashOrStartingWithAColonAreRefused)
{
    ScriptedPrompts prompts;
    bool stillThere = false;
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForTemplate(1537);
            d.PressAsync(1051);
            d.WaitForTemplate(388);
            // Both names are tried in the same dialog, which works only if the first refusal keeps
            // step 2 open.
            for (const char* name : {"a\\", ":a"}) {
                d.SetText(1055, name);
                d.Press(1051);
            }
            stillThere = d.IsVisible(1055);
            d.PressAsync(1071);
        },
        kWalkTimeoutMs);
    CZipStep1Dlg step1;
    EXPECT_EQ(step1.DoModalEx(), 1071);
    EXPECT_TRUE(driver.Finish());
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(Texts(prompts.Seen()), (Names{"Invalid Filename specified !     ", "Invalid Filename specified !     "}));
    EXPECT_TRUE(::GetFileAttributesA((m_folder / "OUT\\a.zip").c_str()) == INVALID_FILE_ATTRIBUTES);
}

// A way out of a step: which step then shows, and the chain's end code.
TEST_F(ZipGuideWalkTest, BackCancelAndEscapeAtEveryStep)
{
    enum Action
    {
        back,
        cancel,
        escape,
    };
    // Cancel ends the chain from any step. Escape acts like Back at steps 2 and 3, but at step 1
    // there is nothing to go back to, so it ends the guide with IDCANCEL instead of 1071.
    const struct
    {
        int step;          // 1, 2 or 3
        Action action;
        UINT shownAfter;   // the template shown again, 0 for none
        INT_PTR code;      // the chain's end code
    } cases[] = {
        {1, cancel, 0, 1071}, {1, escape, 0, IDCANCEL},
        {2, back, 1537, 1071}, {2, cancel, 0, 1071}, {2, escape, 1537, 1071},
        {3, back, 388, 1071}, {3, cancel, 0, 1071}, {3, escape, 388, 1071},
    };
    // Indexed by step number, so entry 0 is only a filler.
    const UINT templates[] = {0, 1537, 388, 315};
    for (const auto& c : cases) {
        ScriptedPrompts prompts;
        bool backShownOnFirst = true;
        DialogDriver driver(
            [&](DialogDriver& d) {
                d.WaitForTemplate(1537);
                backShownOnFirst = d.IsVisible(1050);
                if (c.step >= 2) {
                    d.PressAsync(1051);
                    d.WaitForTemplate(388);
                    d.SetText(1055, "nav");
                }
                if (c.step >= 3) {
                    d.PressAsync(1051);
                    d.WaitForTemplate(315);
                }
                d.WaitForTemplate(templates[c.step]);
                if (c.action == back)
                    d.PressAsync(1050);
                else if (c.action == cancel)
                    d.PressAsync(1071);
                else
                    d.Key(VK_ESCAPE);
                // Back and Escape leave an earlier step open, which the script must close itself
                // or DoModalEx would not return. That closing press gives these rows their end
                // code of 1071.
                if (c.shownAfter != 0) {
                    d.WaitForTemplate(c.shownAfter);
                    d.PressAsync(1071);
                }
            },
            kWalkTimeoutMs);
        CZipStep1Dlg step1;
        EXPECT_EQ(step1.DoModalEx(), c.code) << c.step << " " << c.action;
        EXPECT_TRUE(driver.Finish()) << c.step << " " << c.action;
        EXPECT_FALSE(backShownOnFirst);
        EXPECT_TRUE(prompts.Seen().empty());
    }
    // Step 2 was given the name nav, but no row presses Zip at step 3, so no archive may appear.
    EXPECT_EQ(::GetFileAttributesA((m_folder / "OUT\\nav.zip").c_str()), INVALID_FILE_ATTRIBUTES);
}

// "Create (Replace)": the archive stays as it was until a new one is
// complete: No, a cancelled run and a locked archive leave it byte for byte.
TEST_F(ZipGuideWalkTest, CreateReplaceLeavesTheArchiveUntilANewOneIsComplete)
{
    {
        // The inner block ends these prompts before the loop below sets up its own.
        ScriptedPrompts prompts;
        ASSERT_EQ(Walk([](DialogDriver& d) { d.SetText(1055, "*.txt"); }, "keep"), 1071);
    }
    const std::string archive = m_folder / "OUT\\keep.zip";
    const std::string before = Bytes(archive);
    ASSERT_FALSE(before.empty());
    // Replaces the option sheet with a function that just chooses jobCreate, so pressing 1044 at
    // step 3 needs no further dialog. The previous function is returned and has to be put back at
    // the end.
    CZipStep3Dlg::OptionSheetRun saved =
        CZipStep3Dlg::SetOptionSheetRun([](CWnd*) { g_ZipObject.m_jobKind = CZipObject::jobCreate; });

    enum Ending
    {
        answerNo,
        cancelRun,
        locked,
        complete,
    };
    // The order matters: complete comes last because it is the ending that changes the archive,
    // while the three before it compare against the same bytes.
    for (Ending ending : {answerNo, cancelRun, locked, complete}) {
        ScriptedPrompts prompts;
        // The first answer is for the replace warning. A locked archive brings a second prompt,
        // the access error, which needs its own answer.
        prompts.Answer(ending == answerNo ? IDCANCEL : IDOK);
        if (ending == locked)
            prompts.Answer(IDOK);
        // Share mode 0 keeps others from opening the file while this handle is held, which is what
        // makes the replacement fail.
        HANDLE lock = ending == locked ? ::CreateFileA(archive.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                       : INVALID_HANDLE_VALUE;
        DialogDriver driver(
            [&](DialogDriver& d) {
                d.WaitForTemplate(1537);
                d.SetText(1055, "*.ini");
                d.PressAsync(1051);
                d.WaitForTemplate(388);
                d.SetText(1055, "keep");
                d.PressAsync(1051);
                d.WaitForTemplate(315);
                d.Press(1044);
                // After a refusal or an access error step 3 stays open, so the script leaves with
                // 1071. A cancelled or completed run ends the guide by itself.
                if (ending == answerNo || ending == locked) {
                    d.Press(1051);
                    d.PressAsync(1071);
                } else {
                    d.PressAsync(1051);
                }
            },
            kWalkTimeoutMs);
        INT_PTR code = 0;
        if (ending == cancelRun) {
            CCancellingStep1 step1;
            code = step1.DoModalEx();
        } else {
            CZipStep1Dlg step1;
            code = step1.DoModalEx();
        }
        EXPECT_TRUE(driver.Finish()) << ending;
        // The handle is closed before the archive is read back below, since its share mode would
        // refuse that read as well.
        if (lock != INVALID_HANDLE_VALUE)
            ::CloseHandle(lock);
        EXPECT_EQ(code, 1071) << ending;
        const std::vector<PromptRequest> seen = prompts.Seen();
        ASSERT_FALSE(seen.empty()) << ending;
        EXPECT_EQ(seen[0].caption, "Warning !");
        if (ending == locked) {
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[1].text, "Access denied to " + archive + " !");
            EXPECT_EQ(seen[1].caption, "Error");
        }
        // The new archive holds only the *.ini files, so none of the old *.txt members were
        // carried over.
        if (ending == complete) {
            EXPECT_EQ(ArchiveMemberNames(archive), (Names{"b.ini", "sub/d.ini"}));
            Keep(archive, "replaced");
        } else {
            EXPECT_EQ(Bytes(archive), before) << ending;
        }
    }
    CZipStep3Dlg::SetOptionSheetRun(saved);
}
