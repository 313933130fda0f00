// What the command line makes the application object do with files: the
// move of a browser download into the download folder, and the Keenpack
// update check's notices. The browser values of the build's prefix are
// removed after each test (the registry lock keeps other tests away).
#include "MainFrameFixture.h"
#include "RegistryFixture.h"

#include "app/base/OptionId.h"
#include "engine/job/ZipObject.h"
#include "operations/GuideMode.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
// Runs the application's handling of downloaded and Keenpack files on real files in the test
// folder. The download tests store the two browser options first, then call MoveDownload and check
// both the path it writes to the caller's buffer and the files on disk. The Keenpack tests, on the
// main frame's fixture, script the answers to the prompts, then compare the prompts' text and the
// state left in g_ZipObject, which all tests share.
class CommandLineActionsTest : public RegistryFixture
{
protected:
    void TearDown() override
    {
        HKEY key = nullptr;
        // Deleting values needs no more than KEY_SET_VALUE. If the key was never made the open
        // fails and there is nothing to remove.
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Corvane\\Vexlo\\Browser", 0, KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS) {
            ::RegDeleteValueA(key, "Move");
            ::RegDeleteValueA(key, "Download Folder");
            ::RegCloseKey(key);
        }
        RegistryFixture::TearDown();
    }

    void UseDownloadFolder(BOOL move, const std::string& folder)
    {
        // The folder is stored as given and need not exist; one test stores a path that a file
        // occupies.
        theApp.m_Registry.WriteBool(optionBrowserMove, move);
        theApp.m_Registry.WriteEntry(optionDownloadFolder, folder.c_str());
    }

    std::string Move(const std::string& path, BOOL force = TRUE, BOOL* result = nullptr)
    {
        // A marker for refusals: MoveDownload leaves the buffer alone when it does not take the
        // file, so a returned "untouched" means no path was written.
        char out[MAX_PATH] = "untouched";
        BOOL moved = theApp.MoveDownload(out, path.c_str(), force);
        if (result != nullptr)
            *result = moved;
        return out;
    }

    static bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
};

TEST_F(CommandLineActionsTest, TheStoredDownloadFolderStaysWhileItExists)
{
    // ReadOptions overwrites this member of the global object, so the test keeps the value and
    // sets it again at the end.
    const std::string stored = theApp.m_Registry.m_strDownloadFolder;
    char temp[MAX_PATH] = {};
    const std::string tempFolder(temp, ::GetTempPathA(sizeof temp, temp) - 1);
    ::CreateDirectoryA((m_folder / "dl").c_str(), nullptr);
    struct Case
    {
        std::string folder, expected;
    };
    // "dl" was just created and stays; "gone" does not exist, so the temp folder takes its place.
    for (const Case& c : {Case{m_folder / "dl", m_folder / "dl"}, Case{m_folder / "gone", tempFolder}}) {
        SCOPED_TRACE(c.folder);
        UseDownloadFolder(TRUE, c.folder);
        theApp.ReadOptions();
        EXPECT_EQ(theApp.m_Registry.m_strDownloadFolder, c.expected);
    }
    theApp.m_Registry.m_strDownloadFolder = stored;
}

TEST_F(CommandLineActionsTest, ADownloadMovesUnderAFreeCleanName)
{
    ::CreateDirectoryA((m_folder / "dl").c_str(), nullptr);
    m_folder.WriteFile("dl\\setup.zip", "there before");
    m_folder.WriteFile("setup[1].zip", "first");
    m_folder.WriteFile("setup[2].zip", "second");
    UseDownloadFolder(TRUE, m_folder / "dl");

    // The browser's "[1]" is dropped, which gives setup.zip; that name is taken, so the file
    // becomes "setup (2).zip". The second download cleans to the same name, finds both taken and
    // gets 3.
    EXPECT_EQ(Move(m_folder / "setup[1].zip"), m_folder / "dl\\setup (2).zip");
    EXPECT_EQ(Move(m_folder / "setup[2].zip"), m_folder / "dl\\setup (3).zip");
    EXPECT_EQ(m_folder.ReadFile("dl\\setup.zip"), "there before");
    EXPECT_EQ(m_folder.ReadFile("dl\\setup (2).zip"), "first");
    EXPECT_EQ(m_folder.ReadFile("dl\\setup (3).zip"), "second");
    // Shows a move and not a copy, which would pass the checks above as well.
    EXPECT_FALSE(Exists(m_folder / "setup[1].zip"));
    // A download already in its place stays there.
    EXPECT_EQ(Move(m_folder / "dl\\setup.zip"), m_folder / "dl\\setup.zip");
    EXPECT_EQ(m_folder.ReadFile("dl\\setup.zip"), "there before");
}

TEST_F(CommandLineActionsTest, ADownloadThatCannotMoveStaysWhereItIs)
{
    m_folder.WriteFile("a.zip", "kept");
    // The download folder's place is taken by a file: neither move nor copy works.
    m_folder.WriteFile("blocked", "a file");
    UseDownloadFolder(TRUE, m_folder / "blocked");
    BOOL result = FALSE;
    EXPECT_EQ(Move(m_folder / "a.zip", TRUE, &result), m_folder / "a.zip");
    // TRUE although nothing moved: the zip was accepted as a download, and the buffer says where
    // it lies now, which is its old place.
    EXPECT_TRUE(result);
    EXPECT_EQ(m_folder.ReadFile("a.zip"), "kept");

    UseDownloadFolder(FALSE, m_folder.Path());
    EXPECT_EQ(Move(m_folder / "a.zip"), m_folder / "a.zip");
}

TEST_F(CommandLineActionsTest, OnlyZipsAreDownloadsAndUnforcedOnlyFromTheBrowserCache)
{
    UseDownloadFolder(TRUE, m_folder.Path());
    m_folder.WriteFile("a.txt", "text");
    m_folder.WriteFile("a.zip", "zip");
    // Starts as TRUE so that the first FALSE must come from the call.
    BOOL result = TRUE;
    EXPECT_EQ(Move(m_folder / "a.txt", TRUE, &result), "untouched");
    EXPECT_FALSE(result);
    EXPECT_EQ(Move(m_folder / "a.zip", FALSE, &result), "untouched");
    EXPECT_FALSE(result);
    // With a switch in front, the text is not taken for a download although it ends in .zip.
    EXPECT_EQ(Move("/e " + (m_folder / "a.zip"), TRUE, &result), "untouched");
    EXPECT_FALSE(result);
}

// The archive windows of the check live in the main frame; the browser
// values are not touched.
using KeenpackCheckTest = MainFrameFixture;

TEST_F(KeenpackCheckTest, TellsWhatItFound)
{
    Archive("plain.zip");
    struct Case
    {
        std::string path;
        const char* text;
    };
    const Case cases[] = {
        {m_folder / "plain.zip", "No Keenpack information for this file !    "},
        {m_folder / "missing.zip", "File not Found !    "},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so that Seen holds this case's prompts alone.
        ScriptedPrompts prompts(IDOK);
        // CheckKeenpackUpdate writes to the buffer it is given, so it gets a writable array of
        // full path size and not the string's own memory.
        char path[MAX_PATH] = {};
        lstrcpynA(path, c.path.c_str(), sizeof path);
        EXPECT_TRUE(theApp.CheckKeenpackUpdate(path));
        const auto seen = prompts.Seen();
        ASSERT_EQ(seen.size(), 1u) << c.path;
        EXPECT_EQ(seen[0].caption, "Keenpack Notice");
        EXPECT_EQ(seen[0].text, c.path + "\n" + c.text);
        EXPECT_EQ(GuideMode, 4);
        EXPECT_EQ(g_ZipObject.m_jobSourceKind, 3);
        EXPECT_EQ(g_ZipObject.m_targetPath.str(), c.path);
        EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
        EXPECT_EQ(ArchiveDocuments(), 0) << "the document the check opened is closed";
    }

    // The buffer gets the display form; the archive is opened by its full path.
    const std::string full = m_folder / "missing-with-a-name-longer-than-the-display.zip";
    ScriptedPrompts prompts(IDOK);
    char path[MAX_PATH] = {};
    lstrcpynA(path, full.c_str(), sizeof path);
    theApp.CheckKeenpackUpdate(path);
    // The display form is the first 3 characters, three dots and the last 42, so 48 in all. The
    // file name alone has 47 characters, so it loses its first five and begins with "ng-with".
    EXPECT_EQ(std::string(path), full.substr(0, 3) + "..." + full.substr(full.size() - 42));
    EXPECT_EQ(g_ZipObject.m_stepStrings[0].str(), path);
    EXPECT_EQ(g_ZipObject.m_targetPath.str(), full);
    // Taken from the full path, since the shortened form no longer holds the whole name.
    EXPECT_EQ(g_ZipObject.m_archiveFileName.str(), "missing-with-a-name-longer-than-the-display.zip");
}
}

namespace
{
// A rebuild asks first and needs the archive to be its own to write; either
// refusal leaves the archive and the user's options as they were.
TEST_F(KeenpackCheckTest, ARefusedRebuildLeavesTheArchiveAndTheOptions)
{
    const std::string path = Archive("rebuild.zip");
    const std::string before = m_folder.ReadFile("rebuild.zip");
    CZipObject& z = g_ZipObject;
    z.m_targetPath = path.c_str();
    z.m_compressionLevel = 4;
    // Taken after the level is set and compared after each refusal, so a change to the options
    // that is not undone shows up.
    const uint16_t options = z.PackOptionWord();
    ASSERT_NE(theApp.OpenZipDocument(path.c_str()), nullptr);

    {
        ScriptedPrompts prompts;
        prompts.Answer(IDCANCEL);
        // Set beforehand to show that Cancel leaves the job kind alone as well.
        z.m_jobKind = CZipObject::jobCreate;
        theApp.RunKeenpackUpdate();
        const auto seen = prompts.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Warning !");
        EXPECT_EQ(seen[0].text, path);
    }
    EXPECT_EQ(z.m_jobKind, CZipObject::jobCreate);
    EXPECT_EQ(z.PackOptionWord(), options);

    {
        // Share mode 0 refuses every other open while this handle lives, so the archive cannot be
        // opened for writing. The handle is closed before the content is read back below.
        HANDLE held = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        ScriptedPrompts prompts(IDOK);
        // OK takes the run past the warning, so the access error is the second prompt.
        prompts.Answer(IDOK);
        theApp.RunKeenpackUpdate();
        ::CloseHandle(held);
        const auto seen = prompts.Seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].caption, "Error");
        EXPECT_EQ(seen[1].text, "Access denied to " + path + " !");
        EXPECT_EQ(seen[1].style & MB_ICONWARNING, static_cast<UINT>(MB_ICONWARNING));
    }
    EXPECT_EQ(z.PackOptionWord(), options);
    EXPECT_EQ(m_folder.ReadFile("rebuild.zip"), before);
    theApp.ReleaseZipDocument();
    // The level is part of the global object and would otherwise stay at 4 for later tests.
    z.m_compressionLevel = 2;
}
}
