// The Keenpack guide over a crafted Keenpack archive whose sources changed,
// the update step's and the guide's navigation, the start of a run, and
// the self-closing notice; all driven from a watcher thread.
#include "KeenpackFixture.h"

#include "engine/job/ResultCode.h"
#include "operations/GuideMode.h"
#include "operations/ZipRunner.h"
#include "operations/guides/KeenpackGuideDlg.h"
#include "operations/guides/KeenpackNoticeDlg.h"
#include "operations/guides/KeenpackRun.h"
#include "operations/guides/KeenpackUpdateDlg.h"
#include "support/ArchiveChecks.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace
{
// The id of the control that has the focus on the dialog's thread; 0 when
// the thread has none (in a parallel run another process's window may be
// in front, and then no window of this thread is active).
int FocusedId(HWND dialog)
{
    // The script runs on another thread than the dialog, and GetFocus would report only the
    // caller's own focus. GetGUIThreadInfo can ask about the dialog's thread, and needs cbSize set
    // first.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(dialog, nullptr), &info) || info.hwndFocus == nullptr)
        return 0;
    return ::GetDlgCtrlID(info.hwndFocus);
}

// A progress run that records its calls and ends as the real one would.
struct ProgressProbe
{
    // The hook captures this, so the probe must stay where it is until its destructor has taken
    // the hook out. The code given here is what each recorded run returns.
    explicit ProgressProbe(INT_PTR code = STEP_DONE)
    {
        m_previous = SetKeenpackProgressHook([this, code](CWnd*) {
            ++calls;
            // The job kind is read from the global during the call, which shows what was set up
            // before the run began.
            kinds.push_back(g_ZipObject.m_jobKind);
            return code;
        });
    }
    // Puts back the hook found at construction, so a probe leaves nothing behind for the next case
    // or test.
    ~ProgressProbe() { SetKeenpackProgressHook(m_previous); }
    int calls = 0;
    std::vector<int> kinds;
    KeenpackProgressHook m_previous;
};

// What the guide shows, read on the script's thread.
struct GuideView
{
    std::string caption;
    std::map<int, std::string> lines;
    std::map<int, bool> enabled, visible;
    int focus = 0;
};

// Copies everything the tests look at in one go while the dialog is open. The checks run after it
// has closed, when its controls no longer exist.
GuideView ReadGuide(DialogDriver& d)
{
    GuideView v;
    char caption[200] = {};
    ::GetWindowTextA(d.Dialog(), caption, sizeof caption);
    v.caption = caption;
    for (int id : {IDC_KEENPACK_CHANGED, IDC_KEENPACK_NEW, IDC_KEENPACK_UNCHANGED, IDC_KEENPACK_ORPHANED,
                   IDC_KEENPACK_NO_DATA, IDC_KEENPACK_OLD})
        v.lines[id] = d.Text(id);
    for (int id : {IDC_KEENPACK_REFRESH, IDC_KEENPACK_UPDATE, IDC_KEENPACK_REBUILD})
        v.enabled[id] = d.IsEnabled(id);
    for (int id : {IDC_KEENPACK_ORPHANED, IDC_KEENPACK_ORPHANED_LABEL, IDC_KEENPACK_ORPHANED_ICON,
                   IDC_KEENPACK_OLD, IDC_KEENPACK_OLD_LABEL, IDC_KEENPACK_OLD_ICON, IDC_KEENPACK_NO_DATA,
                   IDC_KEENPACK_NO_DATA_LABEL, IDC_KEENPACK_HINT, IDC_KEENPACK_UP_TO_DATE, IDC_KEENPACK_NOT_OURS,
                   IDC_STEP_BACK, IDC_KEENPACK_REFRESH, IDC_KEENPACK_REBUILD})
        v.visible[id] = d.IsVisible(id);
    v.focus = FocusedId(d.Dialog());
    return v;
}

class KeenpackDialogsTest : public KeenpackFixture
{
protected:
    // Runs the guide over the current archive with the script; its end code.
    INT_PTR RunGuide(const DialogDriver::Script& script, int mode = kGuideKeenpackFromUpdate)
    {
        // The mode is set before the guide is constructed, and the driver before DoModalEx, which
        // does not return until the script has closed the dialog.
        GuideMode = mode;
        DialogDriver driver(script);
        INT_PTR code = 0;
        {
            // The inner block destroys the guide before this method returns, so the tests also see
            // what its destructor put back.
            CKeenpackGuideDlg guide;
            code = guide.DoModalEx();
        }
        EXPECT_TRUE(driver.Finish());
        return code;
    }
    // The index of keen.zip in the update step's list, read on the script's thread.
    int ArchiveIndex(HWND dialog)
    {
        // Asks the list box by message, as the script has only its window handle.
        HWND list = ::GetDlgItem(dialog, IDC_BROWSE_LIST);
        const int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            const auto data = static_cast<uint32_t>(::SendMessageA(list, LB_GETITEMDATA, i, 0));
            // The item data of a file is its index in m_doc. Entries with the top bit set are
            // passed over, so their data is never used as such an index.
            if ((data & 0x80000000u) == 0 && _stricmp(m_doc.FileName(static_cast<int>(data)), "keen.zip") == 0)
                return i;
        }
        return -1;
    }
};
}

TEST_F(KeenpackDialogsTest, TheGuideCountsAChangedArchiveAndRestoresTheOptions)
{
    MakeChangedArchive();
    ASSERT_NE(OpenCurrent(), nullptr);
    CZipObject& z = g_ZipObject;
    // Gives the user's options a value of their own. The last check of the test makes sure that
    // they differ from the archive's, since otherwise a missing restore would go unnoticed.
    z.m_compressionLevel = 4;
    const uint16_t before = z.PackOptionWord();
    uint16_t during = 0;
    GuideView v;
    const INT_PTR code = RunGuide([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_KEENPACK_GUIDE);
        v = ReadGuide(d);
        // Has to be read while the guide is open, because the options are back to the user's once
        // it has gone.
        during = g_ZipObject.PackOptionWord();
        d.PressAsync(IDC_STEP_CANCEL);
        d.WaitGone();
    });
    EXPECT_EQ(code, STEP_CANCELLED);
    EXPECT_EQ(v.caption, "Keenpack Guide - keen.zip");
    // A changed member counts with its size in the archive.
    EXPECT_EQ(v.lines[IDC_KEENPACK_CHANGED], "   13   bytes in   1  files");
    // The new file has no size in the archive yet, so its 16 bytes are the length of its source
    // text, "a new file d.txt".
    EXPECT_EQ(v.lines[IDC_KEENPACK_NEW], "   16   bytes in   1  files");
    EXPECT_EQ(v.lines[IDC_KEENPACK_UNCHANGED], "   13   bytes in   1  files");
    EXPECT_EQ(v.lines[IDC_KEENPACK_ORPHANED], "   13   bytes in   1  files");
    // Lines of a status no member has are hidden with their label and icon.
    EXPECT_FALSE(v.visible[IDC_KEENPACK_OLD] || v.visible[IDC_KEENPACK_OLD_LABEL] || v.visible[IDC_KEENPACK_OLD_ICON]);
    EXPECT_FALSE(v.visible[IDC_KEENPACK_NO_DATA] || v.visible[IDC_KEENPACK_NO_DATA_LABEL]);
    EXPECT_TRUE(v.visible[IDC_KEENPACK_ORPHANED] && v.visible[IDC_KEENPACK_ORPHANED_LABEL] &&
                v.visible[IDC_KEENPACK_ORPHANED_ICON]);
    EXPECT_EQ(z.PackOptionWord(), before) << "the user's options once it is gone";
    // The expected word is made by applying the archive's options to the same object. That
    // overwrites the user's options, so the check that they were restored has to come first.
    z.ApplyOptionWord(kArchiveOptions);
    EXPECT_EQ(during, z.PackOptionWord()) << "the archive's own options while the guide is open";
    EXPECT_NE(during, before);
}

// A guide that never initialised has saved nothing and puts nothing back.
TEST_F(KeenpackDialogsTest, AGuideThatNeverRanLeavesTheOptions)
{
    CZipObject& z = g_ZipObject;
    z.m_compressionLevel = 1;
    {
        CKeenpackGuideDlg guide;
        // Changed while the guide exists. A destructor that restored without having saved would
        // bring back another value than 3.
        z.m_compressionLevel = 3;
    }
    EXPECT_EQ(z.m_compressionLevel, 3);
}

TEST_F(KeenpackDialogsTest, EnablingFocusAndTextsFollowTheArchive)
{
    // What each case builds on disk: changed has a changed, a new and a deleted source, newOnly
    // adds d.txt to an unchanged set, upToDate adds nothing, and plain is an archive without
    // Keenpack data.
    enum Setup
    {
        changed,
        newOnly,
        upToDate,
        plain,
    };
    struct Case
    {
        const char* name;
        Setup setup;
        bool refresh, update, rebuild;
        bool hint, upToDateText, notOurs;
        int focus;
    };
    // Rebuild stays enabled for an archive that is up to date, though Refresh and Update have
    // nothing to do. With Update disabled the focus is expected on Back.
    const Case cases[] = {
        {"changed, new and deleted", changed, true, true, true, true, false, false, IDC_KEENPACK_UPDATE},
        {"new only", newOnly, false, true, true, true, false, false, IDC_KEENPACK_UPDATE},
        {"up to date", upToDate, false, false, true, false, true, false, IDC_STEP_BACK},
        {"no Keenpack data", plain, false, false, false, false, false, true, IDC_STEP_BACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run on one fixture object, so the teardown is called by hand and the archive
        // and the sources are deleted before the next case makes its own.
        TearDown();
        ::DeleteFileA(Archive().c_str());
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            ::DeleteFileA((Src() + "\\" + name).c_str());
        if (c.setup == changed) {
            MakeChangedArchive();
        } else {
            for (const char* name : {"a.txt", "b.txt", "c.txt"})
                WriteSource(name, Data(name));
            MakeArchive(c.setup != plain);
            // Written after the archive was made, so that d.txt has no member in it.
            if (c.setup == newOnly)
                WriteSource("d.txt", "a new file d.txt");
            // The sources were written behind the document's back. Their folder is found in its
            // tree and read again, so that the document knows the files now there.
            int node = -1;
            ASSERT_EQ(m_doc.FindPathNode(Src().c_str(), node, "*.*", FALSE, nullptr), 0);
            m_doc.RescanFolder(node);
        }
        ASSERT_NE(OpenCurrent(), nullptr);
        GuideView v;
        RunGuide([&](DialogDriver& d) {
            d.WaitForTemplate(IDD_KEENPACK_GUIDE);
            v = ReadGuide(d);
            d.PressAsync(IDC_STEP_CANCEL);
            d.WaitGone();
        });
        EXPECT_EQ(v.enabled[IDC_KEENPACK_REFRESH], c.refresh);
        EXPECT_EQ(v.enabled[IDC_KEENPACK_UPDATE], c.update);
        EXPECT_EQ(v.enabled[IDC_KEENPACK_REBUILD], c.rebuild);
        EXPECT_EQ(v.visible[IDC_KEENPACK_HINT], c.hint);
        EXPECT_EQ(v.visible[IDC_KEENPACK_UP_TO_DATE], c.upToDateText);
        EXPECT_EQ(v.visible[IDC_KEENPACK_NOT_OURS], c.notOurs);
        // Only a thread whose window is active has a focus to read.
        if (v.focus != 0) {
            EXPECT_EQ(v.focus, c.focus);
        }
    }
}

TEST_F(KeenpackDialogsTest, AdvancedButtonsOffAndStartedFromAView)
{
    MakeChangedArchive();
    ASSERT_NE(OpenCurrent(), nullptr);
    g_ZipObject.m_showAdvancedButtons = FALSE;
    GuideView v;
    bool shownAfterOptions = false;
    // The hook takes the place of the options dialog and only switches the buttons on, as a user
    // would there.
    auto previous = CKeenpackGuideDlg::SetOptionsHook([](CWnd*) { g_ZipObject.m_showAdvancedButtons = TRUE; });
    RunGuide(
        [&](DialogDriver& d) {
            d.WaitForTemplate(IDD_KEENPACK_GUIDE);
            v = ReadGuide(d);
            // This press waits for its handler, so the visibility read next is the one after the
            // options have closed. Closing the guide uses PressAsync instead.
            d.Press(IDC_KEENPACK_MORE_OPTIONS);
            shownAfterOptions = d.IsVisible(IDC_KEENPACK_REFRESH) && d.IsVisible(IDC_KEENPACK_REBUILD);
            d.PressAsync(IDC_STEP_CANCEL);
            d.WaitGone();
        },
        kGuideKeenpack);
    CKeenpackGuideDlg::SetOptionsHook(previous);
    EXPECT_FALSE(v.visible[IDC_KEENPACK_REFRESH]);
    EXPECT_FALSE(v.visible[IDC_KEENPACK_REBUILD]);
    // The guide was started with kGuideKeenpack and not from the update step, so it has no Back to
    // offer.
    EXPECT_FALSE(v.visible[IDC_STEP_BACK]) << "no step to go back to";
    if (v.focus != 0) {
        EXPECT_EQ(v.focus, IDC_KEENPACK_UPDATE);
    }
    EXPECT_TRUE(shownAfterOptions);
}

TEST_F(KeenpackDialogsTest, UpdateBringsTheArchiveUpToDate)
{
    // Here the real runner does the work, where other tests put a ProgressProbe in its place.
    CZipRunner::Install();
    MakeChangedArchive();
    ASSERT_NE(OpenCurrent(), nullptr);
    const INT_PTR code = RunGuide([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_KEENPACK_GUIDE);
        d.PressAsync(IDC_KEENPACK_UPDATE);
        d.WaitGone();
    });
    EXPECT_EQ(code, STEP_DONE);
    EXPECT_EQ(ResultCode, kResultOk);
    g_ZipObject.m_pCurrentDocument = nullptr;

    // The archive's own options keep no orphans: the deleted source's member
    // goes, the new one comes in.
    EXPECT_EQ(ArchiveMemberNames(Archive()), (std::vector<std::string>{"a.txt", "b.txt", "d.txt"}));
    EXPECT_EQ(TestArchiveMembers(Archive()), 0);
    // The archive is opened again, so the counts below come from the file as it was written and
    // not from the state before the run.
    CZipDoc* doc = OpenCurrent();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->m_bKeenpackValid);
    int count = 0;
    uint64_t bytes = 0;
    doc->CountByStatus(0, count, bytes);
    EXPECT_EQ(count, 0) << "nothing changed any more";
    doc->CountByStatus(4, count, bytes);
    EXPECT_EQ(count, 0) << "nothing new any more";
    // Status 1 is the unchanged one, as 0 is changed and 4 is new. The three files are a.txt,
    // b.txt and d.txt, and the byte total is the sum of their present contents.
    doc->CountByStatus(1, count, bytes);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(bytes, Data("a.txt").size() + std::string("the changed data of b.txt").size() +
                         std::string("a new file d.txt").size());
}

// A rebuild never empties the archive first: "No" and a file it may not
// write leave every byte, and the run does not start.
TEST_F(KeenpackDialogsTest, ARefusedRebuildLeavesTheArchive)
{
    MakeChangedArchive();
    ASSERT_NE(OpenCurrent(), nullptr);
    // The whole file is kept, so that even a single altered byte would show after the two
    // refusals.
    const std::string before = m_folder.ReadFile("keen.zip");
    ProgressProbe probe;
    {
        ScriptedPrompts prompts(IDCANCEL);
        // -1 says that no run was started. The warning is the only prompt, because nothing more is
        // tried once it is refused.
        EXPECT_EQ(RunKeenpackJob(nullptr, CZipObject::jobCreate), -1);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].caption, "Warning !");
    }
    {
        // A share mode of 0 keeps all others from opening the file while this handle is held, so
        // the rebuild cannot get write access.
        HANDLE held = ::CreateFileA(Archive().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ScriptedPrompts prompts(IDOK);
        EXPECT_EQ(RunKeenpackJob(nullptr, CZipObject::jobCreate), -1);
        ::CloseHandle(held);
        const auto seen = prompts.Seen();
        // The warning is accepted first and the error comes second, which shows that access is
        // tested only after the user has agreed.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].caption, "Error");
        EXPECT_EQ(seen[1].text, "Access denied to " + Archive() + " !");
    }
    // Checked before the third attempt, which does reach the probe.
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(m_folder.ReadFile("keen.zip"), before);
    {
        // With the handle closed and the warning accepted the same call goes through, so the
        // refusals above had no other cause. The probe stands in for the run and records one
        // create job.
        ScriptedPrompts prompts(IDOK);
        EXPECT_EQ(RunKeenpackJob(nullptr, CZipObject::jobCreate), STEP_DONE);
    }
    EXPECT_EQ(probe.kinds, std::vector<int>{CZipObject::jobCreate});
}

// Encrypted members to process: the run starts only with a password.
TEST_F(KeenpackDialogsTest, EncryptedMembersNeedAPassword)
{
    MakeChangedArchive(kArchiveOptions | kOptionEncrypt);
    ASSERT_NE(OpenCurrent(), nullptr);
    struct Case
    {
        int code;
        const char* password;
        INT_PTR result;
    };
    const Case cases[] = {
        {IDCANCEL, "", -1},
        {IDOK, "", -1},
        {IDOK, "secret", STEP_DONE},
    };
    for (const Case& c : cases) {
        // A new probe for each case starts its count at 0.
        ProgressProbe probe;
        // Cleared for each case, so that a password left by an earlier one cannot answer in place
        // of the prompt.
        g_ZipObject.m_password.Empty();
        ScriptedPrompts prompts(IDCANCEL);
        // The queued answer goes to the password prompt. Any further prompt would get the IDCANCEL
        // from above and break the count of one checked below.
        prompts.Answer(c.code, c.password);
        EXPECT_EQ(RunKeenpackJob(nullptr, CZipObject::jobUpdate), c.result) << c.password;
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(probe.calls, c.result == STEP_DONE ? 1 : 0) << c.password;
    }
}

TEST_F(KeenpackDialogsTest, NavigationOfTheUpdateStepAndTheGuide)
{
    MakeChangedArchive();
    struct Case
    {
        const char* name;
        // 0: act on the update step; else Next to the guide, act there.
        bool toGuide;
        // The script tells the two apart by value: VK_ESCAPE is sent as a key, anything else is
        // pressed as a button.
        int action;         // a button, or VK_ESCAPE
        bool backToUpdate;  // the update step shows again (then Cancel)
        // The code of the whole chain. Escape on the update step gives IDCANCEL, while its Cancel
        // button gives STEP_CANCELLED.
        INT_PTR code;
        int runs;
    };
    const Case cases[] = {
        {"update step Cancel", false, IDC_STEP_CANCEL, false, STEP_CANCELLED, 0},
        {"update step Escape", false, VK_ESCAPE, false, IDCANCEL, 0},
        {"guide Back", true, IDC_STEP_BACK, true, STEP_CANCELLED, 0},
        {"guide Escape", true, VK_ESCAPE, true, STEP_CANCELLED, 0},
        {"guide Cancel", true, IDC_STEP_CANCEL, false, STEP_CANCELLED, 0},
        {"guide Update", true, IDC_KEENPACK_UPDATE, false, STEP_DONE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressProbe probe;
        bool guideHidUpdate = false, updateShownAgain = false;
        std::string name;
        DialogDriver driver([&](DialogDriver& d) {
            HWND update = d.WaitForTemplate(IDD_KEENPACK_UPDATE);
            if (c.toGuide) {
                const int index = ArchiveIndex(update);
                if (index < 0)
                    d.Fail("keen.zip is not in the list");
                d.SelectListItem(IDC_BROWSE_LIST, index);
                // Selecting the row must put the file's name into the name field, which is checked
                // after the chain has closed.
                name = d.Text(IDC_BROWSE_NAME);
                d.PressAsync(IDC_STEP_NEXT);
                d.WaitForTemplate(IDD_KEENPACK_GUIDE);
                // The update step's window still exists under the guide and is only hidden, so its
                // handle can be asked.
                guideHidUpdate = !::IsWindowVisible(update);
            }
            if (c.action == VK_ESCAPE)
                d.Key(VK_ESCAPE);
            else
                d.PressAsync(c.action);
            // Back and Escape close only the guide, so the script has to cancel the update step
            // that shows again, or the chain would not end. The STEP_CANCELLED of these two cases
            // comes from that second press.
            if (c.backToUpdate) {
                d.WaitGone();
                d.WaitForTemplate(IDD_KEENPACK_UPDATE);
                updateShownAgain = true;
                d.PressAsync(IDC_STEP_CANCEL);
            }
            d.WaitGone();
        });
        // Blocks until the script has closed the last step, so the driver has to exist before the
        // call.
        const INT_PTR code = RunKeenpackUpdateDialog(nullptr);
        EXPECT_TRUE(driver.Finish());
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(probe.calls, c.runs);
        EXPECT_EQ(updateShownAgain, c.backToUpdate);
        if (c.toGuide) {
            EXPECT_EQ(name, "keen.zip");
            EXPECT_TRUE(guideHidUpdate);
            // The update step hands its choice to the guide as a full path, though the name field
            // shows only keen.zip.
            EXPECT_EQ(g_ZipObject.m_targetPath.str(), Archive());
            EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr) << "the archive is released";
            EXPECT_EQ(GuideMode, kGuideKeenpackFromUpdate);
        }
    }
}

// An archive the reader refuses leaves the step open with the focus on the list.
TEST_F(KeenpackDialogsTest, AnArchiveThatCannotBeOpenedKeepsTheUpdateStep)
{
    // Replaces the archive with plain text under the same name, so it is still listed but cannot
    // be read as a zip file.
    m_folder.WriteFile("keen.zip", "this is no zip archive at all");
    ScriptedPrompts prompts(IDOK);
    ProgressProbe probe;
    bool stayed = false;
    int focus = 0;
    DialogDriver driver([&](DialogDriver& d) {
        HWND update = d.WaitForTemplate(IDD_KEENPACK_UPDATE);
        const int index = ArchiveIndex(update);
        if (index < 0)
            d.Fail("keen.zip is not in the list");
        d.SelectListItem(IDC_BROWSE_LIST, index);
        // Waits for the handler to finish, so that visibility and focus are read after the failed
        // attempt. No guide opens here that could hold the press up.
        d.Press(IDC_STEP_NEXT);
        stayed = ::IsWindowVisible(update) != FALSE;
        focus = FocusedId(update);
        d.PressAsync(IDC_STEP_CANCEL);
        d.WaitGone();
    });
    EXPECT_EQ(RunKeenpackUpdateDialog(nullptr), STEP_CANCELLED);
    EXPECT_TRUE(driver.Finish());
    EXPECT_TRUE(stayed);
    if (focus != 0) {
        EXPECT_EQ(focus, IDC_BROWSE_LIST);
    }
    // The step stayed open, and no run may have been started behind it either.
    EXPECT_EQ(probe.calls, 0);
    EXPECT_FALSE(prompts.Seen().empty()) << "the reader told why";
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
}

TEST_F(KeenpackDialogsTest, TheNoticeClosesItselfAfterTwoSeconds)
{
    // Any value other than kResultOk will do here. It shows that the notice sets the code itself
    // when the time is up.
    ResultCode = 7;
    std::string group, text;
    DialogDriver driver([&](DialogDriver& d) {
        d.WaitForTemplate(IDD_KEENPACK_NOTICE);
        group = d.Text(IDC_KEENPACK_NOTICE_GROUP);
        text = d.Text(IDC_KEENPACK_NOTICE_TEXT);
        // Presses nothing, so only the notice's own timer can end the dialog.
        d.WaitGone();
    });
    CKeenpackNoticeDlg notice;
    notice.m_strFirstText = "C:\\some\\keen.zip";
    notice.m_strSecondText = "This Zip file is up to date !    ";
    // Taken before DoModal, so the time measured also contains the making of the dialog.
    const auto start = std::chrono::steady_clock::now();
    const INT_PTR code = notice.DoModal();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(driver.Finish());
    // DoModal gives STEP_CANCELLED both on timeout and on Cancel. Only ResultCode tells the two
    // apart, so a caller has to look there.
    EXPECT_EQ(code, STEP_CANCELLED);
    EXPECT_EQ(ResultCode, kResultOk) << "the batch goes on";
    // A little less than the two seconds, to leave room for the timer's coarse steps.
    EXPECT_GE(ms, 1900);
    EXPECT_LT(ms, 15000) << "a loaded machine may be late, never this late";
    EXPECT_EQ(group, "C:\\some\\keen.zip");
    EXPECT_EQ(text, "This Zip file is up to date !    ");
}

TEST_F(KeenpackDialogsTest, CancellingTheNoticeStopsTheBatch)
{
    for (const int action : {IDC_STEP_CANCEL, VK_ESCAPE}) {
        // Reset for each action, so a cancelled code left by the first cannot pass for the second.
        ResultCode = 0;
        DialogDriver driver([&](DialogDriver& d) {
            d.WaitForTemplate(IDD_KEENPACK_NOTICE);
            if (action == VK_ESCAPE)
                d.Key(VK_ESCAPE);
            else
                d.PressAsync(action);
            d.WaitGone();
        });
        CKeenpackNoticeDlg notice;
        notice.m_strFirstText = "C:\\keen.zip";
        EXPECT_EQ(notice.DoModal(), STEP_CANCELLED);
        EXPECT_TRUE(driver.Finish());
        EXPECT_EQ(ResultCode, kResultCancelled) << action;
    }
}

// Scripted, the notice is one prompt: path and reason, OK for the timer.
TEST_F(KeenpackDialogsTest, AScriptedNoticeReadsAsOnePrompt)
{
    ScriptedPrompts prompts(IDOK);
    // The answers are used up in this order: OK stands for the timer running out and gives
    // kResultOk, and Cancel gives kResultCancelled.
    prompts.Answer(IDOK).Answer(IDCANCEL);
    EXPECT_EQ(ShowKeenpackNotice(nullptr, "C:\\a.zip", "File not Found !    "), kResultOk);
    // The plain modal loop of the update check is scripted the same way.
    EXPECT_EQ(ShowKeenpackNotice(nullptr, "C:\\b.zip", "File not Found !    ", true), kResultCancelled);
    const auto seen = prompts.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "Keenpack Notice");
    // Path and reason are joined by a line break, and the spaces at the end of the reason are
    // kept.
    EXPECT_EQ(seen[0].text, "C:\\a.zip\nFile not Found !    ");
    EXPECT_EQ(seen[0].templateId, static_cast<UINT>(IDD_KEENPACK_NOTICE));
}
