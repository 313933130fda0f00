// The archive writer against read faults: a read that fails anywhere in a
// rewrite (a kept member's header or bytes from the old archive in an update
// or a delete, a new member's source, deflated, stored, encrypted or
// translated) with a fault that is no denial of access fails the run
// with a result code, leaves the archive byte for byte as it was and leaves
// no temporary file behind.
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "support/GlobalState.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"
#include "WriterRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The read numbered failAt (from 0) fails; the others read the file.
class FailingReadIo : public CCompressorIo
{
public:
    explicit FailingReadIo(int failAt) : m_failAt(failAt) {}
    int64_t RawRead(int descriptor, void* buffer, size_t count) override
    {
        if (m_reads++ == m_failAt)
            return -1;
        return CCompressorIo::RawRead(descriptor, buffer, count);
    }
    bool Failed() const { return m_reads > m_failAt; }

private:
    int m_failAt;
    int m_reads = 0;
};

struct Case
{
    const char* what;
    bool existing;     // an update of an archive, else a new one
    int setting;       // 0 stores
    bool password;
    int eol;           // end-of-line translation
    bool remove;       // a delete of one member instead
};

class ZipDocWriterReadFaultTest : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        g_ZipObject.m_keenpackOff = TRUE;
        g_ZipObject.m_keepTree = TRUE;
        g_ZipObject.m_eolTranslation = 0;
        g_ZipObject.m_usePassword = FALSE;
        // Kept members large enough to be copied in several pieces, sources
        // read in several pieces.
        m_folder.WriteFile("kept1.txt", Text(150000, 1));
        m_folder.WriteFile("kept2.txt", Text(90000, 2));
        m_folder.WriteFile("changed.txt", Text(1000, 3));
        m_archive = m_folder / "t.zip";
    }
    int Run(const std::vector<std::string>& names, bool remove = false)
    {
        return RunWriter(m_folder, m_archive, names, remove);
    }

    GlobalState m_savedState;
    TestFolder m_folder;
    std::string m_archive;
};

TEST_P(ZipDocWriterReadFaultTest, AReadFaultAnywhereFailsTheRunAndLeavesTheArchive)
{
    const Case& c = GetParam();
    g_ZipObject.m_compressionLevel = c.setting;
    if (c.existing) {
        ASSERT_EQ(Run({"kept1.txt", "changed.txt", "kept2.txt"}), 0);
        WriteChanged(m_folder, "changed.txt", Text(70000, 4));
    }
    m_folder.WriteFile("new.txt", Text(40000, 5));
    g_ZipObject.m_eolTranslation = c.eol;
    g_ZipObject.m_usePassword = c.password;
    g_ZipObject.m_password = c.password ? "secret" : "";
    const std::vector<std::string> names = c.remove ? std::vector<std::string>{"changed.txt"}
                                                    : std::vector<std::string>{"kept1.txt", "changed.txt",
                                                                               "kept2.txt", "new.txt"};
    const std::string original = c.existing ? m_folder.ReadFile("t.zip") : std::string();
    const std::vector<std::string> files = FilesIn(m_folder);
    ScriptedPrompts prompts(IDOK);
    int faults = 0;
    for (int failAt = 0;; ++failAt) {
        SCOPED_TRACE(failAt);
        FailingReadIo io(failAt);
        CZipDoc::SetWriterIo(&io);
        const int result = Run(names, c.remove);
        CZipDoc::SetWriterIo(nullptr);
        if (!io.Failed()) {
            // Past the last read: the run writes the archive.
            EXPECT_EQ(result, 0);
            EXPECT_EQ(ResultCode, 0);
            break;
        }
        ++faults;
        ASSERT_EQ(result, 1);
        ASSERT_NE(ResultCode, 0);
        ASSERT_EQ(FilesIn(m_folder), files);
        if (c.existing) {
            ASSERT_EQ(m_folder.ReadFile("t.zip"), original);
        }
        ASSERT_LT(failAt, 1000);
    }
    // Two kept members at least: a header and a piece of bytes each.
    EXPECT_GE(faults, 4);
    EXPECT_NE(m_folder.ReadFile("t.zip"), original);
}

INSTANTIATE_TEST_SUITE_P(ReadFaults, ZipDocWriterReadFaultTest,
                         ::testing::Values(Case{"UpdateDeflated", true, 2, false, 0, false},
                                           Case{"UpdateStored", true, 0, false, 0, false},
                                           Case{"UpdateEncrypted", true, 3, true, 0, false},
                                           Case{"UpdateTranslated", true, 1, false, 1, false},
                                           Case{"NewArchive", false, 2, false, 0, false},
                                           Case{"Delete", true, 2, false, 0, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

} // namespace
