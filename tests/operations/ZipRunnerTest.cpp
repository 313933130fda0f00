// CZipRunner in the program's progress dialog and without one: the stage
// and step lines and counters, the dialog that stays hidden for a quick job
// and shows for a slow one whose Cancel stops it, the operation kind, the
// notifications after a run (open documents reloaded, hint 9 to the
// catalogue's views, the list's mark), the locked-source warning and the
// same warning for a folder that cannot be listed, the "Zip file exists"
// answers, a replace cancelled at any point that leaves the old archive, and
// a delete that cannot replace its archive.
#include "catalog/CatalogueFixtures.h"

#include "app/base/AppServices.h"
#include "app/base/ProgramMessages.h"
#include "DialogRuns.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/catalogue/ListMarkHint.h"
#include "engine/catalogue/UpdateHint.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipJob.h"
#include "engine/job/ZipObject.h"
#include "framework/MultiDocTemplate.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/Dragger.h"
#include "operations/ZipExistsDlgRes.h"
#include "operations/ZipJobSource.h"
#include "operations/ZipRunner.h"
#include "support/DialogDriver.h"
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The 64-bit type matters: 6 * kGiB is 6442450944, which does not fit in 32 bits.
constexpr uint64_t kGiB = 1ull << 30;

// The job's files: whole paths of files, found through the catalogue.
class FileListSource : public ZipJobSource
{
public:
    // Runs while the job is being filled, so g_ZipObject.m_pCurrentDocument and g_pComputerDoc
    // must already be set. A path the catalogue does not know leaves record at -1; the ASSERT then
    // returns from this function alone, so the paths after it are not added, although the run goes
    // on and the test is marked failed.
    void AddSelectionToJob() override
    {
        for (const std::string& path : paths) {
            int node = -1;
            int record = -1;
            // Both numbers are outputs. They start again at -1 for each path, so a record found
            // for the previous path cannot pass the check below.
            g_pComputerDoc->FindPathNode(path.c_str(), node, "*.*", FALSE, &record);
            ASSERT_NE(record, -1) << path;
            g_ZipObject.m_pCurrentDocument->AddFile(IK_FILE, record, nullptr, node, node, 0);
        }
    }
    std::vector<std::string> paths;
};

// A list view that records the marks it is told of.
class MarkView : public CView
{
public:
    void OnDraw(CDC*) override {}
    // Both the hint number and the object's type must match. The dynamic_cast also gives null for
    // a null object, so other updates pass by without being recorded.
    void OnUpdate(CView*, LPARAM hint, CObject* object) override
    {
        if (auto* mark = dynamic_cast<CListMarkHint*>(object); mark != nullptr && hint == HINT_LIST_MARKED)
            marks.push_back(mark->m_nFlags);
    }
    std::vector<int> marks;
};

// The tests and the runner meet in globals: the options and the job in g_ZipObject, the catalogue
// in g_pComputerDoc, the outcome in ResultCode. A test sets its files with Target, directly or
// through Zip, and then checks the archive on disk with MembersOnDisk.
class ZipRunnerTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        CZipObject& z = g_ZipObject;
        // Options that would beep, ask or open the result are set so that a plain run needs no
        // answer. Tests about prompts or opening switch their option back on themselves.
        z.m_keenpackOff = TRUE;
        z.m_beepWhenDone = FALSE;
        z.m_openZipWhenDone = FALSE;
        z.m_noReplacePrompt = TRUE;
        z.m_keepTree = TRUE;
        z.m_jobSourceKind = ZipJobSource::kindView;
        // The source is registered by address, so a test that puts a local source here has to
        // register m_source again before its own goes out of scope.
        ZipJobSource::Set(ZipJobSource::kindView, &m_source);
        ASSERT_TRUE(m_catalogue.OnNewDocument());
        g_pComputerDoc = &m_catalogue;
        m_folder.WriteFile("a.txt", "first file\n");
        // Made much larger than a.txt (200000 bytes against 11), so that totals show which files
        // were counted and the job reports steps inside a member.
        m_folder.WriteFile("b.txt", std::string(200000, 'b'));
        m_archive = m_folder / "a.zip";
    }

    // Sets up the next run without starting it. The old ZipJob is destroyed before the new one is
    // built, so two jobs do not exist at once. An empty list gives a job with no files from
    // m_source, which suits the delete tests and the test that brings its own source.
    void Target(const std::vector<std::string>& names, int kind = CZipObject::jobAdd)
    {
        m_job.reset();
        m_job.emplace(m_archive.c_str(), &m_catalogue);
        g_ZipObject.m_jobKind = kind;
        m_source.paths.clear();
        for (const std::string& name : names)
            m_source.paths.push_back(m_folder / name);
    }
    // Runs on whatever a.zip already holds: the first call creates the archive, a later one
    // updates it. The result is the runner's, 0 for success.
    int Zip(const std::vector<std::string>& names)
    {
        Target(names);
        CZipRunner runner;
        return runner.RunZip(nullptr);
    }
    // The archive open as the job's document with the member marked 3.
    void PrepareDelete(CZipDoc& doc, const char* member)
    {
        // The document belongs to the caller's stack, so the framework must not delete it when it
        // is closed.
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnOpenDocument(m_archive.c_str()));
        // The found index is used directly, so the member named has to be in the archive.
        doc.m_pMembers[doc.FindMemberByName(member)].mark = MM_DELETE;
        Target({});
        // The delete works on this very document, because the mark exists in its memory and not in
        // the file. Target has left the job kind at jobAdd; what makes it a delete is the call of
        // RunDelete.
        g_ZipObject.m_pCurrentDocument = &doc;
    }
    // The archive open in a window: a document of the archive template,
    // where the runner finds it. HideArchive undoes it (shown or not).
    void ShowArchive(CZipDoc& open, CMultiDocTemplate& archives)
    {
        open.m_bAutoDelete = FALSE;
        ASSERT_TRUE(open.OnOpenDocument(m_archive.c_str()));
        archives.AddDocument(&open);
        CZipDoc::SetArchiveTemplate(&archives);
    }
    static void HideArchive(CZipDoc& open, CMultiDocTemplate& archives, bool shown)
    {
        // The global template pointer is cleared in both cases, as the template is a local of the
        // test. The document is taken out only if ShowArchive had put it in, and this must happen
        // while the document is still alive.
        CZipDoc::SetArchiveTemplate(nullptr);
        if (shown)
            archives.RemoveDocument(&open);
    }
    // Sorted: a new archive is written in the order of the files' times.
    std::vector<std::string> MembersOnDisk()
    {
        // A fresh document reads the file itself, so the answer does not depend on what an open
        // document holds in memory. The members form a list linked by index, ended by -1. An
        // archive that does not open gives an empty list.
        CZipDoc doc;
        doc.m_bAutoDelete = FALSE;
        std::vector<std::string> names;
        if (doc.OnOpenDocument(m_archive.c_str()))
            for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
                names.push_back(doc.MemberName(m));
        std::sort(names.begin(), names.end());
        return names;
    }

    TestFolder m_folder;
    CComputerDoc m_catalogue;
    FileListSource m_source;
    std::string m_archive;
    // Declared last and so destroyed first, while the catalogue whose address it was given still
    // exists.
    std::optional<ZipJob> m_job;
};

// What the dialog showed at one progress step: the texts of controls 102 and 103, the total and
// g_nOperation. The operation starts at -1 because 0 is a real value, the one expected after a
// run.
struct Seen
{
    std::string line102, line103;
    uint64_t total = 0;
    int operation = -1;
};

TEST_F(ZipRunnerTest, TheDialogShowsEachStageAndTheEnd)
{
    // The archive already holds a.txt before the run under test, so that run has one unchanged
    // file and one new one.
    ASSERT_EQ(Zip({"a.txt"}), 0);
    Target({"a.txt", "b.txt"});
    std::vector<Seen> seen;
    std::string end102, end103;
    Seen formatting;
    uint64_t restoredTotal = 0;
    RunInProgressDialog([&](CArchiveProgressDlg& dialog) {
        CZipRunner runner;
        bool borrowed = false;
        // Called at the runner's progress steps. It copies the dialog's state at once, since the
        // next stage overwrites the lines.
        runner.m_onProgressStep = [&] {
            seen.push_back({DialogLine(dialog, 102), DialogLine(dialog, 103), dialog.m_nTotalAmount, g_nOperation});
            // The steps for b.txt can come many times, so the flag limits the borrowing to one. It
            // is set before Stage is called, so a step reported from inside that call would not
            // borrow again.
            if (!borrowed && seen.back().line102 == "b.txt") {
                // The quick format borrows the bar and gives it back.
                borrowed = true;
                runner.SaveCounters();
                // 77 is an arbitrary total unlike the real 200000: seeing 77 here and 200000 after
                // RestoreCounters shows that the total was both replaced and put back.
                runner.Stage(RunnerProgress::stageFormatting, "", 77, 0);
                formatting = {DialogLine(dialog, 102), DialogLine(dialog, 103), dialog.m_nTotalAmount};
                runner.RestoreCounters();
                restoredTotal = dialog.m_nTotalAmount;
            }
        };
        ResultCode = runner.RunZip(&dialog);
        // The closing lines are read inside the callback, while the dialog's controls still exist.
        end102 = DialogLine(dialog, 102);
        end103 = DialogLine(dialog, 103);
    });
    EXPECT_EQ(ResultCode, 0);
    // Returns the first step with that text. A missing stage is reported as a failure and yields
    // an empty Seen, so the checks that follow can still run.
    auto find = [&](const std::string& line102) {
        for (const Seen& s : seen)
            if (s.line102 == line102)
                return s;
        ADD_FAILURE() << "no stage " << line102;
        return Seen{};
    };
    const Seen compacting = find("Preprocessing: (compacting)");
    EXPECT_EQ(compacting.line103, m_archive);
    const Seen processing = find("Processing:");
    EXPECT_EQ(processing.line103, "");
    // b.txt alone is counted. With the unchanged a.txt the total would be 200011.
    EXPECT_EQ(processing.total, 200000u);
    const Seen member = find("b.txt");
    EXPECT_EQ(member.line103, "to \"" + m_archive + "\"");
    EXPECT_EQ(member.total, 200000u);
    EXPECT_EQ(member.operation, 3);
    EXPECT_EQ(formatting.line102, "Please wait:");
    EXPECT_EQ(formatting.line103, "Quick formatting disk");
    EXPECT_EQ(formatting.total, 77u);
    EXPECT_EQ(restoredTotal, 200000u);
    EXPECT_EQ(end102, "Zip Complete!");
    EXPECT_EQ(end103, "");
    EXPECT_EQ(g_nOperation, 0);
    EXPECT_EQ(MembersOnDisk(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(ZipRunnerTest, DeleteShowsWhereFromAndEndsAtOperationZero)
{
    ASSERT_EQ(Zip({"a.txt", "b.txt"}), 0);
    CZipDoc doc;
    // An ASSERT inside the helper returns from the helper only. Without this wrapper the test
    // would carry on with a document that was not prepared.
    ASSERT_NO_FATAL_FAILURE(PrepareDelete(doc, "a.txt"));
    std::vector<Seen> seen;
    RunInProgressDialog(
        [&](CArchiveProgressDlg& dialog) {
            CZipRunner runner;
            runner.m_onProgressStep = [&] {
                seen.push_back({DialogLine(dialog, 102), DialogLine(dialog, 103), dialog.m_nTotalAmount, g_nOperation});
            };
            ResultCode = runner.RunDelete(&dialog);
        },
        CArchiveProgressDlg::modeDelete);
    EXPECT_EQ(ResultCode, 0);
    // Guards the loop below: without it the check of the "From" line would pass even if no step
    // had named a.txt.
    bool announced = false;
    for (const Seen& s : seen) {
        EXPECT_EQ(s.operation, 7);
        if (s.line102 == "a.txt") {
            announced = true;
            // The delete line gives the archive's bare file name, where the add line gives its
            // whole path.
            EXPECT_EQ(s.line103, "From \"a.zip\"");
        }
    }
    EXPECT_TRUE(announced);
    EXPECT_EQ(g_nOperation, 0);
    EXPECT_EQ(MembersOnDisk(), std::vector<std::string>{"b.txt"});
}

TEST_F(ZipRunnerTest, CancelWritesTheTerminatingLinesAndLeavesTheArchive)
{
    ASSERT_EQ(Zip({"a.txt"}), 0);
    const std::string before = m_folder.ReadFile("a.zip");
    Target({"a.txt", "b.txt"});
    std::string line102, line103;
    int barAtHuge = -1;
    uint64_t doneAtHuge = 0;
    std::string end102;
    RunInProgressDialog([&](CArchiveProgressDlg& dialog) {
        CZipRunner runner;
        bool once = false;
        runner.m_onProgressStep = [&] {
            // Acts at the first step for b.txt and ignores the rest. The flag is set before Step
            // is called, so a step reported from within those calls returns here.
            if (once || DialogLine(dialog, 102) != "b.txt")
                return;
            once = true;
            // 64-bit amounts: far past the total the bar stays full.
            const uint64_t before = dialog.m_nAmountBefore;
            // The amount is counted on top of what was done before this member, hence the
            // subtraction. A 32-bit counter would keep 6442450944 - 4294967296 = 2147483648 and
            // fail the check.
            runner.Step(6 * kGiB);
            doneAtHuge = dialog.m_nAmountDone - before;
            // Reads the position from the bar control itself. The amount is far beyond the total
            // of 200000, yet the bar must stop at 100.
            barAtHuge = static_cast<int>(::SendDlgItemMessageA(dialog.m_hWnd, 104, PBM_GETPOS, 0, 0));
            // Cancelling means setting the global ResultCode; the next Step notices it and writes
            // the terminating lines, which is why a step of 0 follows before they are read.
            ResultCode = kResultCancelled;
            runner.Step(0);
            line102 = DialogLine(dialog, 102);
            line103 = DialogLine(dialog, 103);
        };
        ResultCode = runner.RunZip(&dialog);
        end102 = DialogLine(dialog, 102);
    });
    EXPECT_EQ(doneAtHuge, 6 * kGiB);
    EXPECT_EQ(barAtHuge, 100);
    EXPECT_EQ(line102, "Please wait:");
    EXPECT_EQ(line103, "Terminating operation !");
    EXPECT_EQ(ResultCode, kResultCancelled);
    EXPECT_EQ(end102, "Operation cancelled");
    // The whole file is compared byte by byte, so even a rewrite with the same members would be
    // noticed.
    EXPECT_EQ(m_folder.ReadFile("a.zip"), before);
    EXPECT_EQ(g_nOperation, 0);
}

TEST_F(ZipRunnerTest, InstalledAQuickJobNeverShowsItsDialog)
{
    CWinApp app;
    // Setting an empty operation is the way to get hold of the current one, to be put back at the
    // end. The marker operation must be in place before Install, because Install passes the modes
    // it does not handle to the operation it finds.
    CArchiveProgressDlg::ArchiveOperation saved = CArchiveProgressDlg::SetArchiveOperation({});
    bool otherModeRan = false;
    CArchiveProgressDlg::SetArchiveOperation([&](CArchiveProgressDlg&, int) { otherModeRan = true; });
    CZipRunner::Install();
    Target({"a.txt"});
    bool everVisible = false;
    // Looks for a window titled "Adding" 20 times, 25 ms apart, so it watches for about half a
    // second while the job runs. One visible sighting is enough to set everVisible.
    DialogDriver watcher([&](DialogDriver& d) {
        for (int i = 0; i < 20; ++i) {
            HWND shown = ::FindWindowA(nullptr, "Adding");
            everVisible = everVisible || (shown != nullptr && ::IsWindowVisible(shown));
            ::Sleep(25);
        }
        d.Note("watched");
    });
    {
        CArchiveProgressDlg dialog;
        dialog.m_nMode = CArchiveProgressDlg::modeAdd;
        EXPECT_EQ(dialog.DoModalEx(), 1);
    }
    // The watcher has to be finished before everVisible is read, as it is the one that writes it.
    EXPECT_TRUE(watcher.Finish());
    EXPECT_FALSE(everVisible);
    EXPECT_EQ(ResultCode, 0);
    EXPECT_EQ(MembersOnDisk(), std::vector<std::string>{"a.txt"});
    {
        CArchiveProgressDlg dialog;
        // The runner leaves this mode alone, so the marker operation is the one that runs.
        dialog.m_nMode = CArchiveProgressDlg::modeExtract;
        dialog.DoModalEx();
    }
    EXPECT_TRUE(otherModeRan) << "other modes go to the operation installed before";
    CArchiveProgressDlg::SetArchiveOperation(saved);
}

TEST_F(ZipRunnerTest, ASlowJobShowsItsDialogAndCancelStopsIt)
{
    ASSERT_EQ(Zip({"a.txt"}), 0);
    const std::string before = m_folder.ReadFile("a.zip");
    // One MiB of noise compresses badly, which keeps the job busy long enough to be cancelled.
    std::string noise(1 << 20, '\0');
    uint32_t seed = 1;
    // A linear congruential generator that wraps at 32 bits; the top byte of the state is used.
    // From seed 1 the first state is 1103527590, which gives byte 65. The fixed seed makes the
    // file the same in every run.
    for (char& c : noise)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    m_folder.WriteFile("c.bin", noise);
    Target({"a.txt", "c.bin"});
    std::string end102;
    int polls = 0;
    // The driver must exist before the dialog is run, since that call does not return until the
    // job has ended, and the job ends early only if Cancel is pressed.
    DialogDriver driver(
        [&](DialogDriver& d) {
            d.WaitForTemplate(IDD_ARCHIVE_PROGRESS);
            d.Press(IDCANCEL);
        },
        10000);
    RunInProgressDialog([&](CArchiveProgressDlg& dialog) {
        CZipRunner runner;
        // Every poll takes a while: the job runs for seconds unless stopped.
        runner.m_onProgressStep = [&polls] {
            ++polls;
            ::Sleep(100);
        };
        ResultCode = runner.RunZip(&dialog);
        end102 = DialogLine(dialog, 102);
    });
    EXPECT_TRUE(driver.Finish()) << polls << " polls";
    EXPECT_EQ(ResultCode, kResultCancelled);
    EXPECT_EQ(end102, "Operation cancelled");
    EXPECT_EQ(m_folder.ReadFile("a.zip"), before);
}

TEST_F(ZipRunnerTest, AfterARunOpenDocumentsReloadAndTheCatalogueIsTold)
{
    ASSERT_EQ(Zip({"a.txt"}), 0);
    CMultiDocTemplate archives(0, RUNTIME_CLASS(CZipDoc), nullptr, nullptr);
    CZipDoc::SetArchiveTemplate(&archives);
    // Two documents hold the same archive. The runner is expected to take the one added first as
    // the job's, which leaves the second to show whether other open documents are reloaded.
    CZipDoc first, second;
    for (CZipDoc* doc : {&first, &second}) {
        doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc->OnOpenDocument(m_archive.c_str()));
        archives.AddDocument(doc);
    }
    RecordingView catalogueView;
    m_catalogue.AttachView(&catalogueView);
    CListDoc list;
    ASSERT_TRUE(list.OnNewDocument());
    MarkView listView;
    list.AttachView(&listView);
    g_pListDoc = &list;
    int folder = -1;
    // Gets the folder's node before the run, for looking up the archive's record afterwards.
    ASSERT_EQ(m_catalogue.FindPathNode(m_folder.Path().c_str(), folder, "*.*", FALSE, nullptr), 0);
    // Throws away the hints recorded so far, so that those checked below come from the run.
    catalogueView.Take();

    Target({"a.txt", "b.txt"});
    CZipRunner runner;
    EXPECT_EQ(runner.RunZip(nullptr), 0);
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, &first) << "the open document is the job's";

    int record = m_catalogue.FindFileInFolder("a.zip", folder);
    ASSERT_NE(record, -1);
    bool told = false;
    // Other hints may arrive as well, so the test looks for the wanted one among them and does not
    // compare the whole list.
    for (const SeenHint& h : catalogueView.Take())
        told = told || (h == SeenHint{9, record, 5});
    EXPECT_TRUE(told) << "hint 9 with the archive's record";
    EXPECT_EQ(listView.marks, std::vector<int>{LN_MARKED});
    EXPECT_NE(second.FindMemberByName("b.txt"), -1) << "the other document was read again";
    EXPECT_NE(first.FindMemberByName("b.txt"), -1);

    // The views, the list and the documents are locals. They are unhooked from each other and from
    // the globals before they are destroyed, so nothing is left pointing to them.
    g_pListDoc = nullptr;
    list.DetachView(&listView);
    m_catalogue.DetachView(&catalogueView);
    archives.RemoveDocument(&first);
    archives.RemoveDocument(&second);
    CZipDoc::SetArchiveTemplate(nullptr);
}

TEST_F(ZipRunnerTest, ALockedSourceIsLeftOutWithTheWarning)
{
    const std::string locked = m_folder / "a.txt";
    // The handle has write access and shares reading only. Another open for reading still fails
    // with a sharing violation unless it allows for a writer with FILE_SHARE_WRITE.
    HANDLE writer = ::CreateFileA(locked.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    ScriptedPrompts prompts(IDOK);
    // A file left out does not make the run fail: the result is 0 and the warning is the only
    // sign.
    EXPECT_EQ(Zip({"a.txt", "b.txt"}), 0);
    ::CloseHandle(writer);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Some files were not archived as access to them was denied!");
    EXPECT_EQ(prompts.Seen()[0].caption, "Warning");
    EXPECT_EQ(MembersOnDisk(), std::vector<std::string>{"b.txt"});
}

// The job's files: a folder with its subfolders; before they are added the
// subfolder listed first is taken away, so that its listing fails.
class FolderSource : public ZipJobSource
{
public:
    void AddSelectionToJob() override
    {
        CComputerDoc& catalogue = *g_pComputerDoc;
        int node = -1;
        ASSERT_EQ(catalogue.FindPathNode(path.c_str(), node, "*.*", FALSE, nullptr), 0);
        // The folder is listed while all its subfolders exist, so the catalogue still knows the
        // one that is deleted below and the job tries to list it.
        ASSERT_NE(catalogue.ScanFolder(node, "*.*", FN_LISTED), -1);
        const int first = catalogue.m_pFolders[node].firstChild;
        ASSERT_NE(first, -1);
        // Which subfolder comes first is up to the catalogue, so its name is kept for the test to
        // work out the expected members.
        removed = catalogue.FolderName(first);
        const std::string gone = path + "\\" + removed;
        // The file goes first, because RemoveDirectory accepts only an empty folder.
        ASSERT_TRUE(DeleteFileA((gone + "\\f.txt").c_str()));
        ASSERT_TRUE(RemoveDirectoryA(gone.c_str()));
        // Naming the parent as the base keeps the folder's own name in the members, as in
        // "tree/two/f.txt".
        catalogue.AddFolderToZip(node, TRUE, catalogue.m_pFolders[node].parent, nullptr, 0);
    }
    std::string path;
    std::string removed;
};

TEST_F(ZipRunnerTest, AFolderThatCannotBeListedIsLeftOutWithTheWarningAndTheOthersAreZipped)
{
    ASSERT_TRUE(CreateDirectoryA((m_folder / "tree").c_str(), nullptr));
    for (const char* name : {"one", "two", "three"}) {
        ASSERT_TRUE(CreateDirectoryA((m_folder / "tree" + "\\" + name).c_str(), nullptr));
        m_folder.WriteFile(std::string("tree\\") + name + "\\f.txt", name);
    }
    FolderSource folders;
    folders.path = m_folder / "tree";
    ZipJobSource::Set(ZipJobSource::kindView, &folders);
    Target({});
    ScriptedPrompts prompts(IDOK);
    CZipRunner runner;
    EXPECT_EQ(runner.RunZip(nullptr), 0);
    // The local source is replaced at once, before an ASSERT below can leave the test.
    ZipJobSource::Set(ZipJobSource::kindView, &m_source);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Some files were not archived as access to them was denied!");
    std::vector<std::string> want;
    // The names are in alphabetical order to match the sorted list from MembersOnDisk. If "one"
    // was removed, the expected members are tree/three/f.txt and tree/two/f.txt.
    for (const char* name : {"one", "three", "two"})
        if (folders.removed != name)
            want.push_back(std::string("tree/") + name + "/f.txt");
    EXPECT_EQ(MembersOnDisk(), want);
}

TEST_F(ZipRunnerTest, TheZipFileExistsAnswers)
{
    struct Case
    {
        const char* what;
        int answer;
        bool open;   // the archive is open in a window
        int result;
        std::vector<std::string> members;
    };
    // Replace writes the named files again, also one the old archive held
    // unchanged (the open document's members included); Cancel leaves the
    // archive alone.
    const Case cases[] = {
        {"update", IDC_ZIP_EXISTS_UPDATE, false, 0, {"a.txt", "b.txt"}},
        {"replace", IDC_ZIP_EXISTS_REPLACE, false, 0, {"a.txt"}},
        {"replace open", IDC_ZIP_EXISTS_REPLACE, true, 0, {"a.txt"}},
        {"cancel", IDCANCEL, false, kResultCancelled, {"a.txt", "b.txt"}},
        {"cancel open", IDCANCEL, true, kResultCancelled, {"a.txt", "b.txt"}},
    };
    g_ZipObject.m_noReplacePrompt = FALSE;
    CMultiDocTemplate archives(0, RUNTIME_CLASS(CZipDoc), nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Brings the archive back to a.txt and b.txt for every case. In the first round there
            // is no archive yet; later the question comes up and is answered with Replace, so that
            // a case that left only a.txt does not affect the next.
            ScriptedPrompts none(IDC_ZIP_EXISTS_REPLACE);
            ASSERT_EQ(Zip({"a.txt", "b.txt"}), 0);
        }
        const std::string before = m_folder.ReadFile("a.zip");
        CZipDoc open;
        if (c.open) {
            ASSERT_NO_FATAL_FAILURE(ShowArchive(open, archives));
        }
        ScriptedPrompts prompts(c.answer);
        EXPECT_EQ(Zip({"a.txt"}), c.result);
        // Comes before the checks, so that a failed ASSERT cannot leave the template holding a
        // document that is about to be destroyed.
        HideArchive(open, archives, c.open);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].caption, "Zip file exists");
        EXPECT_EQ(MembersOnDisk(), c.members);
        // Update is included here: a.txt has not changed, so there is nothing to write and the
        // file stays the same to the byte.
        if (c.answer != IDC_ZIP_EXISTS_REPLACE) {
            EXPECT_EQ(m_folder.ReadFile("a.zip"), before);
        }
    }
}

TEST_F(ZipRunnerTest, AReplaceCancelledAtAnyPointLeavesTheOldArchive)
{
    // Replace reached through the "Zip file exists" answer, with the
    // archive open in a window and without, and as job kind 3.
    struct Case
    {
        const char* what;
        bool open;
        int kind;
    };
    const Case cases[] = {
        {"answered", false, CZipObject::jobAdd},
        {"answered open", true, CZipObject::jobAdd},
        {"create", false, CZipObject::jobCreate},
    };
    g_ZipObject.m_noReplacePrompt = FALSE;
    CMultiDocTemplate archives(0, RUNTIME_CLASS(CZipDoc), nullptr, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ScriptedPrompts none(IDC_ZIP_EXISTS_REPLACE);
            ASSERT_EQ(Zip({"a.txt"}), 0);
        }
        const std::string before = m_folder.ReadFile("a.zip");
        int cancelled = 0;
        // Each round cancels one step later than the last: point 1 at the first step, point 2 at
        // the second, and so on, until a run ends with 0 because the cancel no longer takes
        // effect. That run ends the loop and must have written both files.
        for (int point = 1;; ++point) {
            SCOPED_TRACE(point);
            CZipDoc open;
            if (c.open) {
                ASSERT_NO_FATAL_FAILURE(ShowArchive(open, archives));
            }
            ScriptedPrompts prompts(IDC_ZIP_EXISTS_REPLACE);
            Target({"b.txt", "a.txt"}, c.kind);
            CZipRunner runner;
            int steps = 0;
            runner.m_onProgressStep = [&] {
                if (++steps == point)
                    ResultCode = kResultCancelled;
            };
            const int result = runner.RunZip(nullptr);
            HideArchive(open, archives, c.open);
            if (result == 0) {
                EXPECT_EQ(MembersOnDisk(), (std::vector<std::string>{"a.txt", "b.txt"}));
                break;
            }
            ++cancelled;
            ASSERT_EQ(result, kResultCancelled);
            // Also what makes the rounds comparable, as each one starts from the archive the
            // previous one left.
            ASSERT_EQ(m_folder.ReadFile("a.zip"), before);
            WIN32_FIND_DATAA found;
            HANDLE temporary = FindFirstFileA((m_folder / "*.tmp").c_str(), &found);
            // The search handle is closed before the ASSERT, which would otherwise return with it
            // open. INVALID_HANDLE_VALUE here means that no .tmp file matched.
            if (temporary != INVALID_HANDLE_VALUE)
                FindClose(temporary);
            ASSERT_EQ(temporary, INVALID_HANDLE_VALUE) << "no temporary file left";
            // Stops the loop if no run ever completes.
            ASSERT_LT(point, 500);
        }
        // Before the members, within the large one and after it.
        EXPECT_GE(cancelled, 4);
        // The next case then starts without an archive and creates one with a.txt alone.
        ASSERT_TRUE(DeleteFileA(m_archive.c_str()));
    }
}

TEST_F(ZipRunnerTest, ADeleteThatCannotReplaceTheArchiveReportsItsErrorAndKeepsIt)
{
    ASSERT_EQ(Zip({"a.txt", "b.txt"}), 0);
    const std::string before = m_folder.ReadFile("a.zip");
    CZipDoc doc;
    ASSERT_NO_FATAL_FAILURE(PrepareDelete(doc, "a.txt"));
    // Another program holds the archive open and refuses its replacement.
    HANDLE reader = ::CreateFileA(m_archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Sharing for reading lets the runner read the archive, but without FILE_SHARE_WRITE or
    // FILE_SHARE_DELETE the file cannot be written or replaced until the handle is closed.
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    CZipRunner runner;
    const int result = runner.RunDelete(nullptr);
    ::CloseHandle(reader);
    EXPECT_EQ(result, kResultCannotAccess);
    // With no dialog to show it, the closing text is read from the runner.
    EXPECT_STREQ(runner.m_strEndText, "Cannot access Zip file");
    EXPECT_EQ(m_folder.ReadFile("a.zip"), before);
    EXPECT_EQ(g_nOperation, 0);
}

TEST_F(ZipRunnerTest, OpenWhenDoneTellsTheMainFrameOrOpensInTheProgram)
{
    CWinApp app;
    CWnd main;
    // A plain window without WS_VISIBLE stands in for the main frame: all it has to do is own a
    // message queue entry for the posted path.
    main.Attach(::CreateWindowExA(0, "STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    app.m_pMainWnd = &main;
    g_ZipObject.m_openZipWhenDone = TRUE;
    g_ZipObject.m_doNotOpenAfterwards = FALSE;
    // Takes one WM_OPENPATH message off the queue, or gives "" if there is none. The message
    // carries a char array that its receiver must free, which the unique_ptr does after the path
    // is copied.
    auto posted = [&]() -> std::string {
        MSG msg;
        if (!::PeekMessageA(&msg, main.m_hWnd, WM_OPENPATH, WM_OPENPATH, PM_REMOVE))
            return "";
        std::unique_ptr<char[]> path(reinterpret_cast<char*>(msg.wParam));
        return path.get();
    };

    EXPECT_EQ(Zip({"a.txt"}), 0);
    EXPECT_EQ(posted(), m_archive) << "a job from the shell: the main frame opens it";
    // The same file again, unchanged, so the archive is not written and no message may be posted.
    EXPECT_EQ(Zip({"a.txt"}), 0);
    EXPECT_EQ(posted(), "") << "nothing written, nothing opened";

    std::vector<std::string> opened;
    // The hook replaces the message for requests from inside the program. It refers to the local
    // list, so the saved hook is put back before the test ends.
    AppServices::OpenZipInProgramHook saved = AppServices::SetOpenZipInProgram([&](const char* path) {
        opened.push_back(path);
        return TRUE;
    });
    g_Dragger.m_bInProgram = 0;
    EXPECT_EQ(Zip({"a.txt", "b.txt"}), 0);
    EXPECT_EQ(opened, std::vector<std::string>{}) << "not the program's request: the hook is not asked";
    EXPECT_EQ(posted(), m_archive) << "not the program's request: the main frame opens it";
    g_Dragger.m_bInProgram = 1;
    // A new file is needed to make this run write the archive; without a change nothing would be
    // opened, whichever way was chosen.
    m_folder.WriteFile("c.txt", "third file\n");
    EXPECT_EQ(Zip({"a.txt", "b.txt", "c.txt"}), 0);
    g_Dragger.m_bInProgram = 0;
    AppServices::SetOpenZipInProgram(saved);
    EXPECT_EQ(opened, std::vector<std::string>{m_archive}) << "a drop inside the program";
    EXPECT_EQ(posted(), "");

    g_ZipObject.m_openZipWhenDone = FALSE;
    // The application must not keep a pointer to the local window object. Detach hands back the
    // handle, so the window is destroyed here and not a second time by the object.
    app.m_pMainWnd = nullptr;
    ::DestroyWindow(main.Detach());
}

} // namespace
