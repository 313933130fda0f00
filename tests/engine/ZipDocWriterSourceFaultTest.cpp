// The archive writer against a source whose read fails after it opened: a
// read denied to the program (its permissions, another program's lock) is
// taken as a source that cannot be opened: the source is left out (a changed
// member keeps its old data, a new one is not added), the run goes on and
// flags the denial for the runner's warning. Any other read fault stops the
// run with a message naming the file and leaves the archive as it was.
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "support/FailingSourceIo.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"
#include "WriterRun.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

struct Mode
{
    const char* what;
    int setting;
    bool password;
    int eol;
};

struct Fault
{
    const char* what;
    unsigned long error;
    bool leftOut;   // else the run fails
};

const Fault kFaults[] = {
    {"access denied", ERROR_ACCESS_DENIED, true},
    {"lock violation", ERROR_LOCK_VIOLATION, true},
    {"sharing violation", ERROR_SHARING_VIOLATION, true},
    {"data error", ERROR_CRC, false},
    {"no error named", 0, false},
};

// Member name, size and CRC of every entry, in archive order.
std::vector<std::tuple<std::string, uint32_t, uint32_t>> Entries(const std::string& archive)
{
    CZipDoc doc;
    doc.m_bAutoDelete = FALSE;
    std::vector<std::tuple<std::string, uint32_t, uint32_t>> entries;
    EXPECT_TRUE(doc.OnOpenDocument(archive.c_str()));
    for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
        entries.emplace_back(doc.MemberName(m), doc.m_pMembers[m].central.uncompressedSize,
                             doc.m_pMembers[m].central.crc);
    return entries;
}

class ZipDocWriterSourceFaultTest : public ::testing::TestWithParam<Mode>
{
protected:
    void SetUp() override
    {
        g_ZipObject.m_keenpackOff = TRUE;
        g_ZipObject.m_keepTree = TRUE;
        g_ZipObject.m_eolTranslation = 0;
        g_ZipObject.m_usePassword = FALSE;
        g_ZipObject.m_compressionLevel = 2;
        m_folder.WriteFile("kept.txt", Text(60000, 1));
        m_folder.WriteFile("changed.txt", Text(2000, 2));
        m_archive = m_folder / "t.zip";
        ASSERT_EQ(RunWriter(m_folder, m_archive, {"kept.txt", "changed.txt"}), 0);
        // Read in several pieces, whatever the mode.
        WriteChanged(m_folder, "changed.txt", Text(300000, 3));
        m_folder.WriteFile("new.txt", Text(300000, 4));
        const Mode& mode = GetParam();
        g_ZipObject.m_compressionLevel = mode.setting;
        g_ZipObject.m_usePassword = mode.password;
        g_ZipObject.m_password = mode.password ? "secret" : "";
        g_ZipObject.m_eolTranslation = mode.eol;
    }
    void TearDown() override
    {
        CZipDoc::SetWriterIo(nullptr);
        g_pComputerDoc = nullptr;
        g_ZipObject.m_keenpackOff = FALSE;
        g_ZipObject.m_eolTranslation = 0;
        g_ZipObject.m_usePassword = FALSE;
        g_ZipObject.m_password = "";
    }

    TestFolder m_folder;
    std::string m_archive;
};

TEST_P(ZipDocWriterSourceFaultTest, ADeniedReadLeavesTheSourceOutAndAnyOtherFaultStopsTheRun)
{
    const std::string original = m_folder.ReadFile("t.zip");
    const auto before = Entries(m_archive);
    const std::vector<std::string> files = FilesIn(m_folder);
    // The changed member's source, then the new one: each at its first read
    // and at a later one.
    const struct
    {
        const char* name;
        int failAt;
    } points[] = {{"changed.txt", 0}, {"changed.txt", 2}, {"new.txt", 0}, {"new.txt", 2}};
    for (const Fault& fault : kFaults) {
        for (const auto& point : points) {
            SCOPED_TRACE(std::string(fault.what) + " at read " + std::to_string(point.failAt) + " of " + point.name);
            ScriptedPrompts prompts(IDOK);
            FailingSourceIo io(point.failAt, fault.error);
            CZipDoc::SetWriterIo(&io);
            CZipDoc* run = nullptr;
            BOOL denied = FALSE;
            const int result = RunWriter(
                m_folder, m_archive, {"kept.txt", point.name}, false, [&](CZipDoc& doc) { run = &doc; },
                [&] { denied = run->m_bAccessDenied; });
            CZipDoc::SetWriterIo(nullptr);
            ASSERT_TRUE(io.Failed());
            EXPECT_EQ(FilesIn(m_folder), files) << "no temporary file left";
            if (!fault.leftOut) {
                EXPECT_EQ(result, 1);
                EXPECT_NE(ResultCode, 0);
                EXPECT_EQ(m_folder.ReadFile("t.zip"), original);
                ASSERT_EQ(prompts.Seen().size(), 1u);
                EXPECT_EQ(prompts.Seen()[0].text, "Cannot read " + (m_folder / point.name) + " !");
                EXPECT_EQ(prompts.Seen()[0].caption, "Error");
                continue;
            }
            EXPECT_EQ(result, 0);
            EXPECT_EQ(ResultCode, 0);
            EXPECT_TRUE(denied) << "for the runner's warning";
            EXPECT_TRUE(prompts.Seen().empty()) << "the runner warns, after the run";
            // The changed member keeps its old data; the new file is not in.
            EXPECT_EQ(Entries(m_archive), before);
            // The next run writes the archive as it was before the fault.
            m_folder.WriteFile("t.zip", original);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ZipDocWriterSourceFaultTest,
                         ::testing::Values(Mode{"Stored", 0, false, 0}, Mode{"Deflated", 2, false, 0},
                                           Mode{"Encrypted", 3, true, 0}, Mode{"Translated", 1, false, 1}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.what); });

} // namespace
