// RunArchiveAction over real archives: extract here and into the subfolder
// named after the archive, of everything or of a view's selection; restore
// and restore a copy of files a drop zipped with Keenpack data; open into
// the program's own copies, never with the progress dialog shown, even for
// a 50 MB member; delete of one and of three members through the
// real "Confirm Archived File Delete" (Yes leaves an archive that tests
// good, No leaves it byte for byte); a delete with nothing selected; the
// UnZip Guide while it is not there; and a truncated archive.
#include "ActionsFixture.h"
#include "RealPrompts.h"
#include "WindowWatch.h"

#include "engine/job/ResultCode.h"
#include "framework/MultiDocTemplate.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/ArchiveActions.h"
#include "operations/ArchiveDeleteDlg.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/DroppedFiles.h"
#include "operations/TemporaryCopies.h"
#include "operations/UnZipRunner.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompts.h"

namespace {

// One extraction and what it must leave on disk. Both files and absent are looked up in the same
// place, the target or the folder below it, and what names the row in a failure message.
struct ExtractCase
{
    const char* what;
    int op;
    int sourceType;
    std::vector<std::string> selection; // the view's; none for a zip file as the source
    const char* folder;                 // where the files land, under the target
    std::vector<std::string> files;     // expected there (Windows paths)
    std::vector<std::string> absent;
};

// Both extract ops, each with a whole zip and with a view's selection. Selections use the
// archive's own names with slashes, as SelectionView compares them with MemberName; the expected
// files use backslashes. In the last row the absent "docs" shows that no folder is made for a
// member that was not selected.
const ExtractCase kExtractCases[] = {
    {"here, whole zip", archiveExtractHere, kDragSourceZip, {}, "", {"one.txt", "docs\\two.txt", "three.txt"}, {}},
    {"subfolder, whole zip",
     archiveExtractToSubfolder,
     kDragSourceZip,
     {},
     "Some.Archive",
     {"one.txt", "docs\\two.txt", "three.txt"},
     {}},
    {"here, the view's selection",
     archiveExtractHere,
     kDragSourceMembers,
     {"docs/two.txt"},
     "",
     {"docs\\two.txt"},
     {"one.txt", "three.txt"}},
    {"subfolder, the view's selection",
     archiveExtractToSubfolder,
     kDragSourceMembers,
     {"one.txt", "three.txt"},
     "Some.Archive",
     {"one.txt", "three.txt"},
     {"docs"}},
};

// All four rows extract from one archive, whose bytes are compared at the end with those read
// before the first row, so a change made by any of them shows up.
TEST_F(ActionsTest, ExtractHereAndToTheArchivesSubfolder)
{
    const std::string archive = MakeArchive("Some.Archive.zip", ThreeMembers());
    const std::string before = ReadWhole(archive);
    int n = 0;
    for (const ExtractCase& c : kExtractCases) {
        SCOPED_TRACE(c.what);
        // A folder for each row, out0 to out3, so that files left by one row cannot satisfy the
        // checks of the next.
        const std::string target = m_folder / ("out" + std::to_string(n++));
        ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
        SelectionView view(c.selection);
        ArchiveActionRequest request = ZipToFolder(archive, target);
        request.sourceType = c.sourceType;
        request.sourceView = c.sourceType == kDragSourceMembers ? &view : nullptr;
        ScriptedPrompts prompts;
        EXPECT_EQ(RunArchiveAction(c.op, request), 0);
        EXPECT_TRUE(prompts.Seen().empty());
        // The second row, for example, lands in out1\Some.Archive: the subfolder takes the
        // archive's name without its last extension only, and keeps the first dot.
        const std::string where = *c.folder ? target + "\\" + c.folder : target;
        for (const std::string& file : c.files)
            EXPECT_TRUE(Exists(where + "\\" + file)) << file;
        for (const std::string& file : c.absent)
            EXPECT_FALSE(Exists(where + "\\" + file)) << file;
        // Two globals are checked after each run: the extract folder names the place actually
        // used, subfolder included, and the current document is cleared, so that nothing later
        // works on the document of a finished action.
        EXPECT_EQ(std::string(g_ZipObject.m_extractFolder), where);
        EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
    }
    // The row number gives the folder: out0 holds the first row's files, out1 the second's.
    // Existence was checked in the loop; here the contents of one member from each are compared
    // too.
    EXPECT_EQ(ReadWhole(m_folder / "out0\\three.txt"), std::string(5000, 't'));
    EXPECT_EQ(ReadWhole(m_folder / "out1\\Some.Archive\\docs\\two.txt"), "second member");
    EXPECT_EQ(ReadWhole(archive), before);
}

// What the progress dialog must be given for one op: the mode handed to its operation, the action
// kind in g_ZipObject, and the dialog's m_bShowWhenSlow flag.
struct OpCase
{
    int op;
    int mode;
    int kind; // ArchiveActionKind, -1 when the op sets none
    BYTE showWhenSlow;
};

// The two extract rows expect -1 because the loop stores -1 before each run and these ops leave it
// alone. Only archiveOpen expects the flag to be 0; archiveOpenCopy keeps it at 1.
const OpCase kOpCases[] = {
    {archiveExtractHere, CArchiveProgressDlg::modeExtract, -1, 1},
    {archiveExtractToSubfolder, CArchiveProgressDlg::modeExtract, -1, 1},
    {archiveRestore, CArchiveProgressDlg::modeRestore, CUnZipRunner::actionRestore, 1},
    {archiveRestoreCopy, CArchiveProgressDlg::modeRestore, CUnZipRunner::actionRestoreCopy, 1},
    {archiveOpen, CArchiveProgressDlg::modeRestore, CUnZipRunner::actionOpen, 0},
    {archiveOpenCopy, CArchiveProgressDlg::modeRestore, CUnZipRunner::actionOpenCopy, 1},
};

// Each op runs the progress dialog in its mode and with its action kind;
// opening a member never lets the dialog show.
TEST_F(ActionsTest, EachOpRunsTheProgressDialogInItsMode)
{
    const std::string archive = MakeArchive("ops.zip", ThreeMembers());
    for (const OpCase& c : kOpCases) {
        SCOPED_TRACE(c.op);
        // Start values that no row expects (-1, -1 and 2), so an operation that is never called
        // fails the checks instead of passing by chance.
        int mode = -1, selected = -1;
        BYTE showWhenSlow = 2;
        // The recorder takes the place of the real runner, so no file is written. It reads the
        // selection while the document is still current, and sets ResultCode to 0 as the outcome
        // of the run.
        CArchiveProgressDlg::ArchiveOperation saved =
            CArchiveProgressDlg::SetArchiveOperation([&](CArchiveProgressDlg& dialog, int m) {
                mode = m;
                showWhenSlow = dialog.m_bShowWhenSlow;
                selected = g_ZipObject.m_pCurrentDocument->CountSelected();
                ResultCode = 0;
            });
        g_ZipObject.m_archiveActionKind = -1;
        EXPECT_EQ(RunArchiveAction(c.op, ZipToFolder(archive, m_folder.Path())), 0);
        // The recorder holds references to this iteration's locals, so it has to be taken out
        // again before they go.
        CArchiveProgressDlg::SetArchiveOperation(saved);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(showWhenSlow, c.showWhenSlow);
        // With a zip file as the source there is no view to ask: all 3 members are selected, and
        // the summary of names is "*.*".
        EXPECT_EQ(selected, 3);
        EXPECT_EQ(g_ZipObject.m_archiveActionKind, c.kind);
        EXPECT_EQ(std::string(g_ZipObject.m_nameSummary), "*.*");
    }
    EXPECT_EQ(RunArchiveAction(8, ZipToFolder(archive, m_folder.Path())), kArchiveActionNotDone);
    // An archive that does not exist gives kArchiveActionNotDone and exactly one prompt, which is
    // recorded here.
    ScriptedPrompts prompts(IDOK);
    EXPECT_EQ(RunArchiveAction(archiveExtractHere, ZipToFolder(m_folder / "none.zip", m_folder.Path())),
              kArchiveActionNotDone);
    EXPECT_EQ(prompts.Seen().size(), 1u);
}

TEST_F(ActionsTest, TheDisplayCopyOfTheTargetIsInLowerCase)
{
    const std::string archive = MakeArchive("a.zip", {Member("x.txt", "x")});
    const std::string target = m_folder / "MixedCase";
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    EXPECT_EQ(RunArchiveAction(archiveExtractHere, ZipToFolder(archive, target)), 0);
    // The cast to unsigned char matters for folder names outside ASCII: std::tolower is undefined
    // for a negative char.
    std::string lower = target;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(std::string(g_ZipObject.m_stepStrings[1]), lower);
    EXPECT_EQ(std::string(g_ZipObject.m_archiveFileName), "a.zip");
    // Despite its name, m_targetPath holds the full path of the archive here, in its own case. The
    // folder extracted to is in m_stepStrings[1], and m_archiveFileName has the archive's name
    // without its folder.
    EXPECT_EQ(std::string(g_ZipObject.m_targetPath), archive);
}

// Files zipped by a drop with Keenpack on carry their source folders.
class RestoreTest : public ActionsTest
{
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        // This must come after ActionsTest::SetUp, which switches Keenpack off. Left off, the drop
        // below would not store the source folders that the restore tests depend on.
        g_ZipObject.m_keenpackOff = FALSE;
        ASSERT_TRUE(CreateDirectoryA((m_folder / "src").c_str(), nullptr));
        m_folder.WriteFile("src\\a.txt", "alpha\n");
        m_folder.WriteFile("src\\b.txt", "beta\n");
        m_archive = m_folder / "kept.zip";
        // The drop is what creates kept.zip, from the two files under src. The count is asserted
        // afterwards, so the tests can index the member list without checking it again.
        ArchiveActionRequest drop;
        drop.targetFile = m_archive;
        drop.targetPath = m_folder.Path();
        drop.targetType = kDropTargetZip;
        CDroppedFiles dropped;
        ASSERT_EQ(
            dropped.ZipDroppedFiles({m_folder / "src\\a.txt", m_folder / "src\\b.txt"}, CDroppedFiles::zipAddNow, drop),
            0);
        ASSERT_EQ(MembersOf(m_archive).size(), 2u);
        Keep(m_archive, "keenpack.zip");
    }
    std::string m_archive;
};

TEST_F(RestoreTest, RestorePutsTheFilesBackWhereTheyCameFrom)
{
    ASSERT_TRUE(DeleteFileA((m_folder / "src\\a.txt").c_str()));
    // MembersOf returns sorted names, and both files come from the same folder, so element 0 is
    // the member of a.txt.
    SelectionView view({MembersOf(m_archive)[0]});
    // No target is set: the file can only find its way back through the folder recorded in the
    // archive. The deleted a.txt has to reappear in src, without a question.
    ArchiveActionRequest request;
    request.sourcePath = m_archive;
    request.sourceType = kDragSourceMembers;
    request.sourceView = &view;
    ScriptedPrompts prompts;
    EXPECT_EQ(RunArchiveAction(archiveRestore, request), 0);
    EXPECT_EQ(ReadWhole(m_folder / "src\\a.txt"), "alpha\n");
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST_F(RestoreTest, RestoreACopyGoesBesideTheFile)
{
    // The file on disk now differs from the archived one, so the checks can tell them apart: a.txt
    // must keep the new text, and the copy must have the old.
    m_folder.WriteFile("src\\a.txt", "changed since\n");
    SelectionView view({MembersOf(m_archive)[0]});
    ArchiveActionRequest request;
    request.sourcePath = m_archive;
    request.sourceType = kDragSourceMembers;
    request.sourceView = &view;
    ScriptedPrompts prompts;
    EXPECT_EQ(RunArchiveAction(archiveRestoreCopy, request), 0);
    EXPECT_EQ(ReadWhole(m_folder / "src\\a.txt"), "changed since\n");
    EXPECT_EQ(ReadWhole(m_folder / "src\\Copy (1) of a.txt"), "alpha\n");
    // The first copy is still there, so the same action again has to take the next free number, 2,
    // instead of writing over it.
    EXPECT_EQ(RunArchiveAction(archiveRestoreCopy, request), 0);
    EXPECT_EQ(ReadWhole(m_folder / "src\\Copy (2) of a.txt"), "alpha\n");
}

// An archive open as in a window, so that the copies an open makes outlive
// the action; closed, and its copies deleted, at the end of the scope.
class ShownArchive
{
public:
    explicit ShownArchive(const std::string& path) : m_template(0, RUNTIME_CLASS(CZipDoc), nullptr, nullptr)
    {
        // The document is a member of this class, so it must not delete itself when it is closed.
        m_doc.m_bAutoDelete = FALSE;
        m_opened = m_doc.OnOpenDocument(path.c_str()) != FALSE;
        // Registering the template with this document lets the action find the archive already
        // open. Copies are then recorded in m_doc's members, where CopyOf looks for them, and not
        // in a document that ends with the action.
        m_template.AddDocument(&m_doc);
        CZipDoc::SetArchiveTemplate(&m_template);
    }
    ~ShownArchive() { Close(); }
    ShownArchive(const ShownArchive&) = delete;
    ShownArchive& operator=(const ShownArchive&) = delete;

    bool Opened() const { return m_opened; }
    // The copy that open made of a member; empty when there is none.
    std::string CopyOf(const char* name)
    {
        // The name is the archive's own, with slashes. A name that is not found gives -1, and a
        // member that has not been opened has a null tempCopy; both come back as an empty string.
        const int member = m_doc.FindMemberByName(name);
        return member != -1 && m_doc.m_pMembers[member].tempCopy != nullptr ? m_doc.m_pMembers[member].tempCopy
                                                                              : std::string();
    }
    // May be called early, to see what closing does, and again by the destructor; the flag turns
    // the second call into nothing. The template is unregistered first, so that no action can
    // reach the document while it closes.
    void Close()
    {
        if (m_closed)
            return;
        m_closed = true;
        CZipDoc::SetArchiveTemplate(nullptr);
        m_template.RemoveDocument(&m_doc);
        m_doc.OnCloseDocument();
    }

private:
    CMultiDocTemplate m_template;
    CZipDoc m_doc;
    bool m_opened = false;
    bool m_closed = false;
};

TEST_F(ActionsTest, OpenExtractsTheProgramsOwnCopy)
{
    // Declared before the shown archive and so destroyed after it: the document deletes its copies
    // while TMP still points at the test's folder.
    TemporaryFolderAt temporary(m_folder / "temp");
    const std::string archive = MakeArchive("open.zip", ThreeMembers());
    ShownArchive shown(archive);
    ASSERT_TRUE(shown.Opened());
    SelectionView view({"one.txt"});
    EXPECT_EQ(RunArchiveAction(archiveOpen, FromView(archive, view)), 0);
    const std::string copy = shown.CopyOf("one.txt");
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(ReadWhole(copy), "first member");
    // The copy must also be listed in TemporaryCopies, besides being recorded in the member
    // itself.
    EXPECT_TRUE(TemporaryCopies::Contains(copy));
    EXPECT_EQ(g_ZipObject.m_archiveActionKind, CUnZipRunner::actionOpen);
}

// A run given a copy folder writes an open's copies there, by their
// file-name parts, and nothing into the temporary folder; the settings'
// extract folder is the temporary folder afterwards, as after any open.
TEST_F(ActionsTest, AnOpenRunWithACopyFolderWritesItsCopiesThere)
{
    TemporaryFolderAt temporary(m_folder / "temp");
    const std::string archive = MakeArchive("copies.zip", ThreeMembers());
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument(archive.c_str()));
    // This test calls the runner directly, without RunArchiveAction, so it has to do the
    // preparation itself: mark the members, then set the current document and the action kind.
    for (const char* name : {"one.txt", "docs/two.txt"})
        doc.m_pMembers[doc.FindMemberByName(name)].mark = MM_SELECTED;
    // The test does not create this folder; the run has to.
    const std::string copies = m_folder / "copies";
    g_ZipObject.m_pCurrentDocument = &doc;
    g_ZipObject.m_archiveActionKind = CUnZipRunner::actionOpen;
    CUnZipRunner runner;
    runner.m_copyFolder = copies;
    EXPECT_EQ(runner.RestoreSelected(nullptr), 0);
    // The document is local to this test, so the global pointer must not outlive it.
    g_ZipObject.m_pCurrentDocument = nullptr;
    EXPECT_EQ(ReadWhole(copies + "\\one.txt"), "first member");
    EXPECT_EQ(ReadWhole(copies + "\\two.txt"), "second member");
    const char* kept = doc.m_pMembers[doc.FindMemberByName("one.txt")].tempCopy;
    EXPECT_STREQ(kept, (copies + "\\one.txt").c_str());
    WIN32_FIND_DATAA found;
    // No match is the expected result: a .txt file found here would be a copy that went to the
    // temporary folder in spite of m_copyFolder.
    HANDLE any = FindFirstFileA((m_folder / "temp\\*.txt").c_str(), &found);
    EXPECT_EQ(any, INVALID_HANDLE_VALUE);
    if (any != INVALID_HANDLE_VALUE)
        FindClose(any);
    EXPECT_EQ(std::string(g_ZipObject.m_extractFolder), m_folder / "temp");
}

// Lines of text, as compressible as text is.
std::string LargeText(size_t size)
{
    std::string text;
    // Room for the last line, which may run past size before the resize cuts it. A line has 38 to
    // 40 characters, so it also fits the 64-byte buffer with its NUL.
    text.reserve(size + 64);
    char line[64];
    for (unsigned n = 0; text.size() < size; ++n) {
        // The product wraps at 32 bits before the remainder is taken, which scatters the last
        // number: n = 0, 1, 2 gives 0, 761, 226. The lines therefore differ in more than their
        // counter.
        std::snprintf(line, sizeof line, "line %08u of the large member, %u\r\n", n, n * 2654435761u % 1000);
        text += line;
    }
    text.resize(size);
    return text;
}

// Opening a member never shows the progress dialog, not even for 50 MB:
// the dialog that hosts the run is made hidden and stays so, and the copy
// is the member byte for byte. Then the same open again and "Open a copy",
// both slowed down and with no threshold, so that every estimate finds the
// run slow: only the copy shows the dialog.
TEST_F(ActionsTest, OpeningALargeMemberNeverShowsTheProgressDialog)
{
    TemporaryFolderAt temporary(m_folder / "temp");
    // 50u << 20 is 52,428,800 bytes, about 1.3 million lines.
    const std::string large = LargeText(50u << 20);
    const std::string archive = MakeArchive("large.zip", {Member("small.txt", "s"), Member("docs/large.txt", large)});
    ShownArchive shown(archive);
    ASSERT_TRUE(shown.Opened());
    SelectionView view({"small.txt", "docs/large.txt"});
    const ArchiveActionRequest request = FromView(archive, view);
    {
        // The watch lives in a block of its own, so that the dialogs of this run are not mixed
        // with those of the slowed runs below, which have their own watches.
        WindowWatch watch;
        ASSERT_TRUE(watch.Hooked());
        EXPECT_EQ(RunArchiveAction(archiveOpen, request), 0);
        const std::vector<WindowWatch::Dialog> progress = watch.DialogsOf(IDD_ARCHIVE_PROGRESS);
        // The dialog must have been created once, as it hosts the run, but never shown. The assert
        // also guards the index on the next line.
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_FALSE(progress[0].shown);
        EXPECT_EQ(watch.Dialogs().size(), 1u) << "no other dialog either";
    }
    const std::string copy = shown.CopyOf("docs/large.txt");
    ASSERT_FALSE(copy.empty());
    // Compared with == inside EXPECT_TRUE, so that a mismatch prints the path and not two strings
    // of 50 MB.
    EXPECT_TRUE(ReadWhole(copy) == large) << copy;
    EXPECT_TRUE(TemporaryCopies::Contains(copy));

    struct SlowCase
    {
        int op;
        bool shows;
    };
    for (SlowCase c : {SlowCase{archiveOpen, false}, SlowCase{archiveOpenCopy, true}}) {
        SCOPED_TRACE(c.op);
        CArchiveProgressDlg::ArchiveOperation saved =
            CArchiveProgressDlg::SetArchiveOperation([](CArchiveProgressDlg& dialog, int) {
                dialog.m_nShowThreshold = 0;
                const DWORD start = GetTickCount();
                CUnZipRunner runner;
                runner.m_onProgressStep = [start] {
                    // Each progress step sleeps 100 ms until 2.5 s have passed since the start,
                    // about 25 steps; after that the run goes at full speed. It is slow enough to
                    // be noticed, yet its length stays bounded.
                    if (GetTickCount() - start < 2500)
                        Sleep(100);
                };
                ResultCode = runner.RestoreSelected(&dialog);
            });
        WindowWatch watch;
        const int result = RunArchiveAction(c.op, request);
        // Put back before the checks, as a failed ASSERT leaves the test at once and would
        // otherwise leave the slow operation installed for the tests that follow.
        CArchiveProgressDlg::SetArchiveOperation(saved);
        EXPECT_EQ(result, 0);
        const std::vector<WindowWatch::Dialog> progress = watch.DialogsOf(IDD_ARCHIVE_PROGRESS);
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].shown, c.shows);
    }
    shown.Close();
    EXPECT_FALSE(Exists(copy)) << "the document deletes the copy it keeps when it closes";
    // rfind with position 0 matches only at the start, so 0 means that the path began with the
    // temporary folder.
    EXPECT_EQ(copy.rfind(m_folder / "temp\\", 0), 0u);
}

// One answer to the delete question. button is the id the driver presses: IDOK to delete, IDCANCEL
// to decline. The wording differs between one item and several, which question checks.
struct DeleteCase
{
    const char* what;
    std::vector<std::string> selection;
    int button;
    const char* question;
    const char* kept; // the copy actions_interop.py checks
};

const DeleteCase kDeleteCases[] = {
    {"one, yes", {"three.txt"}, IDOK, "Are you sure you want to permanently delete this item?", "deleted-one.zip"},
    {"one, no", {"three.txt"}, IDCANCEL, "Are you sure you want to permanently delete this item?", "declined-one.zip"},
    {"three, yes",
     {"one.txt", "docs/two.txt", "docs/deep/four.bin"},
     IDOK,
     "Are you sure you want to permanently delete these 3 items?",
     "deleted-three.zip"},
    {"three, no",
     {"one.txt", "docs/two.txt", "docs/deep/four.bin"},
     IDCANCEL,
     "Are you sure you want to permanently delete these 3 items?",
     "declined-three.zip"},
};

TEST_F(ActionsTest, DeleteAsksThroughTheDialogAndYesDeletes)
{
    Keep(MakeArchive("d.zip", FiveMembers()), "delete-original.zip");
    for (const DeleteCase& c : kDeleteCases) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, as the row before may have deleted members from it. The bytes
        // read next are what a declined delete must leave.
        const std::string archive = MakeArchive("d.zip", FiveMembers());
        const std::string before = ReadWhole(archive);
        SelectionView view(c.selection);
        const ArchiveActionRequest request = FromView(archive, view);
        std::string question, caption;
        int result = 0;
        {
            RealPrompts real;
            // The driver has to be ready before RunArchiveAction, which does not return until the
            // dialog is answered. It reads the texts first and presses the button last, since the
            // dialog may be gone after that.
            DialogDriver driver([&](DialogDriver& d) {
                d.WaitForTemplate(IDD_ARCHIVE_DELETE);
                question = d.Text(IDC_ARCHIVE_DELETE_TEXT);
                char text[128] = {};
                GetWindowTextA(d.Dialog(), text, sizeof text);
                caption = text;
                d.PressAsync(c.button);
            });
            result = RunArchiveAction(archiveDelete, request);
            EXPECT_TRUE(driver.Finish());
        }
        EXPECT_EQ(question, c.question);
        EXPECT_EQ(caption, "Confirm Archived File Delete");
        Keep(archive, c.kept);
        if (c.button == IDOK) {
            EXPECT_EQ(result, 0);
            std::vector<std::string> left = MembersOf(archive);
            for (const std::string& gone : c.selection)
                EXPECT_EQ(std::count(left.begin(), left.end(), gone), 0) << gone;
            // All that was selected is gone and nothing else: 5 members less 3 leaves 2, less 1
            // leaves 4. The remaining ones are then tested, as the archive has been rewritten
            // around them.
            EXPECT_EQ(left.size(), 5 - c.selection.size());
            EXPECT_EQ(TestArchive(archive), 0);
            // The view is told of the archive once after a real delete, and not at all after a
            // declined one.
            EXPECT_EQ(view.actionArchiveCalls, 1);
        } else {
            EXPECT_EQ(result, kArchiveActionNotDone);
            EXPECT_EQ(ReadWhole(archive), before);
            EXPECT_EQ(view.actionArchiveCalls, 0);
        }
    }
}

TEST_F(ActionsTest, DeleteWithNothingSelectedSaysNothingWasDeleted)
{
    const std::string archive = MakeArchive("d.zip", ThreeMembers());
    const std::string before = ReadWhole(archive);
    // With no names, SelectionView counts 0 and marks nothing for deletion, although its
    // SelectMembersForAction would mark every member. A delete must therefore not treat an empty
    // selection as the whole archive.
    SelectionView empty;
    ArchiveActionView* views[] = {nullptr, &empty};
    for (ArchiveActionView* view : views) {
        ArchiveActionRequest request;
        request.sourcePath = archive;
        request.sourceType = kDragSourceMembers;
        request.sourceView = view;
        ScriptedPrompts prompts(IDOK);
        EXPECT_EQ(RunArchiveAction(archiveDelete, request), kArchiveActionNotDone);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].text, kNothingDeleted);
        EXPECT_EQ(ReadWhole(archive), before);
    }
}

TEST_F(ActionsTest, TheUnZipGuideRunsThroughItsHook)
{
    const std::string archive = MakeArchive("g.zip", ThreeMembers());
    ArchiveActionRequest request = ZipToFolder(archive, m_folder.Path());
    // First without a hook: the guide does not run, but the mode is set and the remembered folder
    // falls back to the default one, as the request has no folder node yet.
    EXPECT_EQ(RunArchiveAction(archiveUnZipGuide, request), kArchiveActionNotDone);
    EXPECT_EQ(GuideMode, kGuideUnZip);
    EXPECT_EQ(std::string(g_ZipObject.m_rememberedFolders[1]), std::string(g_ZipObject.m_defaultUnzipFolder));

    int node = -1;
    // The node ties the target folder to the catalogue. With it in the request, the second run
    // must remember the test's folder instead of the default.
    ASSERT_EQ(m_catalogue.FindPathNode(m_folder.Path().c_str(), node, "*.*", FALSE, nullptr), 0);
    request.targetFolderNode = node;
    ArchiveActionHooks::GuideCall seen;
    int selected = -1;
    ArchiveActionHooks::GuideHook previous = ArchiveActionHooks::SetGuide(
        ArchiveActionHooks::guideUnZipStep2, [&](const ArchiveActionHooks::GuideCall& call) {
            seen = call;
            selected = g_ZipObject.m_pCurrentDocument->CountSelected();
            return INT_PTR{102};
        });
    ResultCode = 0;
    EXPECT_EQ(RunArchiveAction(archiveUnZipGuide, request), 0);
    // The hook refers to locals of this test, so the previous one is put back before they go out
    // of scope.
    ArchiveActionHooks::SetGuide(ArchiveActionHooks::guideUnZipStep2, previous);
    EXPECT_EQ(seen.guide, ArchiveActionHooks::guideUnZipStep2);
    EXPECT_TRUE(seen.fromStep1);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(std::string(g_ZipObject.m_extractFolder), m_folder.Path());
    EXPECT_EQ(std::string(g_ZipObject.m_rememberedFolders[1]), m_folder.Path());
}

TEST_F(ActionsTest, ATruncatedArchiveIsReportedAndLosesNothing)
{
    const std::string whole = MakeArchive("t.zip", ThreeMembers());
    std::string bytes = ReadWhole(whole);
    // A zip's central directory stands at the end, so half of the file has lost it and the members
    // can no longer be listed.
    bytes.resize(bytes.size() / 2);
    m_folder.WriteFile("t.zip", bytes);
    const std::string target = m_folder / "out";
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    const int ops[] = {archiveExtractHere, archiveExtractToSubfolder, archiveDelete};
    for (int op : ops) {
        SCOPED_TRACE(op);
        SelectionView view({"one.txt"});
        ArchiveActionRequest request = ZipToFolder(whole, target);
        // The view is set although the source is the zip file, so that each op in the list gets
        // the same request, the delete included.
        request.sourceView = &view;
        ScriptedPrompts prompts(IDOK);
        EXPECT_EQ(RunArchiveAction(op, request), kArchiveActionNotDone);
        ASSERT_FALSE(prompts.Seen().empty());
        EXPECT_FALSE(prompts.Seen()[0].text.empty());
        EXPECT_EQ(ReadWhole(whole), bytes);
    }
    // Looked at once, after all three ops, as they share the target. Everything but "." and ".."
    // counts, so a partly written file or an empty subfolder would fail the test too.
    WIN32_FIND_DATAA find;
    HANDLE h = FindFirstFileA((target + "\\*").c_str(), &find);
    int entries = 0;
    if (h != INVALID_HANDLE_VALUE) {
        do
            entries += std::strcmp(find.cFileName, ".") != 0 && std::strcmp(find.cFileName, "..") != 0;
        while (FindNextFileA(h, &find));
        FindClose(h);
    }
    EXPECT_EQ(entries, 0);
}

} // namespace
