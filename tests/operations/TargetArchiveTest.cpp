// OpenTarget and the "Zip file exists" questions on a fixed disk: when the
// question is skipped, what each answer sets, which document the job gets
// (the open one, one made or read for the run) and the codes of a document
// that cannot be had.
#include "engine/archive/ZipDoc.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "framework/MultiDocTemplate.h"
#include "operations/TargetArchive.h"
#include "operations/ZipExistsDlgRes.h"
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"
#include "unzip/ZipBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises the choice of the document that a job writes to, with the settings and results passing
// through the global g_ZipObject. SetUp puts a one-member archive on the disk and points the job
// at it, so the target exists unless a test names another path. The tests then set the job kind
// and the scripted answer, call the question or OpenTarget, and read back the result code, the
// update flag and the current document. A document made for the run must be closed by whoever ends
// it, which m_documentCreated tells.
class TargetArchive : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        CZipObject& z = g_ZipObject;
        ZipFixture f;
        f.members = {Member("old.txt", "old member")};
        std::vector<uint8_t> bytes = BuildZip(f);
        m_folder.WriteFile("a.zip", std::string(bytes.begin(), bytes.end()));
        z.m_targetPath = (m_folder / "a.zip").c_str();
        z.m_pCurrentDocument = nullptr;
        z.m_jobKind = CZipObject::jobUpdate;
        z.m_jobSourceKind = 0;
        z.m_noReplacePrompt = FALSE;
    }
    void TearDown() override
    {
        CZipObject& z = g_ZipObject;
        // Closes a document that a failed assertion left behind. One that was open before the job
        // has m_documentCreated off and is left to its owner.
        if (z.m_documentCreated && z.m_pCurrentDocument != nullptr)
            z.m_pCurrentDocument->OnCloseDocument();
    }

    TestFolder m_folder;
};

// Three things skip the question: the option that turns the prompt off, a source kind of 3 and a
// delete job. Skipping it means update, not cancel, even though the scripted answer in those rows
// is IDCANCEL.
TEST_F(TargetArchive, TheQuestionAndItsAnswers)
{
    struct Case
    {
        const char* what;
        int answer;
        BOOL noPrompt;
        int sourceKind;
        int jobKind;
        int result;
        size_t asked;
        BOOL update;
    };
    const Case cases[] = {
        {"update", IDC_ZIP_EXISTS_UPDATE, FALSE, 0, CZipObject::jobUpdate, 0, 1, TRUE},
        {"replace", IDC_ZIP_EXISTS_REPLACE, FALSE, 0, CZipObject::jobUpdate, 0, 1, FALSE},
        {"cancel", IDCANCEL, FALSE, 0, CZipObject::jobUpdate, kResultCancelled, 1, FALSE},
        {"an unknown end", -1, FALSE, 0, CZipObject::jobUpdate, kResultCancelled, 1, FALSE},
        {"do not show the prompt", IDCANCEL, TRUE, 0, CZipObject::jobUpdate, 0, 0, TRUE},
        {"a member table the caller prepared", IDCANCEL, FALSE, 3, CZipObject::jobUpdate, 0, 0, TRUE},
        {"a delete", IDCANCEL, FALSE, 0, CZipObject::jobDelete, 0, 0, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZipObject& z = g_ZipObject;
        z.m_noReplacePrompt = c.noPrompt;
        z.m_jobSourceKind = c.sourceKind;
        z.m_jobKind = c.jobKind;
        // Starts at the opposite of the expected value, so the check below passes only if the call
        // itself sets the flag.
        z.m_updateExisting = !c.update;
        ScriptedPrompts prompts(c.answer);
        EXPECT_EQ(AskZipExists(nullptr), c.result);
        // Counted before the second call below, which may ask again.
        EXPECT_EQ(prompts.Seen().size(), c.asked);
        // After a cancel the flag has no promised value, so it is compared only when the job goes
        // on.
        if (c.result == 0) {
            EXPECT_EQ(z.m_updateExisting, c.update);
        }
        EXPECT_EQ(AskZipExistsOnDisk(nullptr), c.result) << "the disk's question answers alike";
    }
}

// Updating reads the existing members into the document, while replacing, creating over and a new
// archive start with an empty one. The last two rows script IDCANCEL, so acting on that answer
// would show as a result other than 0.
TEST_F(TargetArchive, TheJobGetsTheDocumentItNeeds)
{
    struct Case
    {
        const char* what;
        int jobKind;
        bool exists;
        int answer;
        bool updateExisting;
        size_t members;   // in the job's document
    };
    const Case cases[] = {
        {"update an existing archive", CZipObject::jobUpdate, true, IDC_ZIP_EXISTS_UPDATE, true, 1},
        {"replace it", CZipObject::jobUpdate, true, IDC_ZIP_EXISTS_REPLACE, false, 0},
        {"create over it", CZipObject::jobCreate, true, IDCANCEL, false, 0},
        {"a new archive", CZipObject::jobUpdate, false, IDCANCEL, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZipObject& z = g_ZipObject;
        z.m_jobKind = c.jobKind;
        if (!c.exists)
            z.m_targetPath = (m_folder / "new.zip").c_str();
        ScriptedPrompts prompts(c.answer);
        ASSERT_EQ(OpenTarget(nullptr), 0);
        ASSERT_NE(z.m_pCurrentDocument, nullptr);
        EXPECT_TRUE(z.m_documentCreated);
        EXPECT_EQ(z.m_updateExisting != FALSE, c.updateExisting);
        EXPECT_EQ(z.m_pCurrentDocument->m_bNewArchive != FALSE, !c.updateExisting);
        size_t members = 0;
        // Members form a list linked by index in the m_pMembers table; -1 ends it.
        for (int m = z.m_pCurrentDocument->m_nFirstMember; m != -1; m = z.m_pCurrentDocument->m_pMembers[m].next)
            ++members;
        EXPECT_EQ(members, c.members);
        EXPECT_EQ(z.m_inputDescriptor, -1) << "on a fixed disk the writer opens its own files";
        EXPECT_EQ(z.m_outputDescriptor, -1);
        // Closing and clearing both fields gives the next row a clean start and keeps TearDown
        // from closing the document a second time.
        z.m_pCurrentDocument->OnCloseDocument();
        z.m_pCurrentDocument = nullptr;
        z.m_documentCreated = FALSE;
        z.m_targetPath = (m_folder / "a.zip").c_str();
    }
}

TEST_F(TargetArchive, AnOpenDocumentIsTheJobsAndItsArchiveIsAskedAbout)
{
    CMultiDocTemplate archives(0, RUNTIME_CLASS(CZipDoc), nullptr, nullptr);
    CZipDoc open;
    // The document lives on the stack, so closing it must not delete it.
    open.m_bAutoDelete = FALSE;
    ASSERT_TRUE(open.OnOpenDocument((m_folder / "a.zip").c_str()));
    // Being in the template's list is what lets OpenTarget find this document instead of reading
    // the archive again.
    archives.AddDocument(&open);
    CZipDoc::SetArchiveTemplate(&archives);
    ScriptedPrompts prompts(IDC_ZIP_EXISTS_UPDATE);
    EXPECT_EQ(OpenTarget(nullptr), 0);
    EXPECT_EQ(g_ZipObject.m_pCurrentDocument, &open);
    EXPECT_FALSE(g_ZipObject.m_documentCreated);
    EXPECT_TRUE(g_ZipObject.m_updateExisting);
    EXPECT_EQ(prompts.Seen().size(), 1u);
    // The document is destroyed before the template, so it has to leave the template's list first.
    archives.RemoveDocument(&open);
}

TEST_F(TargetArchive, ADocumentThatCannotBeHadGivesItsCode)
{
    // An archive template whose documents cannot get their frames.
    CMultiDocTemplate archives(0, RUNTIME_CLASS(CZipDoc), nullptr, nullptr);
    CZipDoc::SetArchiveTemplate(&archives);
    ScriptedPrompts prompts(IDC_ZIP_EXISTS_UPDATE);
    // The same failure gives two codes: a.zip exists and would have to be read, new.zip would have
    // to be created.
    EXPECT_EQ(OpenTarget(nullptr), kResultCannotAccess) << "the archive to update";
    g_ZipObject.m_targetPath = (m_folder / "new.zip").c_str();
    EXPECT_EQ(OpenTarget(nullptr), kResultCannotCreate) << "a new archive";
    EXPECT_FALSE(g_ZipObject.m_documentCreated);
}

} // namespace
