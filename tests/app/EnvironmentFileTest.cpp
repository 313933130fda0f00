// The environment file: its name, loading the settings, the writer with its
// replace through a temporary file, and the reader of the window records.
#include "app/base/EnvironmentFile.h"

#include "engine/job/ZipObject.h"
#include "framework/framework.h"
#include "support/GlobalStateTest.h"
#include "support/StoredBytes.h"
#include "support/TestFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the lowest byte first whatever the machine's own order, so 2 becomes the bytes 2, 0, 0, 0.
std::string Le32(uint32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// Uses the program's own encoder, so the records in the test files follow the layout the reader
// expects.
std::string Record(const FrameStateRecord& record)
{
    auto bytes = EncodeFrameStateRecord(record);
    return std::string(bytes.begin(), bytes.end());
}

// Builds a record the reader accepts. The placement length matters here: with 0 in it the record
// is passed over.
FrameStateRecord Usable(int32_t type, const char* path)
{
    FrameStateRecord record;
    record.type = type;
    // A path too long for the array would be cut, and it ends with a NUL in any case.
    std::snprintf(record.path.data(), record.path.size(), "%s", path);
    record.placement.length = FrameStateRecord::kPlacementLength;
    record.placement.showCmd = 3;
    return record;
}

// Settings that differ from the defaults in a string and an int, so a load
// shows whether it happened.
CZipObject ChangedSettings()
{
    CZipObject settings;
    settings.m_compressionLevel = 4;
    settings.m_temporaryFolder = "D:\\Scratch";
    return settings;
}

class EnvironmentFileTest : public GlobalStateTest
{
protected:
    // Each test starts from default settings, so a value that differs afterwards must have been
    // loaded.
    EnvironmentFileTest() { g_ZipObject = CZipObject(); }

    // Version 2, the changed settings, then tail.
    std::string File(const std::string& tail = "")
    {
        CZipObject settings = ChangedSettings();
        // This order is the file's layout: four bytes of version, the settings block, then the
        // window records one after another.
        return Le32(kEnvironmentVersion) + StoredBytes(settings) + tail;
    }
    void ExpectDefaults()
    {
        // Compared with a fresh object, so the check follows the defaults if they change.
        EXPECT_EQ(g_ZipObject.m_compressionLevel, CZipObject().m_compressionLevel);
        EXPECT_STREQ(g_ZipObject.m_temporaryFolder, CZipObject().m_temporaryFolder);
    }
    void ExpectChanged()
    {
        EXPECT_EQ(g_ZipObject.m_compressionLevel, 4);
        EXPECT_STREQ(g_ZipObject.m_temporaryFolder, "D:\\Scratch");
    }
    // The records the reader hands over, with the restoring flag seen by each.
    std::vector<FrameStateRecord> Restore(bool expectOpened = true)
    {
        std::vector<FrameStateRecord> seen;
        bool opened = RestoreEnvironmentRecords(m_path, g_ZipObject, [&](FrameStateRecord& working) {
            // The callback must be handed the global record itself, not a copy of it.
            EXPECT_EQ(&working, &g_FrameState);
            EXPECT_EQ(g_bRestoringEnvironment, 1);
            // The record has to be copied here, because the next one arrives in the same global
            // object.
            seen.push_back(working);
        });
        // Opened speaks only of the file: it is true even where the version is wrong or the
        // content is cut short.
        EXPECT_EQ(opened, expectOpened);
        EXPECT_EQ(g_bRestoringEnvironment, 0);
        return seen;
    }

    // Must stay above m_path, which is built from it when the fixture is constructed.
    TestFolder m_folder;
    std::string m_path = m_folder / "tester_qmx.env";
};

} // namespace

TEST(EnvironmentFilePath, UserNameOrDefault)
{
    EXPECT_EQ(EnvironmentFilePath("C:\\Program Files\\qmx", std::string("alice")),
              "C:\\Program Files\\qmx\\alice_qmx.env");
    // Without a user name the fixed word "default" takes its place in the file name.
    EXPECT_EQ(EnvironmentFilePath("C:\\qmx", std::nullopt), "C:\\qmx\\default_qmx.env");
}

TEST(EnvironmentFilePath, CurrentUserNameIsReadable)
{
    std::optional<std::string> name = CurrentUserName();
    ASSERT_TRUE(name.has_value());
    EXPECT_FALSE(name->empty());
}

TEST_F(EnvironmentFileTest, LoadTakesTheSettingsOfVersion2)
{
    m_folder.WriteFile("tester_qmx.env", File());
    LoadEnvironmentSettings(m_path, g_ZipObject);
    ExpectChanged();
}

TEST_F(EnvironmentFileTest, LoadKeepsDefaultsForAMissingFileOrAnotherVersion)
{
    LoadEnvironmentSettings(m_path, g_ZipObject);
    ExpectDefaults();
    // These are the values on both sides of the one accepted version. The settings block after the
    // word is whole, so nothing but the version can cause the refusal.
    for (uint32_t version : {0u, 1u, 3u}) {
        SCOPED_TRACE(version);
        CZipObject settings = ChangedSettings();
        m_folder.WriteFile("tester_qmx.env", Le32(version) + StoredBytes(settings));
        LoadEnvironmentSettings(m_path, g_ZipObject);
        ExpectDefaults();
    }
}

TEST_F(EnvironmentFileTest, ACutFileKeepsWhatWasThereBeforeTheCut)
{
    // The settings record loads all or nothing, so a block cut anywhere, or a
    // version word cut short, leaves the settings as they were.
    std::string whole = File();
    // Length 2 ends inside the version word, 6 leaves only two bytes of the settings block, and
    // the last one lacks a single byte.
    for (size_t length : {size_t{2}, size_t{6}, size_t{100}, whole.size() - 1}) {
        SCOPED_TRACE(length);
        m_folder.WriteFile("tester_qmx.env", whole.substr(0, length));
        LoadEnvironmentSettings(m_path, g_ZipObject);
        ExpectDefaults();
        // The reader of the records loads the settings as well, so the defaults are checked again
        // after it.
        EXPECT_TRUE(Restore().empty());
        ExpectDefaults();
    }
}

TEST_F(EnvironmentFileTest, SaveWritesVersionAndSettingsBlockOnly)
{
    g_ZipObject = ChangedSettings();
    ASSERT_TRUE(SaveEnvironmentFile(m_path, g_ZipObject));
    EXPECT_EQ(m_folder.ReadFile("tester_qmx.env"), File());
    // Only the finished file may be left in the folder, with no temporary file beside it.
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"tester_qmx.env"});
    // Back to defaults, or the check after loading would pass on the values set above.
    g_ZipObject = CZipObject();
    LoadEnvironmentSettings(m_path, g_ZipObject);
    ExpectChanged();
}

TEST_F(EnvironmentFileTest, SavingOverAFileWithRecordsRemovesThem)
{
    m_folder.WriteFile("tester_qmx.env", File(Record(Usable(FrameStateRecord::typeArchive, "C:\\a.zip"))));
    // Proves that the record was readable before the save, without which the empty result at the
    // end would show nothing.
    ASSERT_EQ(Restore().size(), 1u);
    ASSERT_TRUE(SaveEnvironmentFile(m_path, g_ZipObject));
    EXPECT_EQ(m_folder.ReadFile("tester_qmx.env"), File());
    EXPECT_TRUE(Restore().empty());
}

TEST_F(EnvironmentFileTest, AFailedWriteLeavesTheOldFileAsItWas)
{
    std::string old = File(Record(Usable(FrameStateRecord::typeMainFrame, "")));
    m_folder.WriteFile("tester_qmx.env", old);
    // The callback writes some bytes and then throws, as on a full disk. The exception must end
    // inside the function and come back as false.
    bool replaced = WriteFileReplacing(m_path, [](CFile& file) {
        file.Write("partial", 7);
        AfxThrowFileException(CFileException::diskFull);
    });
    EXPECT_FALSE(replaced);
    // The partial bytes went to the temporary file, so the old one is unchanged to the last byte,
    // its record included.
    EXPECT_EQ(m_folder.ReadFile("tester_qmx.env"), old);
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"tester_qmx.env"});
}

TEST_F(EnvironmentFileTest, SaveIntoAMissingFolderFails)
{
    // The folder does not exist, and saving must fail without creating it.
    EXPECT_FALSE(SaveEnvironmentFile(m_folder / "absent\\tester_qmx.env", g_ZipObject));
    EXPECT_TRUE(m_folder.Names().empty());
}

TEST_F(EnvironmentFileTest, RestoreOfAMissingFileReportsFalse)
{
    EXPECT_TRUE(Restore(false).empty());
    ExpectDefaults();
}

TEST_F(EnvironmentFileTest, RestoreReadsSettingsAndHandsUsableRecordsInOrder)
{
    // Stands between two good records in the file, so it has to be skipped without ending the
    // reading.
    FrameStateRecord broken = Usable(FrameStateRecord::typeNavigator, "C:\\Data");
    broken.placement.length = 0;
    FrameStateRecord navigator = Usable(FrameStateRecord::typeNavigator, "C:\\Data");
    // A negative node has to come through the writing and reading unchanged.
    navigator.folderNode = -1;
    FrameStateRecord archive = Usable(FrameStateRecord::typeArchive, "C:\\a.zip");
    m_folder.WriteFile("tester_qmx.env", File(Record(navigator) + Record(broken) + Record(archive)));

    std::vector<FrameStateRecord> seen = Restore();
    ExpectChanged();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], navigator);
    EXPECT_EQ(seen[1], archive);
}

TEST_F(EnvironmentFileTest, RestoreCreatesNothingFromAFileEndingAfterTheSettingsOrAShortTail)
{
    // With 0 the file ends right after the settings; with 300 a record has begun but is cut off.
    // Neither may produce a window, yet the settings still load.
    for (size_t tail : {0u, 300u}) {
        SCOPED_TRACE(tail);
        m_folder.WriteFile("tester_qmx.env", File(Record(Usable(FrameStateRecord::typeMainFrame, "")).substr(0, tail)));
        EXPECT_TRUE(Restore().empty());
        ExpectChanged();
        // Reset for the next round, where ExpectChanged would otherwise pass without a load.
        g_ZipObject = CZipObject();
    }
}

TEST_F(EnvironmentFileTest, RestoreOfAnotherVersionKeepsDefaultsAndReadsNoRecords)
{
    CZipObject settings = ChangedSettings();
    // The record itself is good, so only the version keeps it from being read.
    m_folder.WriteFile("tester_qmx.env",
                       Le32(3) + StoredBytes(settings) + Record(Usable(FrameStateRecord::typeMainFrame, "")));
    EXPECT_TRUE(Restore().empty());
    ExpectDefaults();
}

TEST_F(EnvironmentFileTest, RestoreReadsNoRecordsAfterASettingsBlockOfANewerSchema)
{
    std::string file = File(Record(Usable(FrameStateRecord::typeMainFrame, "")));
    // Byte 4 is the first one after the four of the version, so the version stays valid and only
    // the block is changed.
    file[4] = 4; // the settings block's schema word
    m_folder.WriteFile("tester_qmx.env", file);
    EXPECT_TRUE(Restore().empty());
    ExpectDefaults();
}

TEST_F(EnvironmentFileTest, AFrameworkExceptionFromAWindowEndsTheRestore)
{
    m_folder.WriteFile("tester_qmx.env", File(Record(Usable(FrameStateRecord::typeArchive, "C:\\gone.zip")) +
                                              Record(Usable(FrameStateRecord::typeArchive, "C:\\b.zip"))));
    int calls = 0;
    // The result is still true, because the file was opened, although the callback threw.
    EXPECT_TRUE(RestoreEnvironmentRecords(m_path, g_ZipObject, [&](FrameStateRecord&) {
        ++calls;
        AfxThrowFileException(CFileException::fileNotFound);
    }));
    // The first record ended the restore, so the second, a good one, is not handed over.
    EXPECT_EQ(calls, 1);
    // The flag must be cleared on the way out through an exception too, or the program would go on
    // as if it were still restoring.
    EXPECT_EQ(g_bRestoringEnvironment, 0);
}
