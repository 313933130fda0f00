// Restoring members of a Keenpack archive that the archive writer made from
// real files: each member goes back to the folder it was zipped from (the
// source folder recorded in the archive), as a copy beside the file when
// asked for one.
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/job/ZipObject.h"
#include "operations/UnZipRunner.h"
#include "support/GlobalStateTest.h"
#include "support/QuietRunner.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Makes an archive from real files and restores from it, so that the recorded source folders are
// the ones the writer produced. SetUp catalogues a folder, adds its two files by their catalogue
// records, writes the archive and opens it again in a second document. A test then changes the
// folder on disk, selects one member, chooses the action and calls RestoreSelected. The runner
// finds its work through the global current document and the members' marks.
class UnZipRunnerKeenpackTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        g_ZipObject.m_keenpackOff = FALSE;
        g_ZipObject.m_keepTree = TRUE;
        g_ZipObject.m_compressionLevel = 2;
        g_ZipObject.m_usePassword = FALSE;
        g_ZipObject.m_password = "";
        CreateDirectoryA((m_folder / "src").c_str(), nullptr);
        m_folder.WriteFile("src\\one.txt", "the first file, zipped");
        // A long run of one letter, easily told from the short text that a later test writes over
        // this file.
        m_folder.WriteFile("src\\two.txt", std::string(4000, 't'));
        m_archive = m_folder / "set.zip";

        m_catalogue = std::make_unique<CComputerDoc>();
        m_catalogue->OnNewDocument();
        g_pComputerDoc = m_catalogue.get();
        int base = -1;
        // A path that names a folder gives 0 and puts the folder's node in base; the files below
        // are looked up under that node.
        ASSERT_EQ(m_catalogue->FindPathNode((m_folder / "src").c_str(), base, "*.*", FALSE, nullptr), 0);
        CZipDoc writer;
        writer.m_bAutoDelete = FALSE;
        g_ZipObject.m_targetPath = m_archive.c_str();
        g_ZipObject.m_jobKind = CZipObject::jobUpdate;
        for (const char* name : {"one.txt", "two.txt"}) {
            int record = m_catalogue->FindFileInFolder(name, base);
            ASSERT_NE(record, -1) << name;
            ASSERT_EQ(writer.AddFile(IK_FILE, record, nullptr, base, base, 0), 0);
        }
        QuietRunner runner;
        // This global outlives a test, so it is cleared to keep an earlier result out of the run.
        ResultCode = 0;
        ASSERT_EQ(writer.WriteRun(&runner), 0);

        // A second document reads the archive from disk, so the tests see what was written and not
        // what the writer still had in memory.
        m_doc = std::make_unique<CZipDoc>();
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnOpenDocument(m_archive.c_str()));
        ASSERT_TRUE(m_doc->m_bKeenpackValid);
        g_ZipObject.m_pCurrentDocument = m_doc.get();
    }
    void TearDown() override
    {
        // The globals are cleared before their objects are freed, so neither points at a deleted
        // object.
        g_ZipObject.m_pCurrentDocument = nullptr;
        g_pComputerDoc = nullptr;
        m_doc.reset();
        m_catalogue.reset();
    }
    void Select(const char* name)
    {
        m_doc->ClearSelection();
        int member = m_doc->FindMemberByName(name);
        // A member's full name may carry its folder, so a failed lookup goes through the list
        // again and compares the file name alone.
        if (member == -1) {
            for (int m = m_doc->m_nFirstMember; m != -1; m = m_doc->m_pMembers[m].next) {
                CString file;
                m_doc->GetMemberFileName(file, m);
                if (file == name)
                    member = m;
            }
        }
        ASSERT_NE(member, -1) << name;
        // Without a source folder there would be nowhere to restore to, and the tests would look
        // in the wrong place.
        ASSERT_NE(m_doc->m_pMembers[member].sourceFolder, -1) << name;
        m_doc->m_pMembers[member].mark = MM_SELECTED;
    }

    TestFolder m_folder;
    std::string m_archive;
    std::unique_ptr<CComputerDoc> m_catalogue;
    std::unique_ptr<CZipDoc> m_doc;
};

// With the file gone there is nothing to replace, so the restore must not ask.
TEST_F(UnZipRunnerKeenpackTest, ADeletedSourceFileIsRestoredToItsFolder)
{
    ASSERT_TRUE(DeleteFileA((m_folder / "src\\one.txt").c_str()));
    Select("one.txt");
    g_ZipObject.m_archiveActionKind = CUnZipRunner::actionRestore;
    ScriptedPrompts prompts;
    CUnZipRunner runner;
    EXPECT_EQ(runner.RestoreSelected(nullptr), 0);
    EXPECT_EQ(m_folder.ReadFile("src\\one.txt"), "the first file, zipped");
    EXPECT_TRUE(prompts.Seen().empty());
}

TEST_F(UnZipRunnerKeenpackTest, RestoreACopyLeavesTheChangedFileAndNamesCopies)
{
    // The new content differs from the archived one, so the copies show that they came from the
    // archive and the last check shows that this file was left alone.
    m_folder.WriteFile("src\\two.txt", "changed since it was zipped");
    Select("two.txt");
    g_ZipObject.m_archiveActionKind = CUnZipRunner::actionRestoreCopy;
    // A new runner each time: the second one can know of "Copy (1)" only from the disk and has to
    // take (2).
    for (int n = 1; n <= 2; ++n) {
        CUnZipRunner runner;
        EXPECT_EQ(runner.RestoreSelected(nullptr), 0);
        EXPECT_EQ(m_folder.ReadFile("src\\Copy (" + std::to_string(n) + ") of two.txt"), std::string(4000, 't'));
    }
    EXPECT_EQ(m_folder.ReadFile("src\\two.txt"), "changed since it was zipped");
}

} // namespace
