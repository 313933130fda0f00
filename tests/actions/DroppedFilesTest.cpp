// CDroppedFiles: zip drops (files and a folder added to a zip at once; a
// list whose paths are all missing zips nothing; the guides' modes while
// they are not there), the shell file list's bytes, and copy, move and
// delete through the shell: a copy leaves the sources, a move on one
// volume moves, a move across volumes copies and then deletes only what
// was really copied (a cancelled copy leaves every source), and a delete
// sends the user's files to the Recycle Bin but never the program's own
// copies.
#include "ActionsFixture.h"

#include "engine/job/ResultCode.h"
#include "operations/ArchiveActionHooks.h"
#include "operations/DroppedFiles.h"
#include "operations/TemporaryCopies.h"
#include "support/ScriptedPrompts.h"

#include <shellapi.h>
#include <shlobj.h>

namespace {

// Every test starts from the same small tree in m_folder: two files, the folder "sub" with one
// file in it, and the empty folder "to", which is the target of the shell copies and moves.
class DroppedFilesTest : public ActionsTest
{
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        m_folder.WriteFile("a.txt", "first file\n");
        m_folder.WriteFile("b.txt", std::string(20000, 'b'));
        // "sub" must exist before sub\c.txt is written into it. ASSERT stops the setup here,
        // because later checks would only fail in confusing ways without the folder.
        ASSERT_TRUE(CreateDirectoryA((m_folder / "sub").c_str(), nullptr));
        m_folder.WriteFile("sub\\c.txt", "in the folder\n");
        ASSERT_TRUE(CreateDirectoryA((m_folder / "to").c_str(), nullptr));
    }
    // targetFile holds the full path of the zip and targetPath the folder it lies in. The first
    // test finds only the leaf name in m_archiveFileName.
    ArchiveActionRequest IntoZip(const std::string& zip)
    {
        ArchiveActionRequest r;
        r.targetFile = zip;
        r.targetPath = m_folder.Path();
        r.targetType = kDropTargetZip;
        return r;
    }
    // The effect is DROPEFFECT_COPY even where a test asks for a move. ShellFileOperation picks
    // the operation from its first argument and hands the request's effect back as its result.
    ArchiveActionRequest IntoFolder(const std::string& folder)
    {
        ArchiveActionRequest r;
        r.targetPath = folder;
        r.targetType = kDropTargetFolder;
        r.dropEffect = DROPEFFECT_COPY;
        return r;
    }
    // gtest builds a new fixture for each test, so the missing paths and the shell list kept in
    // here carry over only between calls of one test.
    CDroppedFiles m_dropped;
};

TEST_F(DroppedFilesTest, ADropAddsFilesAndFoldersToTheZipAtOnce)
{
    const std::string zip = m_folder / "new.zip";
    ScriptedPrompts prompts;
    ASSERT_EQ(m_dropped.ZipDroppedFiles({m_folder / "a.txt", m_folder / "sub"}, CDroppedFiles::zipAddNow, IntoZip(zip)),
              0);
    EXPECT_EQ(GuideMode, kGuideZip);
    EXPECT_EQ(std::string(g_ZipObject.m_archiveFileName), "new.zip");
    EXPECT_EQ(g_ZipObject.m_jobSourceKind, ZipJobSource::kindDrop);
    std::vector<std::string> members = MembersOf(zip);
    // The folder adds its file but no member of its own, so two dropped items give two members.
    // ASSERT guards the indexing below.
    ASSERT_EQ(members.size(), 2u);
    // Only the leaf name is looked for, because the path stored in front of it depends on
    // m_pathMode, which this test does not set.
    EXPECT_NE(members[0].find("a.txt"), std::string::npos);
    EXPECT_NE(members[1].find("c.txt"), std::string::npos);
    EXPECT_EQ(TestArchive(zip), 0);

    // A second drop adds to the same archive.
    ASSERT_EQ(m_dropped.ZipDroppedFiles({m_folder / "b.txt"}, CDroppedFiles::zipAddNow, IntoZip(zip)), 0);
    EXPECT_EQ(MembersOf(zip).size(), 3u);
    EXPECT_EQ(TestArchive(zip), 0);
    Keep(zip, "dropped.zip");
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST_F(DroppedFilesTest, WithRelativePathsTheNamesStartAtTheDroppedItem)
{
    // The drop reads the mode from the global zip object, so it has to be set before the call.
    g_ZipObject.m_pathMode = 1;
    const std::string zip = m_folder / "relative.zip";
    ASSERT_EQ(m_dropped.ZipDroppedFiles({m_folder / "a.txt", m_folder / "sub"}, CDroppedFiles::zipAddNow, IntoZip(zip)),
              0);
    // The members keep the order of the drop. Of the folder, everything above "sub" is cut off and
    // the separator becomes a slash: m_folder\sub\c.txt is stored as sub/c.txt.
    EXPECT_EQ(MembersOf(zip), (std::vector<std::string>{"a.txt", "sub/c.txt"}));
}

TEST_F(DroppedFilesTest, MissingPathsAreSkippedAndAllMissingZipsNothing)
{
    const std::string zip = m_folder / "new.zip";
    {
        // The inner block ends this script before the next one starts, so each Seen() counts only
        // the prompts of its own drop.
        ScriptedPrompts prompts(IDOK);
        EXPECT_EQ(m_dropped.ZipDroppedFiles({m_folder / "gone.txt", m_folder / "gone"}, CDroppedFiles::zipAddNow,
                                            IntoZip(zip)),
                  CDroppedFiles::kNotDone);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].caption, "Error");
        EXPECT_FALSE(Exists(zip));
        EXPECT_EQ(m_dropped.MissingPaths().size(), 2u);
    }
    ScriptedPrompts prompts;
    EXPECT_EQ(
        m_dropped.ZipDroppedFiles({m_folder / "gone.txt", m_folder / "a.txt"}, CDroppedFiles::zipAddNow, IntoZip(zip)),
        0);
    EXPECT_EQ(MembersOf(zip).size(), 1u);
    // One path and not three: each drop starts the list of missing paths anew, and the two from
    // the call above are gone.
    ASSERT_EQ(m_dropped.MissingPaths().size(), 1u);
    EXPECT_EQ(m_dropped.MissingPaths()[0], m_folder / "gone.txt");
    // A partly missing list raises no prompt. The caller learns of the skipped paths only through
    // MissingPaths().
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST_F(DroppedFilesTest, TheGuideModesRunTheirHooksOrNothing)
{
    // The order matters: the loop takes the hook for mode n from guides[n - 1], so mode 1 belongs
    // to guideNameZipFile.
    const ArchiveActionHooks::Guide guides[] = {ArchiveActionHooks::guideNameZipFile, ArchiveActionHooks::guideZipStep2,
                                                ArchiveActionHooks::guideZipStep3};
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        const std::string zip = m_folder / "guided.zip";
        // This call has to come before SetGuide, as it shows the result of a mode whose guide is
        // not installed.
        EXPECT_EQ(m_dropped.ZipDroppedFiles({m_folder / "gone.txt"}, mode, IntoZip(zip)), CDroppedFiles::kNotDone);
        // The guide gets the list, also when nothing of it was found (it names the zip).
        std::string summary;
        // The lambda refers to summary, which lives for one round of the loop, so the previous
        // hook must be put back before the round ends.
        ArchiveActionHooks::GuideHook previous =
            ArchiveActionHooks::SetGuide(guides[mode - 1], [&](const ArchiveActionHooks::GuideCall&) {
                summary = g_ZipObject.m_nameSummary.GetString();
                // 102 is just a value that is easy to recognise: ZipDroppedFiles must return the
                // guide's result unchanged.
                return INT_PTR{102};
            });
        EXPECT_EQ(m_dropped.ZipDroppedFiles({m_folder / "a.txt", m_folder / "sub"}, mode, IntoZip(zip)), 102);
        // The slash operator binds before the plus, so only the second item carries the path of
        // m_folder. A file is listed by its leaf name, a folder by its full path with *.* added,
        // and a comma and three spaces part them.
        EXPECT_EQ(summary, "a.txt,   " + m_folder / "sub\\*.*");
        EXPECT_EQ(m_dropped.ZipDroppedFiles({m_folder / "gone.txt"}, mode, IntoZip(zip)), 102);
        EXPECT_EQ(summary, "");
        ArchiveActionHooks::SetGuide(guides[mode - 1], previous);
        // The guide modes leave the zipping to the guide. This one only returns a number, so no
        // zip may appear.
        EXPECT_FALSE(Exists(zip));
    }
    // 4 lies outside the guide modes 1 to 3 and is turned down, although a.txt exists.
    EXPECT_EQ(m_dropped.ZipDroppedFiles({m_folder / "a.txt"}, 4, IntoZip(m_folder / "x.zip")), CDroppedFiles::kNotDone);
}

// The drop's own action codes (1 copy, 2 move) count the other way round
// from the shell operations (1 move, 2 copy): the effect decides.
TEST(DropEffectTest, ACopyDropCopiesAndEveryOtherMoves)
{
    const std::pair<int, int> cases[] = {
        {DROPEFFECT_COPY, CDroppedFiles::shellCopy},
        {DROPEFFECT_MOVE, CDroppedFiles::shellMove},
        {DROPEFFECT_NONE, CDroppedFiles::shellMove},
    };
    for (auto [effect, operation] : cases)
        EXPECT_EQ(CDroppedFiles::ShellOperationForDrop(effect), operation) << effect;
    // The two values equal FO_MOVE (1) and FO_COPY (2) of the shell, while DROPEFFECT_COPY is 1
    // and DROPEFFECT_MOVE is 2. An effect passed on unconverted would turn a copy into a move.
    EXPECT_EQ(CDroppedFiles::shellMove, 1);
    EXPECT_EQ(CDroppedFiles::shellCopy, 2);
}

TEST_F(DroppedFilesTest, TheShellFileListIsDoubleNulTerminated)
{
    // Even an empty list has both NULs, so a reader that looks for the double NUL stays inside the
    // buffer.
    EXPECT_EQ(m_dropped.ShellFileList(), std::string(2, '\0'));
    ASSERT_TRUE(m_dropped.AppendShellFile("C:\\a"));
    // The length is given because a string built from the literal alone would end at the first
    // NUL. It is 4 characters and 2 NULs.
    EXPECT_EQ(m_dropped.ShellFileList(), std::string("C:\\a\0\0", 6));
    ASSERT_TRUE(m_dropped.AppendShellFile("D:\\bc"));
    // The second path starts where the closing NUL stood: 4 + 1 + 5 + 2 = 12 bytes, with one NUL
    // between the paths and two at the end.
    EXPECT_EQ(m_dropped.ShellFileList(), std::string("C:\\a\0D:\\bc\0\0", 12));
    m_dropped.FreeShellFileList();
    EXPECT_EQ(m_dropped.ShellFileList(), std::string(2, '\0'));
}

// Records every shell call and passes it on to the shell, without its
// questions (a test never waits for one).
struct ShellCall
{
    UINT function;
    // The paths are copied out, since the list behind pFrom is freed once the operation is over.
    std::vector<std::string> from;
    std::string to;
    FILEOP_FLAGS flags;
};

// Each step skips one name and its NUL, and the empty name at the end stops the loop. For "C:\a"
// and "D:\bc" the pointer moves by 5, then by 6, and lands on the last NUL. A null list gives no
// paths.
std::vector<std::string> SplitList(const char* list)
{
    std::vector<std::string> paths;
    for (const char* p = list; p != nullptr && *p != 0; p += std::strlen(p) + 1)
        paths.emplace_back(p);
    return paths;
}

// Installs its hook for as long as the object lives and puts the previous one back in the
// destructor. The hook holds the object's address, so the object must stay where it was built.
class ShellCalls
{
public:
    // pretend: what the hook does in place of the shell (nullptr: the shell).
    explicit ShellCalls(std::function<int(SHFILEOPSTRUCTA&)> pretend = {})
        : m_pretend(std::move(pretend)), m_previous(CDroppedFiles::SetShellOperation([this](SHFILEOPSTRUCTA& op) {
              // The call is recorded before anything is added to fFlags, so the tests see the
              // flags the program itself set.
              calls.push_back({op.wFunc, SplitList(op.pFrom), op.pTo != nullptr ? op.pTo : "", op.fFlags});
              // A pretend function replaces everything below, the quiet flags included. If it
              // calls the shell itself, it has to set them.
              if (m_pretend)
                  return m_pretend(op);
              op.fFlags |= FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
              return SHFileOperationA(&op);
          }))
    {
    }
    ~ShellCalls() { CDroppedFiles::SetShellOperation(m_previous); }
    std::vector<ShellCall> calls;

private:
    // Members are initialised in the order of their declaration. This one stands before m_previous
    // so that it is ready when the hook is installed.
    std::function<int(SHFILEOPSTRUCTA&)> m_pretend;
    CDroppedFiles::ShellOperationHook m_previous;
};

TEST_F(DroppedFilesTest, CopyLeavesTheSourcesAndMoveOnOneVolumeMoves)
{
    ShellCalls shell;
    const std::string to = m_folder / "to";
    EXPECT_EQ(
        m_dropped.ShellFileOperation(CDroppedFiles::shellCopy, {m_folder / "a.txt", m_folder / "sub"}, IntoFolder(to)),
        DROPEFFECT_COPY);
    EXPECT_EQ(ReadWhole(to + "\\a.txt"), "first file\n");
    EXPECT_EQ(ReadWhole(to + "\\sub\\c.txt"), "in the folder\n");
    EXPECT_TRUE(Exists(m_folder / "a.txt"));
    EXPECT_TRUE(Exists(m_folder / "sub\\c.txt"));
    // Both sources go to the shell in a single call.
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].function, static_cast<UINT>(FO_COPY));
    EXPECT_EQ(shell.calls[0].flags & FOF_ALLOWUNDO, FOF_ALLOWUNDO);
    EXPECT_EQ(shell.calls[0].to, to);

    // The result is DROPEFFECT_COPY although the files were moved, because it repeats the effect
    // that IntoFolder put into the request.
    EXPECT_EQ(m_dropped.ShellFileOperation(CDroppedFiles::shellMove, {m_folder / "b.txt"}, IntoFolder(to)),
              DROPEFFECT_COPY);
    EXPECT_FALSE(Exists(m_folder / "b.txt"));
    EXPECT_EQ(ReadWhole(to + "\\b.txt").size(), 20000u);
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1].function, static_cast<UINT>(FO_MOVE));
    // The operation frees its file list at the end, so the next one does not take up old paths.
    EXPECT_EQ(m_dropped.ShellFileList(), std::string(2, '\0'));
    EXPECT_EQ(m_dropped.ShellFileOperation(CDroppedFiles::shellCopy, {}, IntoFolder(to)), 0);
}

// Z: is the host's root: the same files through another drive letter are
// another volume to the program.
std::string OnOtherVolume(const std::string& path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    // The function is exported by Wine only. On Windows the lookup gives null, the result is
    // empty, and the tests that need a second volume are skipped.
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr || GetDriveTypeA("Z:\\") == DRIVE_NO_ROOT_DIR)
        return {};
    char* name = toUnix(wide);
    if (name == nullptr)
        return {};
    std::string other = std::string("Z:") + name;
    // Wine allocates the name on the process heap and leaves freeing it to the caller. By now it
    // has been copied into other.
    HeapFree(GetProcessHeap(), 0, name);
    // The Unix name has forward slashes: /tmp/x becomes Z:\tmp\x.
    for (char& c : other)
        if (c == '/')
            c = '\\';
    return other;
}

TEST_F(DroppedFilesTest, AMoveFromTwoVolumesCopiesThenDeletesWhatWasCopied)
{
    const std::string other = OnOtherVolume(m_folder / "sub");
    if (other.empty())
        GTEST_SKIP() << "no second drive (under Wine, Z: is the host's root)";
    ShellCalls shell;
    const std::vector<std::string> sources = {m_folder / "a.txt", other};
    m_dropped.ShellFileOperation(CDroppedFiles::shellMove, sources, IntoFolder(m_folder / "to"));
    // One source on another volume is enough to turn the whole move into a copy and a delete;
    // a.txt is not moved separately.
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].function, static_cast<UINT>(FO_COPY));
    EXPECT_EQ(shell.calls[1].function, static_cast<UINT>(FO_DELETE));
    EXPECT_EQ(shell.calls[1].from, sources);
    // Comparing all the flags also shows that FOF_ALLOWUNDO is absent: the sources do not go to
    // the Recycle Bin, since their copies exist.
    EXPECT_EQ(shell.calls[1].flags, FOF_SILENT | FOF_NOCONFIRMATION);
    EXPECT_FALSE(Exists(m_folder / "a.txt"));
    EXPECT_FALSE(Exists(m_folder / "sub"));
    EXPECT_EQ(ReadWhole(m_folder / "to\\a.txt"), "first file\n");
    EXPECT_EQ(ReadWhole(m_folder / "to\\sub\\c.txt"), "in the folder\n");
}

struct CancelCase
{
    const char* what;
    int copyFirst; // how many of the sources the shell copied before the cancel
    int result;    // what SHFileOperation returned
    // One entry for each source, in the order a.txt, b.txt: whether it must still exist
    // afterwards.
    std::vector<bool> stays;
};

const CancelCase kCancelCases[] = {
    {"cancelled before anything", 0, 0, {true, true}},
    {"cancelled after the first", 1, 0, {false, true}},
    {"failed after the first", 1, ERROR_CANCELLED, {true, true}},
};

// The shell reports a cancel through fAnyOperationsAborted, often with 0.
TEST_F(DroppedFilesTest, ACancelledCrossVolumeCopyLeavesTheSourcesItDidNotCopy)
{
    const std::string other = OnOtherVolume(m_folder / "b.txt");
    if (other.empty())
        GTEST_SKIP() << "no second drive (under Wine, Z: is the host's root)";
    for (const CancelCase& c : kCancelCases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have deleted a source, so both are written again for each case.
        m_folder.WriteFile("a.txt", "first file\n");
        m_folder.WriteFile("b.txt", std::string(20000, 'b'));
        // Copies from the previous case are removed, so that what lies in "to" afterwards comes
        // from this case alone.
        DeleteFileA((m_folder / "to\\a.txt").c_str());
        DeleteFileA((m_folder / "to\\b.txt").c_str());
        const std::vector<std::string> sources = {m_folder / "a.txt", other};
        ShellCalls shell([&](SHFILEOPSTRUCTA& op) {
            // Only the copy is played. The delete that follows really runs, so the checks below
            // see which sources are gone.
            if (op.wFunc != FO_COPY) {
                op.fFlags |= FOF_NOCONFIRMATION | FOF_SILENT;
                return SHFileOperationA(&op);
            }
            std::vector<std::string> from = SplitList(op.pFrom);
            for (int i = 0; i < c.copyFirst; ++i)
                CopyFileA(from[i].c_str(),
                          (std::string(op.pTo) + "\\" + from[i].substr(from[i].rfind('\\') + 1)).c_str(), FALSE);
            // Set in every case, also when the result is 0, so the program cannot tell from the
            // result alone that the copy was cut short.
            op.fAnyOperationsAborted = TRUE;
            return c.result;
        });
        m_dropped.ShellFileOperation(CDroppedFiles::shellMove, sources, IntoFolder(m_folder / "to"));
        ASSERT_FALSE(shell.calls.empty());
        EXPECT_EQ(shell.calls[0].function, static_cast<UINT>(FO_COPY));
        for (size_t i = 0; i < sources.size(); ++i)
            EXPECT_EQ(Exists(sources[i]), c.stays[i]) << sources[i];
        EXPECT_EQ(ReadWhole(m_folder / "to\\a.txt").empty(), c.copyFirst == 0);
    }
}

// Wine's Recycle Bin lies under XDG_DATA_HOME (the suite's own folder).
std::string RecycleBinFiles()
{
    char home[MAX_PATH] = {};
    // Without the variable, or with a value that is no Unix path, the result is empty and the
    // caller leaves out its checks of the bin.
    if (GetEnvironmentVariableA("XDG_DATA_HOME", home, MAX_PATH) == 0 || home[0] != '/')
        return {};
    std::string base = std::string("Z:") + home;
    for (char& c : base)
        if (c == '/')
            c = '\\';
    // Wine's shell keeps a trash only where its folders are there already.
    for (const char* part : {"\\Trash\\files", "\\Trash\\info"})
        SHCreateDirectoryExA(nullptr, (base + part).c_str(), nullptr);
    return base + "\\Trash\\files";
}

TEST_F(DroppedFilesTest, DeleteSendsFilesToTheBinButNeverTheProgramsCopies)
{
    // Names of this test's own: the bin outlives the test.
    const std::string leaf = m_folder.Path().substr(m_folder.Path().rfind('\\') + 1);
    const std::string kept = "kept-" + leaf + ".txt";
    const std::string scratch = "scratch-" + leaf + ".txt";
    m_folder.WriteFile(kept, "the user's\n");
    m_folder.WriteFile(scratch, "a copy of the program's\n");
    // This entry is all that sets the two files apart for the delete; they lie in the same folder.
    TemporaryCopies::Remember(m_folder / scratch);
    // Has to run before the delete, because it also creates the folders of the trash.
    const std::string bin = RecycleBinFiles();
    ShellCalls shell;
    ArchiveActionRequest request;
    request.dropEffect = DROPEFFECT_MOVE;
    EXPECT_EQ(m_dropped.ShellFileOperation(CDroppedFiles::shellDelete, {m_folder / kept, m_folder / scratch}, request),
              DROPEFFECT_MOVE);
    // The list of copies is static and outlives the test, so the entry is taken out again.
    TemporaryCopies::Forget(m_folder / scratch);
    ASSERT_EQ(shell.calls.size(), 2u);
    // The list is split in two calls, and the program's copy goes first although it was passed
    // second.
    EXPECT_EQ(shell.calls[0].from, std::vector<std::string>{m_folder / scratch});
    EXPECT_EQ(shell.calls[0].flags & FOF_ALLOWUNDO, 0);
    EXPECT_EQ(shell.calls[1].from, std::vector<std::string>{m_folder / kept});
    EXPECT_EQ(shell.calls[1].flags & FOF_ALLOWUNDO, FOF_ALLOWUNDO);
    EXPECT_FALSE(Exists(m_folder / kept));
    EXPECT_FALSE(Exists(m_folder / scratch));
    if (!bin.empty()) {
        EXPECT_EQ(ReadWhole(bin + "\\" + kept), "the user's\n");
        EXPECT_FALSE(Exists(bin + "\\" + scratch));
    }
}

TEST_F(DroppedFilesTest, APathTooLongForTheShellIsRefusedWhole)
{
    ShellCalls shell;
    ScriptedPrompts prompts(IDOK);
    // The name alone has MAX_PATH characters, so with the folder in front the path is over the
    // limit in any case.
    const std::string tooLong = m_folder / std::string(MAX_PATH, 'x');
    EXPECT_EQ(m_dropped.ShellFileOperation(CDroppedFiles::shellMove, {m_folder / "a.txt", tooLong},
                                           IntoFolder(m_folder / "to")),
              0);
    // The paths are checked before the shell is called, so a.txt stays too although its own path
    // would fit.
    EXPECT_TRUE(shell.calls.empty());
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_TRUE(Exists(m_folder / "a.txt"));
}

} // namespace
