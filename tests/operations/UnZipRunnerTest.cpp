// CUnZipRunner and its command block over dunzip32.dll, without a dialog:
// the block's fields from the settings, the texts, and the runs' edge cases
// (members not in the archive, a directory the library counts otherwise,
// the first error kept, the password prompt's Cancel).
#include "DialogRuns.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/FolderNode.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/ReplaceConfirmDlg.h"
#include "operations/UnzipCommand.h"
#include "operations/UnZipRunner.h"
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"
#include "unzip/ZipBuilder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>

namespace {

// Tests the settings-to-command translation first, then whole runs over small archives built in
// memory and written to a test folder. The fixture opens the archive, selects its members and
// makes the document current; a run reads that document, the marks and the settings in
// g_ZipObject. Its outcome comes back as a code and an end text, and the files on disk or a buffer
// show what was unpacked. Several tests call SetUp again for each table row, because a run can
// change the document, the archive or the global pointer.
struct BlockCase
{
    const char* what;
    int unzipOperation;
    BOOL rebuildTree;
    const char* password;
    int freshen, update, add, noFolders, passwordGiven;
};

// The operation sets exactly one of three flags: 0 gives add, 1 update and 2 freshen. noFolders is
// the reverse of the rebuild setting, and an empty password counts as none.
const BlockCase kBlockCases[] = {
    {"add", 0, TRUE, "", 0, 0, 1, 0, 0},
    {"update", 1, TRUE, "", 0, 1, 0, 0, 0},
    {"freshen", 2, TRUE, "", 1, 0, 0, 0, 0},
    {"no tree", 0, FALSE, "", 0, 0, 1, 1, 0},
    {"password", 0, TRUE, "pw", 0, 0, 1, 0, 1},
};

TEST(UnzipCommandTest, BlockFieldsFollowTheSettings)
{
    for (const BlockCase& c : kBlockCases) {
        SCOPED_TRACE(c.what);
        CZipObject settings;
        settings.m_unzipOperation = c.unzipOperation;
        settings.m_rebuildTree = c.rebuildTree;
        settings.m_password = c.password;
        UnzipCommandBlock block;
        FillUnzipBlock(block, settings, "x.zip");
        EXPECT_EQ(block.blockSize, sizeof(UnzipCommandBlock));
        EXPECT_EQ(block.function, 8u);
        EXPECT_EQ(block.item, -1);
        EXPECT_EQ(block.freshen, c.freshen);
        EXPECT_EQ(block.update, c.update);
        EXPECT_EQ(block.add, c.add);
        EXPECT_EQ(block.noFolders, c.noFolders);
        EXPECT_EQ(block.passwordGiven, c.passwordGiven);
        // The pointer and its flag must agree: with no password the pointer is null, not an empty
        // string.
        EXPECT_EQ(block.password != nullptr, c.passwordGiven != 0);
        EXPECT_EQ(block.flag1, 1);
        EXPECT_EQ(block.flag2, 1);
        EXPECT_EQ(block.testOnly, 0);
        EXPECT_EQ(block.blockVersion, 2);
        EXPECT_EQ(block.targetFolder, nullptr);
        EXPECT_EQ(block.memoryBuffer, nullptr);
    }
}

// Codes without a message, such as 6 or 43, give an empty string and not null, so a caller can
// show the result as it is. Codes 4 and 5 share one text.
TEST(UnzipCommandTest, ResultTexts)
{
    const std::pair<int, const char*> cases[] = {
        {0, ""}, {1, "No files found to UnZip"}, {4, "Out of memory"}, {5, "Out of memory"},
        {6, ""}, {11, "All files are up to date."}, {39, "Bad CRC"}, {43, ""},
        {44, "Bad or missing decrypt code"}, {48, "Operation cancelled"}, {50, "Disk full"}, {51, ""},
    };
    for (auto [code, text] : cases)
        EXPECT_STREQ(DunzipResultText(code), text) << code;
}

class UnZipRunnerTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        ZipFixture f;
        // The third argument 0 stores two.txt without compression; the other two are deflated, so
        // an ordinary run meets both kinds.
        f.members = {Member("one.txt", "first member"), Member("two.txt", "second member", 0),
                     Member("three.txt", "third member")};
        Open(f);
        g_ZipObject.m_password = "";
        g_ZipObject.m_extractFolder = (m_folder / "out").c_str();
        g_ZipObject.m_unzipOperation = 0;
        g_ZipObject.m_rebuildTree = TRUE;
    }
    // Replaces the archive and the document together. The members are all selected, so a test that
    // wants fewer takes marks away, and the global pointer is set last, to the new document.
    void Open(const ZipFixture& f)
    {
        std::vector<uint8_t> bytes = BuildZip(f);
        m_folder.WriteFile("a.zip", std::string(bytes.begin(), bytes.end()));
        m_doc = std::make_unique<CZipDoc>();
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnOpenDocument((m_folder / "a.zip").c_str()));
        for (int m = m_doc->m_nFirstMember; m != -1; m = m_doc->m_pMembers[m].next)
            m_doc->m_pMembers[m].mark = MM_SELECTED;
        g_ZipObject.m_pCurrentDocument = m_doc.get();
    }
    // SetUp leaves the password setting empty, so a run over this archive has to ask for one.
    void OpenEncrypted()
    {
        ZipFixture f;
        f.members = {Member("secret.txt", "hidden")};
        f.members[0].password = "pw";
        Open(f);
    }
    // Gives the member a source folder node for the folder path (a drive,
    // then one node per part) and Keenpack status "unchanged".
    void SetSourceFolder(int member, const std::string& folder)
    {
        CComputerDoc& tree = m_doc->m_sourceTree;
        // NewFolderNode takes a folder's name from this global find record, so it is emptied for
        // the drive's node and given each part's name below.
        std::memset(&g_findData, 0, sizeof g_findData);
        int node = tree.NewFolderNode(-1, -1);
        ASSERT_GE(node, 0);
        tree.m_pFolders[node].flags |= FN_DRIVE;
        // Drives are numbered from A as 0, so "C:" gives 2.
        tree.m_pFolders[node].drive = static_cast<uint8_t>(std::toupper(folder[0]) - 'A');
        // Skips the drive, colon and backslash. For "C:\\t\\src" the first part is found at 3 to
        // 4, the next from 5 to the end at 8; at then becomes 9 and the loop stops.
        size_t at = 3;
        while (at < folder.size()) {
            size_t end = folder.find('\\', at);
            if (end == std::string::npos)
                end = folder.size();
            lstrcpynA(g_findData.cFileName, folder.substr(at, end - at).c_str(), MAX_PATH);
            node = tree.NewFolderNode(node, -1);
            ASSERT_GE(node, 0);
            at = end + 1;
        }
        m_doc->m_pMembers[member].sourceFolder = node;
        m_doc->m_pMembers[member].status = KS_UNCHANGED;
    }
    // Counts from 0 along the linked list, not by table index. n must be below the number of
    // members, as the end of the list is not checked.
    int Nth(int n) const
    {
        int m = m_doc->m_nFirstMember;
        while (n-- > 0)
            m = m_doc->m_pMembers[m].next;
        return m;
    }
    bool Extracted(const char* name) const
    {
        return GetFileAttributesA((m_folder / ("out\\" + std::string(name))).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    TestFolder m_folder;
    // Declared after the folder, so the document goes first and the folder is removed after it.
    std::unique_ptr<CZipDoc> m_doc;
};

TEST_F(UnZipRunnerTest, ExtractsTheSelectedMembers)
{
    // Open selected all three members; this leaves the first and the third.
    m_doc->m_pMembers[Nth(1)].mark = MM_NONE;
    CUnZipRunner runner;
    EXPECT_EQ(runner.ExtractSelected(nullptr), 0);
    EXPECT_STREQ(runner.m_strEndText, "UnZip Complete!");
    EXPECT_TRUE(Extracted("one.txt"));
    EXPECT_FALSE(Extracted("two.txt"));
    EXPECT_EQ(m_folder.ReadFile("out\\three.txt"), "third member");
}

// An empty selection is a result of its own, 1, and not a success with nothing done.
TEST_F(UnZipRunnerTest, NothingSelectedEndsWithOne)
{
    m_doc->ClearSelection();
    CUnZipRunner runner;
    EXPECT_EQ(runner.ExtractSelected(nullptr), 1);
    EXPECT_STREQ(runner.m_strEndText, "No files found to UnZip");
}

TEST_F(UnZipRunnerTest, MembersNotInTheArchiveAreSkipped)
{
    // Both states stand for a member the archive file does not hold, marked by the number -1. Such
    // a member is passed over although it is selected, and the run still ends with 0.
    for (int status : {KS_NEW, KS_REMOVED}) {
        SCOPED_TRACE(status);
        ArchiveMember& added = m_doc->m_pMembers[Nth(0)];
        added.status = status;
        added.number = -1;
        CUnZipRunner runner;
        EXPECT_EQ(runner.ExtractSelected(nullptr), 0);
        EXPECT_FALSE(Extracted("one.txt"));
        EXPECT_TRUE(Extracted("two.txt"));
    }
}

TEST_F(UnZipRunnerTest, ADirectoryTheLibraryCountsOtherwiseFailsTheTest)
{
    // The document now counts two members in the archive while the file holds three, and the test
    // run must notice the difference.
    m_doc->m_pMembers[Nth(2)].status = KS_NEW;
    m_doc->m_pMembers[Nth(2)].number = -1;
    ScriptedPrompts prompts(IDOK);
    CUnZipRunner runner;
    EXPECT_EQ(runner.TestArchive(nullptr), UNZIP_BAD_STRUCTURE);
    EXPECT_STREQ(runner.m_strEndText, "File count wrong");
    std::vector<PromptRequest> seen = prompts.Seen();
    // A failed test tells the user twice: first the error itself, then the verdict on the whole
    // archive.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, "Error - Zip file error !");
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[1].text, "Error - Zip file contains errors !");
}

TEST_F(UnZipRunnerTest, TestPassesAWholeArchive)
{
    CUnZipRunner runner;
    EXPECT_EQ(runner.TestArchive(nullptr), 0);
    EXPECT_STREQ(runner.m_strEndText, "ALL TESTS PASSED - All files extracted correctly !");
}

TEST_F(UnZipRunnerTest, ExtractionKeepsTheFirstError)
{
    ZipFixture f;
    f.members = {Member("bad.txt", "damaged member", 0), Member("good.txt", "good member")};
    // Overwrites the recorded checksum, so the unpacked data no longer matches it.
    f.members[0].crc = 0x12345678;
    Open(f);
    CUnZipRunner runner;
    // The damaged member comes first and the good one succeeds after it; that success must not
    // overwrite the error, nor may the error stop the run.
    EXPECT_EQ(runner.ExtractSelected(nullptr), UNZIP_BAD_CRC);
    EXPECT_STREQ(runner.m_strEndText, "Bad CRC");
    EXPECT_TRUE(Extracted("good.txt"));
}

TEST_F(UnZipRunnerTest, CancelAtThePasswordPromptEndsWithFortyEight)
{
    OpenEncrypted();
    ScriptedPrompts prompts(IDCANCEL);
    CUnZipRunner runner;
    EXPECT_EQ(runner.ExtractSelected(nullptr), UNZIP_CANCELLED);
    // One question only: Cancel ends the run instead of asking for the password again.
    EXPECT_EQ(prompts.Seen().size(), 1u);
    EXPECT_FALSE(Extracted("secret.txt"));
}

TEST_F(UnZipRunnerTest, ThePasswordPromptsAnswerIsUsed)
{
    OpenEncrypted();
    // The queued answer is used first and Cancel after it, so a second question would make the run
    // fail.
    ScriptedPrompts prompts(IDCANCEL);
    prompts.Answer(IDOK, "pw");
    CUnZipRunner runner;
    EXPECT_EQ(runner.ExtractSelected(nullptr), 0);
    EXPECT_EQ(m_folder.ReadFile("out\\secret.txt"), "hidden");
}

TEST_F(UnZipRunnerTest, ExtractToBufferUnpacksOneMember)
{
    struct Case
    {
        const char* what;
        int member;
        // Changes the member before the run; the rows without it leave the member as the archive
        // gave it.
        std::function<void(ArchiveMember&)> spoil;
        bool failed;
        std::string data;
    };
    // The last row changes only the size recorded in the directory, one byte over the limit. The
    // member's data stays small, so the refusal rests on the recorded size.
    const Case cases[] = {
        {"deflated", 0, nullptr, false, "first member"},
        {"stored", 1, nullptr, false, "second member"},
        {"not in the archive", 2, [](ArchiveMember& m) { m.status = KS_NEW; m.number = -1; }, true, ""},
        {"over the limit", 2,
         [](ArchiveMember& m) { m.central.uncompressedSize = CUnZipRunner::kBufferLimit + 1; }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for each row: it undoes the changes of the row before and sets the current
        // document, which ExtractToBuffer leaves null.
        SetUp();
        if (c.spoil)
            c.spoil(m_doc->m_pMembers[Nth(c.member)]);
        std::vector<uint8_t> buffer;
        CUnZipRunner runner;
        // True means failure here, unlike the other runs, which return a code.
        EXPECT_EQ(runner.ExtractToBuffer(buffer, Nth(c.member)), c.failed);
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.data);
        EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
    }
}

TEST_F(UnZipRunnerTest, ExtractToBufferOfAnEmptyMember)
{
    ZipFixture f;
    f.members = {Member("empty.txt", "", 0)};
    Open(f);
    // Filled beforehand to show that the call empties the buffer; a member of no bytes is a
    // success.
    std::vector<uint8_t> buffer{1, 2, 3};
    CUnZipRunner runner;
    EXPECT_FALSE(runner.ExtractToBuffer(buffer, Nth(0)));
    EXPECT_TRUE(buffer.empty());
}

TEST_F(UnZipRunnerTest, ExtractToBufferCancelledAtThePasswordPrompt)
{
    OpenEncrypted();
    ScriptedPrompts prompts(IDCANCEL);
    std::vector<uint8_t> buffer;
    CUnZipRunner runner;
    // A cancelled prompt counts as a failure, and nothing is left in the buffer.
    EXPECT_TRUE(runner.ExtractToBuffer(buffer, Nth(0)));
    EXPECT_TRUE(buffer.empty());
}

TEST_F(UnZipRunnerTest, OpenKeepsATemporaryCopyAndReusesIt)
{
    m_doc->ClearSelection();
    ArchiveMember& one = m_doc->m_pMembers[Nth(0)];
    one.mark = MM_SELECTED;
    g_ZipObject.m_archiveActionKind = CUnZipRunner::actionOpen;
    // The first pass makes the temporary copy; the second finds it already recorded in the member
    // and must succeed with it.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        CUnZipRunner runner;
        EXPECT_EQ(runner.RestoreSelected(nullptr), 0);
        ASSERT_NE(one.tempCopy, nullptr);
        std::string copy = one.tempCopy;
        // The last 8 characters are the backslash and the 7 of "one.txt", so the copy keeps the
        // member's own name.
        EXPECT_EQ(copy.substr(copy.size() - 8), "\\one.txt");
        // Sharing for reading alone makes this open fail while another handle can still write, so
        // the runner must have closed the copy.
        HANDLE file = CreateFileA(copy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        char data[32] = {};
        DWORD got = 0;
        ReadFile(file, data, sizeof data, &got, nullptr);
        CloseHandle(file);
        EXPECT_EQ(std::string(data, got), "first member");
    }
    // Copies the path before the document goes, because the member that holds it goes too.
    std::string copy = one.tempCopy;
    m_doc.reset();
    g_ZipObject.m_pCurrentDocument = nullptr;
    EXPECT_EQ(GetFileAttributesA(copy.c_str()), INVALID_FILE_ATTRIBUTES) << "the document deletes its copies";
}

TEST_F(UnZipRunnerTest, OpenACopyBesideTheSecondCopyNamesCopyOneThenTwo)
{
    // The second temporary copy names where "open a copy" writes; an
    // existing file there gets the smallest free "Copy (n) of" name.
    m_doc->ClearSelection();
    ArchiveMember& one = m_doc->m_pMembers[Nth(0)];
    one.mark = MM_SELECTED;
    one.status = KS_UNCHANGED;
    m_folder.WriteFile("one.txt", "the user's file");
    std::string first = m_folder / "one.txt";
    // Allocated with new[] to match the delete[] in the loop below.
    one.tempCopy2 = new char[first.size() + 1];
    std::memcpy(one.tempCopy2, first.c_str(), first.size() + 1);
    g_ZipObject.m_archiveActionKind = CUnZipRunner::actionOpenCopy;
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        // The second copy is put back to the user's file each time.
        delete[] one.tempCopy2;
        one.tempCopy2 = new char[first.size() + 1];
        std::memcpy(one.tempCopy2, first.c_str(), first.size() + 1);
        CUnZipRunner runner;
        EXPECT_EQ(runner.RestoreSelected(nullptr), 0);
        std::string name = "Copy (" + std::to_string(n) + ") of one.txt";
        EXPECT_EQ(m_folder.ReadFile(name), "first member");
        // The run replaces the recorded path by the name it really wrote, which is why each pass
        // sets it back first.
        EXPECT_STREQ(one.tempCopy2, (m_folder / name).c_str());
    }
    EXPECT_EQ(m_folder.ReadFile("one.txt"), "the user's file");
}

TEST_F(UnZipRunnerTest, RestoreWithoutKeenpackDataGoesToTheTemporaryFolder)
{
    m_doc->ClearSelection();
    // This member has no source folder, so the restore falls back to the user's temporary folder.
    m_doc->m_pMembers[Nth(1)].mark = MM_SELECTED;
    g_ZipObject.m_archiveActionKind = CUnZipRunner::actionRestore;
    CUnZipRunner runner;
    EXPECT_EQ(runner.RestoreSelected(nullptr), 0);
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string path = std::string(temp) + "two.txt";
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // The file lies outside the test folder, whose cleanup would not reach it.
    DeleteFileA(path.c_str());
}

TEST_F(UnZipRunnerTest, RestoreACopyNamesCopyOneThenTwo)
{
    CreateDirectoryA((m_folder / "src").c_str(), nullptr);
    m_folder.WriteFile("src\\one.txt", "the user's file");
    m_doc->ClearSelection();
    m_doc->m_pMembers[Nth(0)].mark = MM_SELECTED;
    // The built archive records no source folder, so the test supplies the one where the user's
    // file lies.
    SetSourceFolder(Nth(0), m_folder / "src");
    g_ZipObject.m_archiveActionKind = CUnZipRunner::actionRestoreCopy;
    for (int n = 1; n <= 2; ++n) {
        CUnZipRunner runner;
        EXPECT_EQ(runner.RestoreSelected(nullptr), 0);
        EXPECT_EQ(m_folder.ReadFile("src\\Copy (" + std::to_string(n) + ") of one.txt"), "first member");
    }
    EXPECT_EQ(m_folder.ReadFile("src\\one.txt"), "the user's file");
}

// The library holds the archive open from the count to the end of a run;
// after every kind of run the archive can be replaced and deleted, and the
// next run reads the new one.
TEST_F(UnZipRunnerTest, EveryRunLetsTheArchiveGo)
{
    CreateDirectoryA((m_folder / "src").c_str(), nullptr);
    // Results are ignored here; what matters is the state in which each kind of run leaves the
    // archive file.
    const std::pair<const char*, std::function<void()>> runs[] = {
        {"extract", [] { CUnZipRunner().ExtractSelected(nullptr); }},
        {"test", [] { CUnZipRunner().TestArchive(nullptr); }},
        {"buffer", [this] {
             std::vector<uint8_t> buffer;
             CUnZipRunner().ExtractToBuffer(buffer, Nth(0));
         }},
        {"restore", [this] {
             SetSourceFolder(Nth(0), m_folder / "src");
             g_ZipObject.m_archiveActionKind = CUnZipRunner::actionRestoreCopy;
             CUnZipRunner().RestoreSelected(nullptr);
         }},
    };
    std::string archive = m_folder / "a.zip";
    std::string replacement = m_folder / "b.zip";
    for (const auto& [what, run] : runs) {
        SCOPED_TRACE(what);
        // Writes a.zip afresh, since the pass before ended by deleting it.
        SetUp();
        run();
        std::vector<uint8_t> bytes = BuildZip(ZipFixture{{Member("new.txt", "the new archive")}});
        m_folder.WriteFile("b.zip", std::string(bytes.begin(), bytes.end()));
        // Windows refuses to replace a file that is held open without delete sharing, so success
        // shows that the run let go of it.
        EXPECT_TRUE(MoveFileExA(replacement.c_str(), archive.c_str(), MOVEFILE_REPLACE_EXISTING));
        m_doc = std::make_unique<CZipDoc>();
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnOpenDocument(archive.c_str()));
        g_ZipObject.m_pCurrentDocument = m_doc.get();
        std::vector<uint8_t> buffer;
        // Reading the new member's text shows that nothing of the old archive was kept between
        // runs.
        EXPECT_FALSE(CUnZipRunner().ExtractToBuffer(buffer, m_doc->m_nFirstMember));
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "the new archive");
        m_doc.reset();
        EXPECT_TRUE(DeleteFileA(archive.c_str()));
    }
}

// A row may give fewer answers than there are files: "yes to all" and "stop" settle both with one
// question.
struct ReplaceCase
{
    const char* what;
    std::vector<int> answers;        // for one.txt, then two.txt (both exist)
    const char* one;                 // their content afterwards
    const char* two;
    int result;
    size_t prompts;
};

TEST_F(UnZipRunnerTest, RestoreAsksBeforeReplacing)
{
    // "No" skips a file and still ends with 0, while "stop" leaves both files alone and returns
    // the cancel code.
    const ReplaceCase cases[] = {
        {"yes", {IDOK, IDOK}, "first member", "second member", 0, 2},
        {"no", {IDC_REPLACE_NO, IDOK}, "old one", "second member", 0, 2},
        {"yes to all", {IDC_REPLACE_YES_TO_ALL}, "first member", "second member", 0, 1},
        {"stop", {IDCANCEL}, "old one", "old two", UNZIP_CANCELLED, 1},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        CreateDirectoryA((m_folder / "src").c_str(), nullptr);
        m_folder.WriteFile("src\\one.txt", "old one");
        m_folder.WriteFile("src\\two.txt", "old two");
        // The third member has no source folder and would go elsewhere, so it is left out.
        m_doc->m_pMembers[Nth(2)].mark = MM_NONE;
        SetSourceFolder(Nth(0), m_folder / "src");
        SetSourceFolder(Nth(1), m_folder / "src");
        g_ZipObject.m_archiveActionKind = CUnZipRunner::actionRestore;
        // The default is Cancel, so a question beyond the listed answers would stop the run and
        // show in the result.
        ScriptedPrompts prompts(IDCANCEL);
        for (int a : c.answers)
            prompts.Answer(a);
        CUnZipRunner runner;
        EXPECT_EQ(runner.RestoreSelected(nullptr), c.result);
        EXPECT_EQ(m_folder.ReadFile("src\\one.txt"), c.one);
        EXPECT_EQ(m_folder.ReadFile("src\\two.txt"), c.two);
        EXPECT_EQ(prompts.Seen().size(), c.prompts);
    }
}

TEST_F(UnZipRunnerTest, InstalledItRunsInsideTheProgressDialog)
{
    CWinApp app;
    // Setting an empty operation returns the one in place, which is kept for the last line to put
    // back.
    CArchiveProgressDlg::ArchiveOperation saved = CArchiveProgressDlg::SetArchiveOperation({});
    bool otherModeRan = false;
    // Must be set before Install, which remembers it and passes the modes it does not handle on to
    // it.
    CArchiveProgressDlg::SetArchiveOperation([&](CArchiveProgressDlg&, int) { otherModeRan = true; });
    CUnZipRunner::Install();
    {
        CArchiveProgressDlg dialog;
        dialog.m_nMode = CArchiveProgressDlg::modeExtract;
        // The extraction runs inside the dialog's modal call, so its result and files can be
        // checked as soon as the call returns.
        EXPECT_EQ(dialog.DoModalEx(), 1);
    }
    EXPECT_EQ(ResultCode, 0);
    EXPECT_EQ(m_folder.ReadFile("out\\two.txt"), "second member");
    EXPECT_FALSE(otherModeRan);
    {
        CArchiveProgressDlg dialog;
        dialog.m_nMode = CArchiveProgressDlg::modeDelete;
        dialog.DoModalEx();
    }
    EXPECT_TRUE(otherModeRan) << "other modes go to the operation installed before";
    CArchiveProgressDlg::SetArchiveOperation(saved);
}

TEST_F(UnZipRunnerTest, TheDialogShowsEachMemberAndTheEnd)
{
    ZipFixture f;
    // The mixed case shows that the dialog's line is in lower case, and the size gives the
    // expected total of 200000 unpacked bytes.
    f.members = {Member("Docs/Upper.TXT", std::string(200000, 'u'))};
    Open(f);
    std::string during102, during103, end102;
    uint64_t total = 0;
    RunInProgressDialog([&](CArchiveProgressDlg& dialog) {
        CUnZipRunner runner;
        // The lines are read from inside the run, because the end text replaces the member's name
        // when it is over.
        runner.m_onProgressStep = [&] {
            during102 = DialogLine(dialog, IDC_PROGRESS_STATUS1);
            during103 = DialogLine(dialog, IDC_PROGRESS_STATUS2);
            total = dialog.m_nTotalAmount;
        };
        ResultCode = runner.ExtractSelected(&dialog);
        end102 = DialogLine(dialog, IDC_PROGRESS_STATUS1);
    });
    EXPECT_EQ(ResultCode, 0);
    EXPECT_EQ(during102, "docs/upper.txt");
    EXPECT_EQ(during103, "From \"" + (m_folder / "a.zip") + "\"");
    EXPECT_EQ(total, 200000u);
    EXPECT_EQ(end102, "UnZip Complete!");
}

TEST_F(UnZipRunnerTest, TheTestsWindowIsTitledTesting)
{
    std::string caption, line103;
    RunInProgressDialog([&](CArchiveProgressDlg& dialog) {
        CUnZipRunner runner;
        ResultCode = runner.TestArchive(&dialog);
        CString text;
        // Caption and line are read before the callback returns, while the window still exists.
        dialog.GetWindowText(text);
        caption = text.GetString();
        line103 = DialogLine(dialog, IDC_PROGRESS_STATUS2);
    });
    EXPECT_EQ(ResultCode, 0);
    EXPECT_EQ(caption, "Testing");
    EXPECT_EQ(line103, "ALL TESTS PASSED - All files extracted correctly !");
}

} // namespace
