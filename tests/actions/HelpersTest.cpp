// The helpers of the actions: the shell's "Open" (no environment
// expansion, the process handle closed, the failure texts), the program's
// own copies, and a shell request's file list described as source and
// target.
#include "ActionsFixture.h"

#include "operations/ArchiveActions.h"
#include "operations/DroppedFiles.h"
#include "operations/ShellOpen.h"
#include "operations/TemporaryCopies.h"
#include "support/ScriptedPrompts.h"

namespace {

// The second argument is the system's error code. It is 0 here, so these texts come from the value
// alone.
TEST(ShellOpenTest, FailureTexts)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Out of memory or file was corrupt"},
        {2, "File not found."},
        {3, "Path not found."},
        {15, "Incorrect Windows version."},
        {31, "Document has no association"},
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(ShellOpenFailureText(value, 0), text) << value;
    // Values the table leaves out take the system's text for the error.
    EXPECT_EQ(ShellOpenFailureText(26, ERROR_FILE_NOT_FOUND).empty(), false);
    EXPECT_NE(ShellOpenFailureText(26, ERROR_FILE_NOT_FOUND), ShellOpenFailureText(26, 0));
    // With no system error to describe, the text falls back to the number itself.
    EXPECT_EQ(ShellOpenFailureText(27, 0), "Open failed (error 27).");
}

TEST(ShellOpenTest, TheNameIsTakenAsItIsAndTheProcessHandleClosed)
{
    SHELLEXECUTEINFOA seen{};
    std::string file, folder;
    // An event stands in for the process: any kernel handle will do to see whether ShellOpenFile
    // closes it.
    HANDLE process = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ShellExecuteHook previous = SetShellExecute([&](SHELLEXECUTEINFOA& info) {
        seen = info;
        // The struct copy above keeps only pointers, so the two names are copied while the call
        // still runs.
        file = info.lpFile;
        folder = info.lpDirectory != nullptr ? info.lpDirectory : "";
        info.hProcess = process;
        // ShellExecute reports success with values above 32, so 42 counts as opened.
        info.hInstApp = reinterpret_cast<HINSTANCE>(42);
        return TRUE;
    });
    EXPECT_TRUE(ShellOpenFile("C:\\x\\%TEMP%.txt", "C:\\x"));
    SetShellExecute(previous);
    EXPECT_EQ(seen.fMask & SEE_MASK_DOENVSUBST, 0u);
    EXPECT_EQ(seen.fMask & SEE_MASK_NOCLOSEPROCESS, static_cast<ULONG>(SEE_MASK_NOCLOSEPROCESS));
    EXPECT_EQ(file, "C:\\x\\%TEMP%.txt");
    EXPECT_EQ(folder, "C:\\x");
    EXPECT_STREQ(seen.lpVerb, "Open");
    EXPECT_EQ(seen.nShow, SW_SHOW);
    DWORD flags = 0;
    // The call fails only because the handle is no longer valid, which proves that it was closed.
    EXPECT_FALSE(GetHandleInformation(process, &flags));
}

// No hook is set here: the real shell fails on a missing file, and that failure has to reach the
// user as a prompt.
TEST(ShellOpenTest, AFailureIsShown)
{
    TestFolder folder;
    ScriptedPrompts prompts(IDOK);
    EXPECT_FALSE(ShellOpenFile((folder / "missing.txt").c_str(), folder.Path().c_str()));
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].caption, "Open Failed");
    EXPECT_FALSE(prompts.Seen()[0].text.empty());
}

// A CF_HDROP block as the shell hands it over: the 20-byte header (list
// offset, point, flags) and the NUL-terminated names, then one more NUL.
TEST(DropFilesTest, ThePathsOfADropBlock)
{
    // 8 + 1 for the first name, 9 + 1 for the second and 1 for the closing NUL make 20 bytes, so
    // the block has 40 with its header.
    const std::string names("C:\\a.txt\0D:\\folder\0\0", 20);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 20 + names.size());
    ASSERT_NE(block, nullptr);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    // The zeroed rest matters: a flag of 0 for wide characters marks the names as ANSI.
    bytes[0] = 20; // offset of the list, little-endian; the rest of the header stays 0
    std::memcpy(bytes + 20, names.data(), names.size());
    GlobalUnlock(block);
    EXPECT_EQ(CDroppedFiles::PathsFromDropFiles(static_cast<HDROP>(block)),
              (std::vector<std::string>{"C:\\a.txt", "D:\\folder"}));
    // The block still belongs to the test after the call; PathsFromDropFiles only reads it.
    GlobalFree(block);
    EXPECT_TRUE(CDroppedFiles::PathsFromDropFiles(nullptr).empty());
}

TEST(TemporaryCopiesTest, APathInsideARememberedFolderIsOneOfThem)
{
    TemporaryCopies::Remember("C:\\Temp\\qmxdrag1\\");
    // Case and the kind of slash do not count, but whole folder names do: qmxdrag10 begins with
    // the same letters and is still another folder. The parent folder is not inside either.
    const std::pair<const char*, bool> cases[] = {
        {"C:\\Temp\\qmxdrag1", true},
        {"c:/temp/QMXDRAG1/a/b.txt", true},
        {"C:\\Temp\\qmxdrag10", false},
        {"C:\\Temp", false},
        {"", false},
    };
    for (auto [path, inside] : cases)
        EXPECT_EQ(TemporaryCopies::Contains(path), inside) << path;
    // Remembered with a closing backslash and forgotten without one: both spellings mean the same
    // entry.
    TemporaryCopies::Forget("C:\\Temp\\qmxdrag1");
    EXPECT_FALSE(TemporaryCopies::Contains("C:\\Temp\\qmxdrag1\\a"));
}

TEST_F(ActionsTest, AShellRequestsFilesAreTheSourceAndTheirFolderTheTarget)
{
    m_folder.WriteFile("a.txt", "a");
    ASSERT_TRUE(CreateDirectoryA((m_folder / "sub").c_str(), nullptr));
    int folder = -1;
    // The folder has to be in the catalogue first, as the request names it by its node.
    ASSERT_EQ(m_catalogue.FindPathNode(m_folder.Path().c_str(), folder, "*.*", FALSE, nullptr), 0);

    ArchiveActionRequest request;
    // Old values of another kind of source, to show that the call overwrites the type and empties
    // the path.
    request.sourceType = kDragSourceZip;
    request.sourcePath = "stale";
    EXPECT_EQ(ResolveDdeDropSource({m_folder / "a.txt", m_folder / "sub"}, request), 0);
    EXPECT_EQ(request.sourceType, kDragSourceFiles);
    EXPECT_EQ(request.sourceFolderNode, folder);
    EXPECT_EQ(request.sourceDrive, m_catalogue.GetNodeDrive(folder));
    EXPECT_EQ(request.sourcePath, "");
    EXPECT_EQ(request.targetType, kDropTargetFolder);
    EXPECT_EQ(request.targetFolderNode, folder);
    EXPECT_EQ(request.targetPath, m_folder.Path());

    // A poked target stays; the program's own drag already described the source.
    ArchiveActionRequest poked;
    // With a target already given, only the source is filled in.
    poked.targetFolderNode = 77;
    poked.targetPath = "C:\\poked";
    ResolveDdeDropSource({m_folder / "a.txt"}, poked);
    EXPECT_EQ(poked.targetPath, "C:\\poked");
    EXPECT_EQ(poked.sourceFolderNode, folder);
    ArchiveActionRequest dragging;
    dragging.dragRunning = true;
    ResolveDdeDropSource({m_folder / "a.txt"}, dragging);
    // -1 is the node's starting value: while a drag runs, the request is left as it is.
    EXPECT_EQ(dragging.sourceFolderNode, -1);
    EXPECT_EQ(ResolveDdeDropSource({}, dragging), 0);
}

} // namespace
