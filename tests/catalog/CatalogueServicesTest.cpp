// Catalogue services: volume identity, file descriptions, opening checks,
// the scanner search, and the Keenpack source tree with folders added to a
// zip job.
#include "CatalogueWorld.h"

#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Volumes.h"
#include "support/GlobalStateTest.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// Drives whose labels and serials the test sets.
class FakeVolumes : public CVolumes
{
public:
    // Installing this object returns the volumes used until now, which the destructor puts back.
    // Nested fakes must therefore go in the reverse order of their creation.
    FakeVolumes() { m_previous = Install(this); }
    ~FakeVolumes() override { Install(m_previous); }
    UINT DriveType(const char*) override { return DRIVE_FIXED; }
    bool VolumeInformation(const char* root, std::string& label, DWORD& serial) override
    {
        roots.push_back(root);
        if (std::string(root) == "Q:\\")
            return false;
        label = "SHARE";
        serial = 0x1234;
        return true;
    }
    std::string MapPath(const std::string& path) override { return path; }

    std::vector<std::string> roots;

private:
    CVolumes* m_previous;
};

TEST(VolumeId, RootsOfDrivesAndShares)
{
    FakeVolumes volumes;
    VolumeId id;
    EXPECT_TRUE(CComputerDoc::GetVolumeId("C:\\dir\\file.txt", id, FALSE));
    // Drive numbers count from A as 0, so C is 2.
    EXPECT_EQ(id.drive, 2);
    EXPECT_EQ(id.root, "C:\\");
    // With FALSE as the last argument the label and serial are not asked for, and informationRead
    // stays 0.
    EXPECT_EQ(id.informationRead, 0);
    // A share has no letter, so its drive is -1. Its root ends after the share name, with a
    // backslash that is added even when the path stops there, as in the third call.
    EXPECT_TRUE(CComputerDoc::GetVolumeId("\\\\server\\share\\dir\\file", id, TRUE));
    EXPECT_EQ(id.drive, -1);
    EXPECT_EQ(id.root, "\\\\server\\share\\");
    EXPECT_EQ(id.label, "SHARE");
    EXPECT_EQ(id.informationRead, 1);
    EXPECT_TRUE(CComputerDoc::GetVolumeId("\\\\server\\share", id, FALSE));
    EXPECT_EQ(id.root, "\\\\server\\share\\");
    // The root itself is well formed; the call fails because the information it was told to read
    // cannot be had.
    EXPECT_FALSE(CComputerDoc::GetVolumeId("Q:\\x", id, TRUE));
}

TEST(VolumeId, TwoLettersOfOneShareAreOneVolumeByTheirInformation)
{
    FakeVolumes volumes;
    VolumeId x, y;
    ASSERT_TRUE(CComputerDoc::GetVolumeId("X:\\a", x, TRUE));
    ASSERT_TRUE(CComputerDoc::GetVolumeId("Y:\\b", y, TRUE));
    EXPECT_FALSE(CComputerDoc::IsSameVolume(x, y, FALSE));
    EXPECT_TRUE(CComputerDoc::IsSameVolume(x, y, TRUE));
    VolumeId again;
    CComputerDoc::GetVolumeId("x:\\other", again, FALSE);
    EXPECT_FALSE(CComputerDoc::IsSameVolume(x, again, FALSE));   // root texts compare exactly
}

TEST(DescribeFile, NameSizeAndDateInLowerCase)
{
    TestFolder folder;
    folder.WriteFile("Report.TXT", std::string(1234, 'r'));
    std::string path = folder / "Report.TXT";
    // The fields are year, month, day of week, day and hour: noon on 5 July 1998, local time.
    // SystemTimeToFileTime ignores the day of week, so 0 does no harm.
    SYSTEMTIME local = {1998, 7, 0, 5, 12, 0, 0, 0};
    FILETIME localTime, utc;
    SystemTimeToFileTime(&local, &localTime);
    // File times are kept in UTC. Without this step the date shown could shift in zones far from
    // UTC.
    LocalFileTimeToFileTime(&localTime, &utc);
    // The handle shares nothing, so it must be closed before CanOpenFile tries the same file
    // below.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    SetFileTime(h, nullptr, nullptr, &utc);
    CloseHandle(h);
    CString text;
    EXPECT_EQ(CComputerDoc::DescribeFile(text, path.c_str()), 0);
    EXPECT_STREQ(text, "report.txt    1,234    jul-05-1998");
    // A missing file returns 1 and empties the text, so the description from the call before does
    // not linger.
    EXPECT_EQ(CComputerDoc::DescribeFile(text, (folder / "missing").c_str()), 1);
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(CanOpenFile(path.c_str()));
    EXPECT_FALSE(CanOpenFile((folder / "missing").c_str()));
}

TEST(ScannerSearch, TheSkipCountPassesOverEarlierMatches)
{
    CatalogueWorld world;
    int tools = world.Folder(world.drive, "Tools");
    AddFile(world.doc, tools, "readme.txt");
    AddFile(world.doc, tools, "scan.exe");
    int deeper = world.Folder(tools, "Av");
    AddFile(world.doc, deeper, "F-PROT.EXE");
    ScannerHit hit;
    int skip = 0;
    // Tools itself holds one match, scan.exe, as readme.txt is passed over. Skipping one match
    // thus finds nothing with FALSE, while TRUE goes on into Av and finds F-PROT.EXE. skip is set
    // again before each search, so no call depends on what the last one left in it.
    EXPECT_TRUE(world.doc.FindScannerProgram(tools, hit, skip, FALSE));
    EXPECT_EQ(hit.path, "C:\\Tools\\scan.exe");
    // The parameters come back as a template, with %a and %r not yet filled in.
    EXPECT_EQ(hit.parameters, "/nomem %a /all /sub /report %r");
    EXPECT_EQ(hit.minimize, 1);
    skip = 1;
    EXPECT_FALSE(world.doc.FindScannerProgram(tools, hit, skip, FALSE));
    skip = 1;
    EXPECT_TRUE(world.doc.FindScannerProgram(tools, hit, skip, TRUE));
    EXPECT_EQ(hit.path, "C:\\Tools\\Av\\F-PROT.EXE");
}

class KeenpackTreeTest : public GlobalStateTest
{
protected:
    void SetUp() override
    {
        data = world.Folder(world.drive, "Data");
        sub = world.Folder(data, "Sub");
        AddFile(world.doc, data, "one.txt", 10);
        AddFile(world.doc, data, "two.doc", 20);
        AddFile(world.doc, sub, "three.txt", 30);
        g_ZipObject.m_pCurrentDocument = &doc;
        g_ZipObject.m_keenpackOff = FALSE;
        g_ZipObject.m_keepTree = TRUE;
        g_ZipObject.m_includeFolderEntries = FALSE;
        // The target lies outside Data, so by default no file is left out for being the archive
        // itself.
        g_ZipObject.m_targetPath = "C:\\elsewhere.zip";
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        // Members are linked by index and -1 ends the chain, so the names come in chain order, not
        // in array order.
        for (int m = doc.m_nFirstMember; m != -1; m = doc.m_pMembers[m].next)
            names.push_back(doc.MemberName(m));
        return names;
    }

    // The world is built before SetUp runs and installs itself as the global catalogue. Members
    // are destroyed in reverse order, so doc goes while the world still exists.
    CatalogueWorld world;
    CZipDoc doc;
    int data = -1, sub = -1;
};

TEST_F(KeenpackTreeTest, MirrorPathFindsOrMakesTheNodesOfAPath)
{
    CComputerDoc& tree = doc.m_sourceTree;
    ASSERT_EQ(tree.BuildKeenpackRoots(), 1);
    EXPECT_STREQ(tree.FolderName(tree.m_nRoot), "Desktop");
    EXPECT_EQ(tree.m_pFolders[tree.m_nRoot].flags & (FN_ROOT | FN_DESKTOP), FN_ROOT | FN_DESKTOP);
    const int computer = tree.m_pFolders[tree.m_nRoot].firstChild;
    EXPECT_STREQ(tree.FolderName(computer), "My Computer");

    int node = computer;
    // Without leave to make nodes, a missing path gives 2. The node is an in-out argument, so it
    // is set back to the start before the next try.
    EXPECT_EQ(tree.MirrorPath("C:\\Data\\Sub", node, TRUE, FALSE), 2);
    node = computer;
    ASSERT_EQ(tree.MirrorPath("C:\\Data\\Sub", node, TRUE, TRUE), 0);
    EXPECT_STREQ(tree.FolderName(node), "Sub");
    // In a mirror node firstFile holds the index of the catalogue folder it mirrors, not a file
    // record.
    EXPECT_EQ(tree.m_pFolders[node].firstFile, sub);
    int drive = tree.m_pFolders[computer].firstChild;
    EXPECT_TRUE(tree.m_pFolders[drive].flags & FN_DRIVE);
    EXPECT_EQ(tree.m_pFolders[drive].drive, 2);
    EXPECT_EQ(tree.m_pFolders[drive].firstFile, world.drive);
    int again = computer;
    // The lookup ignores case and must find the node made above, not a second one.
    EXPECT_EQ(tree.MirrorPath("c:\\DATA\\sub", again, TRUE, FALSE), 0);
    EXPECT_EQ(again, node);
}

TEST_F(KeenpackTreeTest, AddingAFolderAddsItsFilesAndASourceRecord)
{
    // The mask leaves out two.doc, TRUE takes in Sub, and names are formed relative to the drive,
    // hence Data/ in front.
    ASSERT_EQ(world.doc.AddFolderToZip(data, TRUE, world.drive, "*.txt", 0), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Data/one.txt", "Data/Sub/three.txt"}));
    int first = doc.m_nFirstMember;
    EXPECT_EQ(doc.m_pMembers[first].status, KS_NEW);
    EXPECT_EQ(doc.m_pMembers[first].number, -1);
    // The size is the one given to the catalogue record, as these files do not exist on disk.
    EXPECT_EQ(doc.m_pMembers[first].central.uncompressedSize, 10u);
    EXPECT_NE(doc.m_pMembers[first].sourceFolder, -1);
    ASSERT_NE(doc.m_nFirstSource, -1);
    const KeenpackSourceRecord& r = doc.m_pSources[doc.m_nFirstSource];
    EXPECT_STREQ(doc.NameAt(r.name), "*.txt");
    EXPECT_EQ(r.folder, doc.m_pMembers[first].sourceFolder);
    EXPECT_STREQ(doc.m_sourceTree.FolderName(r.baseFolder), "C:");   // as the folder list names a drive
    EXPECT_TRUE(r.optionWord & kOptionValid);

    // The same files again: each catalogue file is matched already.
    ASSERT_EQ(world.doc.AddFolderToZip(data, TRUE, world.drive, "*.txt", 0), 0);
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(KeenpackTreeTest, AFileOfAnotherToolsArchiveIsReplacedNotAddedTwice)
{
    doc.m_centralHeader = CentralHeader{};
    // AddMember is called with the header already filled in; 12 is the length of Data/one.txt.
    doc.m_centralHeader.nameLength = 12;
    int foreign = doc.AddMember("Data/one.txt", nullptr, nullptr, -1, KS_NON_KEENPACK, 0, -1, 0, 0, -1, -1);
    ASSERT_EQ(world.doc.AddFolderToZip(data, FALSE, world.drive, "one.txt", 0), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"Data/one.txt"});
    // The member is matched by its name and keeps its index; its status changes from
    // KS_NON_KEENPACK to KS_PRESENT.
    EXPECT_EQ(doc.m_pMembers[foreign].status, KS_PRESENT);
}

TEST_F(KeenpackTreeTest, TheTargetArchiveIsNotAddedToItself)
{
    // The target is recognised by its path, whatever its extension. With no mask both files of
    // Data would qualify, so one.txt alone shows that two.doc was held back.
    g_ZipObject.m_targetPath = "C:\\Data\\two.doc";
    ASSERT_EQ(world.doc.AddFolderToZip(data, FALSE, -1, nullptr, 0), 0);
    EXPECT_EQ(Names(), std::vector<std::string>{"Data/one.txt"});
}

TEST_F(KeenpackTreeTest, PastTheCapacityTheMessageComesOnceAndNothingIsAdded)
{
    ASSERT_EQ(doc.m_sourceTree.BuildKeenpackRoots(), 1);
    KeenpackSourceRecord body{};
    // The long mask makes each record large, so few rounds are needed to leave at most 10 bytes of
    // the capacity.
    std::string mask(250, 'm');
    while (doc.KeenpackDataLength() < kKeenpackCapacity - 10)
        doc.AddSourceRecord(body, mask.c_str(), doc.m_nLastSource, -1);
    ScriptedPrompts prompts(IDOK);
    EXPECT_EQ(world.doc.AddFolderToZip(data, FALSE, -1, nullptr, 0), 1);
    EXPECT_EQ(world.doc.AddFolderToZip(sub, FALSE, -1, nullptr, 0), 1);
    EXPECT_TRUE(Names().empty());
    // Both calls are refused with 1, but the second shows no further message.
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Keenpack capacity reached -\n\n No more files may be added to Zip !");
    EXPECT_EQ(prompts.Seen()[0].caption, "Warning");
}

} // namespace
