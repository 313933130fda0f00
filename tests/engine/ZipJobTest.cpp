// ZipJob: a zip job's target, catalogue and document in the settings record,
// and what is left of them when the job ends.
#include "engine/job/ZipJob.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ZipJobTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        m_folder.WriteFile("top.txt", "top");
        CreateDirectoryA((m_folder / "sub").c_str(), nullptr);
        m_folder.WriteFile("sub\\deep.txt", "deep");
    }
    static std::vector<std::string> Names(const CZipDoc& doc)
    {
        std::vector<std::string> names;
        for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
            names.push_back(doc.MemberName(m));
        return names;
    }

    TestFolder m_folder;
};

TEST_F(ZipJobTest, SetsTheTargetAndTakesItsCatalogueAndDocumentAwayAtTheEnd)
{
    CComputerDoc before;
    g_pComputerDoc = &before;
    {
        // The path goes into an existing subfolder and back out, so the check below shows that the
        // job stores the target resolved.
        ZipJob job((m_folder / "sub\\..\\a.zip").c_str());
        EXPECT_EQ(g_ZipObject.m_targetPath.str(), m_folder / "a.zip");
        EXPECT_EQ(g_ZipObject.m_archiveFileName.str(), "a.zip");
        EXPECT_EQ(g_pComputerDoc, &job.Catalogue());
        EXPECT_NE(g_pComputerDoc, &before);
        EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);
        EXPECT_EQ(job.Document(), nullptr);
        // Only now does the job have a document; before this call both pointers are null.
        CZipDoc& doc = job.NewArchive();
        EXPECT_EQ(g_ZipObject.m_pCurrentDocument, &doc);
    }
    // The ended job puts back the catalogue that was current before it and clears the document
    // pointer.
    EXPECT_EQ(g_pComputerDoc, &before);
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, nullptr);

    // With a catalogue passed in, the job uses that one instead of its own. It is declared first,
    // so it outlives the job that points to it.
    CComputerDoc given;
    ZipJob job((m_folder / "a.zip").c_str(), &given);
    EXPECT_EQ(g_pComputerDoc, &given);
}

TEST_F(ZipJobTest, AddsFilesByTheirPathUnderTheBaseFolder)
{
    ZipJob job((m_folder / "a.zip").c_str());
    EXPECT_FALSE(job.AddFile(m_folder.Path(), "top.txt")) << "no document yet";
    job.NewArchive();
    EXPECT_TRUE(job.AddFile(m_folder.Path(), "top.txt"));
    // Either slash is accepted in the relative path; the member name comes out with a forward
    // slash.
    EXPECT_TRUE(job.AddFile(m_folder.Path(), "sub/deep.txt"));
    // Each of these fails for another reason: the file, its subfolder or the base folder is
    // missing. The list below shows that a failed call adds no member.
    EXPECT_FALSE(job.AddFile(m_folder.Path(), "missing.txt"));
    EXPECT_FALSE(job.AddFile(m_folder.Path(), "nowhere\\deep.txt"));
    EXPECT_FALSE(job.AddFile(m_folder / "nowhere", "top.txt"));
    EXPECT_EQ(Names(*job.Document()), (std::vector<std::string>{"top.txt", "sub/deep.txt"}));
}

TEST_F(ZipJobTest, AnArchiveThatCannotBeReadIsNoOpenArchive)
{
    m_folder.WriteFile("bad.zip", "no archive at all");
    ScriptedPrompts prompts(IDOK);
    ZipJob job((m_folder / "bad.zip").c_str());
    EXPECT_FALSE(job.OpenArchive());
    EXPECT_EQ(prompts.Seen().size(), 1u);
    // Whatever document the job has after the failure, the settings record and the job must agree
    // on it.
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, job.Document());
}

} // namespace
