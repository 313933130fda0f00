/*
 * Checks the settings object against bytes and values written out by hand: its stored form, the
 * migration of schema 2, the packed option word, and the name, path and time helpers around a job.
 * DefaultBlock builds the expected default block with Block, while Store and Load pass an object
 * through an in-memory archive, so the layout can be compared byte for byte. The default size of
 * 1251 bytes is the base for the size checks of the other tests. The tests that need real files
 * work in a TestFolder.
 */
#include "engine/job/ZipObject.h"

#include "catalog/CatalogueFixtures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The settings block built by hand, field by field, as the control.
struct Block
{
    std::vector<uint8_t> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { U8(v & 0xFF); U8(v >> 8); }
    void U32(uint32_t v) { U16(v & 0xFFFF); U16(v >> 16); }
    void Ints(std::initializer_list<uint32_t> values) { for (uint32_t v : values) U32(v); }
    // One length byte, then the characters without a terminating zero. This holds for the short
    // strings used here; a long one takes a longer prefix, as the round-trip test counts.
    void Str(const std::string& s) { U8(static_cast<uint8_t>(s.size())); bytes.insert(bytes.end(), s.begin(), s.end()); }
    void Fill(size_t n, uint8_t v) { bytes.insert(bytes.end(), n, v); }
};

std::vector<uint8_t> DefaultBlock(uint16_t schema = 3)
{
    Block b;
    b.U16(schema);
    // The display font takes 60 bytes: five 32-bit numbers, eight single bytes and a face name
    // field of 32, here the 5 letters of Arial and 27 zeros.
    b.Ints({static_cast<uint32_t>(-12), 0, 0, 0, 400});
    for (uint8_t v : {0, 0, 0, 0, 3, 2, 1, 0x22})
        b.U8(v);
    for (char c : std::string("Arial"))
        b.U8(static_cast<uint8_t>(c));
    b.Fill(27, 0);
    b.Ints({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    b.Str("C:\\My Zip files");
    b.Ints({1, 1});
    b.Str("C:\\Unzipped");
    b.Ints({1});
    b.Ints({1, 1, 1, 1, 1, 1});          // view filters
    b.Ints({0, 1, 1, 0, 1});             // old editions, the flag after, orphans, advanced, no replace prompt
    // The spare area, bytes 190 to 1169 of the default block; a block cut at 1000 bytes therefore
    // ends inside it.
    b.Fill(980, 0);
    b.Ints({1, 1, 2});
    b.Str("C:\\TEMP");
    b.Ints({0, 0, 1, 1, 0, 0});
    b.Ints({0});                         // archive date slot
    b.Ints({0, 0});
    b.Str("");                           // password slot
    b.Ints({1, 0, 0, 0, 0, 0});
    return b.bytes;
}

std::vector<uint8_t> Store(const CZipObject& z)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CZipObject&>(z).Serialize(ar);
        // Closed before the length is taken, so that what the archive still buffers reaches the
        // file.
        ar.Close();
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void Load(CZipObject& z, std::vector<uint8_t> bytes)
{
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    z.Serialize(ar);
}

} // namespace

TEST(ZipObject, DefaultSettingsBlockIsByteExact)
{
    CZipObject z;
    std::vector<uint8_t> bytes = Store(z);
    EXPECT_EQ(bytes.size(), 1251u);
    EXPECT_EQ(bytes, DefaultBlock());
}

TEST(ZipObject, CreatedByClassName)
{
    CObject* o = CRuntimeClass::CreateObject("CZipObject");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsKindOf(RUNTIME_CLASS(CZipObject)));
    EXPECT_EQ(RUNTIME_CLASS(CZipObject)->m_wSchema, 3u);
    delete o;
}

TEST(ZipObject, SettingsRoundTripWithoutThePassword)
{
    CZipObject z;
    z.m_displayFont.lfHeight = -20;
    std::strcpy(z.m_displayFont.lfFaceName, "Courier New");
    z.m_openZipWhenDone = FALSE;
    z.m_defaultZipFolder = std::string(300, 'z').c_str();   // a long string
    z.m_showAbandoned = FALSE;
    z.m_keepOldEditions = TRUE;
    z.m_spare[979] = 0x5A;
    z.m_spare[980] = 0x77;                                   // not stored
    z.m_compressionLevel = 4;
    z.m_eolTranslation = 2;
    z.m_archiveDate = 2;                                     // not stored
    z.m_usePassword = TRUE;
    z.m_password = "secret";
    z.m_controlPanelTop = 345;
    z.m_optionFlag9 = TRUE;
    std::vector<uint8_t> bytes = Store(z);
    // 300 characters replace the 15 of the default folder, and the length prefix grows by 2 bytes:
    // 1251 + 300 + 2 - 15 = 1538. The password adds nothing, so its text is not in the block.
    EXPECT_EQ(bytes.size(), 1251u + 300 + 2 - 15);

    CZipObject back;
    back.m_usePassword = TRUE;
    back.m_password = "from before";
    Load(back, bytes);
    EXPECT_EQ(back.m_displayFont.lfHeight, -20);
    EXPECT_STREQ(back.m_displayFont.lfFaceName, "Courier New");
    EXPECT_FALSE(back.m_openZipWhenDone);
    EXPECT_EQ(back.m_defaultZipFolder.GetLength(), 300);
    EXPECT_FALSE(back.m_showAbandoned);
    EXPECT_TRUE(back.m_keepOldEditions);
    EXPECT_EQ(back.m_spare[979], 0x5A);
    EXPECT_EQ(back.m_spare[980], 0);
    EXPECT_EQ(back.m_compressionLevel, 4);
    EXPECT_EQ(back.m_eolTranslation, 2);
    EXPECT_EQ(back.m_archiveDate, 0);
    EXPECT_EQ(back.m_controlPanelTop, 345);
    EXPECT_TRUE(back.m_optionFlag9);
    EXPECT_FALSE(back.m_usePassword);
    EXPECT_TRUE(back.m_password.IsEmpty());
    // Loading switched the flag off in back, so z has to match before the blocks can be equal. The
    // archive date, spare byte 980 and the password still differ between the two, and must not
    // show.
    z.m_usePassword = FALSE;
    EXPECT_EQ(Store(back), Store(z)) << "what is stored comes back";
}

TEST(ZipObject, SchemaTwoMigratesAndLaterSchemasAreRefused)
{
    // The options set here are the opposite of what migration gives them, so that one left alone
    // would show. The compression level is the exception: it must come through as 3.
    CZipObject stored;
    stored.m_openZipWhenDone = TRUE;
    stored.m_openTargetFolder = FALSE;
    stored.m_showNew = stored.m_showOrphaned = FALSE;
    stored.m_keepOldEditions = TRUE;
    stored.m_keepOrphans = FALSE;
    stored.m_flagAfterKeepOld = FALSE;
    stored.m_showAdvancedButtons = TRUE;
    stored.m_noReplacePrompt = TRUE;
    stored.m_compressionLevel = 3;
    std::vector<uint8_t> bytes = Store(stored);

    for (uint16_t schema : {0, 1, 3})
    {
        bytes[0] = static_cast<uint8_t>(schema);
        CZipObject z;
        Load(z, bytes);
        EXPECT_TRUE(z.m_keepOldEditions) << "schema " << schema << " reads as it is";
        EXPECT_EQ(z.m_compressionLevel, 3);
    }

    bytes[0] = 2;
    CZipObject migrated;
    Load(migrated, bytes);
    // Migration gives fixed values, not the constructor's defaults: m_noReplacePrompt ends FALSE,
    // where the default block holds 1.
    EXPECT_FALSE(migrated.m_openZipWhenDone);
    EXPECT_TRUE(migrated.m_openTargetFolder);
    EXPECT_TRUE(migrated.m_showNew && migrated.m_showChanged && migrated.m_showUnchanged &&
                migrated.m_showOrphaned && migrated.m_showNonKeenpack && migrated.m_showAbandoned);
    EXPECT_FALSE(migrated.m_keepOldEditions);
    EXPECT_TRUE(migrated.m_keepOrphans);
    EXPECT_TRUE(migrated.m_flagAfterKeepOld);
    EXPECT_FALSE(migrated.m_showAdvancedButtons);
    EXPECT_FALSE(migrated.m_noReplacePrompt);
    EXPECT_EQ(migrated.m_compressionLevel, 3);

    // Refused or cut short: nothing of the block is taken.
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        int cause;
    };
    std::vector<uint8_t> schema4 = bytes;
    schema4[0] = 4;
    // 1000 bytes end within the spare area, so the load runs out with many fields already read,
    // and the object must still come out untouched. Schema 3 leaves the length as the only cause.
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 1000);
    cut[0] = 3;
    const Case cases[] = {
        {"schema 4", schema4, CArchiveException::badSchema},
        {"cut short", cut, CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
    {
        CZipObject z;
        // Neither the default of 2 nor the 3 in the block, so a reset and a partial load would
        // both be noticed.
        z.m_compressionLevel = 1;
        try
        {
            Load(z, c.bytes);
            ADD_FAILURE() << c.what << " loaded";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
        EXPECT_EQ(z.m_compressionLevel, 1) << c.what;
        EXPECT_EQ(Store(z).size(), 1251u);
    }
}

TEST(ZipObject, OptionWordPackAndApply)
{
    CZipObject z;
    // The defaults come to 0xA822: bit 15 marks the word as valid, the low three bits are the
    // level, 2, and 0x0020 is the kept folder tree.
    EXPECT_EQ(z.PackOptionWord(), 0x8000 | 0x0800 | 0x2000 | 0x0020 | 2);
    z.m_compressionLevel = 9;                       // out of range: packed as Maximum
    z.m_includeFolderEntries = TRUE;
    z.m_eolTranslation = 2;
    z.m_pathMode = 1;
    z.m_usePassword = TRUE;
    z.m_optionFlag8 = z.m_optionFlag9 = TRUE;
    z.m_keepOldEditions = TRUE;
    // Level 9 is packed as 4 in bits 0-2. Bits 3 to 13 are then all set except bit 10, and bit 15
    // marks the word as valid.
    EXPECT_EQ(z.PackOptionWord(), 0xBBFC);

    struct Case
    {
        uint16_t word;
        int eolBefore;
        int level;
        int eolAfter;
        BOOL keepTree;
    };
    // Bit 4 only says that line ends are translated, not which way: 0x8031 keeps an existing 2,
    // while 0x8011 turns 0 into 1. Once bit 15 is set, 0x0020 decides m_keepTree.
    const Case cases[] = {
        {0x7FFF, 2, 4, 2, TRUE},       // no bit 15: nothing changes
        {0x8000, 2, 0, 0, FALSE},
        {0x8007, 0, 4, 0, FALSE},      // level 7 clamped to Maximum
        {0x8031, 2, 1, 2, TRUE},       // a CR LF to LF member stays CR LF to LF
        {0x8011, 0, 1, 1, FALSE},
    };
    for (const Case& c : cases)
    {
        CZipObject a;
        a.m_compressionLevel = 4;
        a.m_eolTranslation = c.eolBefore;
        a.ApplyOptionWord(c.word);
        EXPECT_EQ(a.m_compressionLevel, c.level) << std::hex << c.word;
        EXPECT_EQ(a.m_eolTranslation, c.eolAfter) << std::hex << c.word;
        EXPECT_EQ(a.m_keepTree, c.keepTree) << std::hex << c.word;
    }
    CZipObject cleared;
    cleared.ApplyOptionWord(0x8000);
    EXPECT_EQ(cleared.PackOptionWord(), 0x8000) << "0x8000 clears every flag of bits 3-13";

    CZipObject a;
    a.ApplyOptionWord(0xBBFC);
    EXPECT_EQ(a.PackOptionWord(), 0xBBFC);

    uint16_t word;
    int kind;
    uint16_t date;
    z.m_jobKind = 2;
    z.m_archiveDate = 1;
    z.SaveJobOptions(word, kind, date);
    CZipObject r;
    r.RestoreJobOptions(word, kind, date);
    EXPECT_EQ(r.PackOptionWord(), word);
    EXPECT_EQ(r.m_jobKind, 2);
    EXPECT_EQ(r.m_archiveDate, 1);
}

TEST(ZipObject, NameSummaryStopsAfterTwoHundredCharacters)
{
    CZipObject z;
    z.AddToNameSummary("first.txt");
    z.AddToNameSummary("second.txt");
    EXPECT_STREQ(z.m_nameSummary, "first.txt,   second.txt");
    // Each entry counts its length plus 2, the last one too: 9 + 2 + 10 + 2 = 23. The count does
    // not measure the text itself, whose separator is four characters long.
    EXPECT_EQ(z.m_summaryLength, 9 + 2 + 10 + 2);
    for (int i = 0; i < 40; ++i)
        z.AddToNameSummary("a-longer-name.doc");
    std::string s = z.m_nameSummary.str();
    EXPECT_EQ(s.substr(s.size() - 3), "...");
    // The first ellipsis found is also the one at the end, so later names add nothing more.
    EXPECT_EQ(s.find("..."), s.size() - 3) << "once";
    EXPECT_GT(z.m_summaryLength, CZipObject::kSummaryLimit);
    EXPECT_LT(s.size(), 260u);

    CZipObject f;
    f.AddFolderToSummary("C:\\Data");
    EXPECT_STREQ(f.m_nameSummary, "C:\\Data\\*.*");
    EXPECT_EQ(f.m_summaryEntries, 1);
    CComputerDoc catalogue;
    int data = AddFolder(catalogue, -1, "Data");
    int old = AddFolder(catalogue, data, "Old");
    f.AddFolderToSummary(catalogue, old);
    EXPECT_STREQ(f.m_nameSummary, "C:\\Data\\*.*,   Data\\Old\\*.*");
    EXPECT_EQ(f.m_summaryEntries, 2);
}

TEST(ZipObject, NamesAndPaths)
{
    struct Case
    {
        const char* name;
        const char* after;
    };
    // The dot counts: myzip and unzip end in the right letters but still get the extension, while
    // .ZIP in any of these spellings is accepted. An empty name stays empty instead of turning
    // into a bare .zip.
    const Case cases[] = {
        {"archive", "archive.zip"}, {"a", "a.zip"},         {"myzip", "myzip.zip"}, {"unzip", "unzip.zip"},
        {"OLD.ZIP", "OLD.ZIP"},     {"x.Zip", "x.Zip"},     {"abc", "abc.zip"},     {"", ""},
    };
    for (const Case& c : cases)
    {
        CString name = c.name;
        CZipObject::AddZipExtension(name);
        EXPECT_STREQ(name, c.after) << c.name;
    }

    CZipObject z;
    z.m_archiveFileName = "Backup.2024.zip";
    z.m_extractFolder = "C:\\Out";
    // Only the last extension goes, so the inner dot stays. The call appends to m_extractFolder,
    // which is why the folder is set again before the next one; a root that ends in a backslash
    // gets no second one.
    z.MakeSubfolderTarget();
    EXPECT_STREQ(z.m_extractFolder, "C:\\Out\\Backup.2024");
    z.m_extractFolder = "C:\\";
    z.m_archiveFileName = "plain";
    z.MakeSubfolderTarget();
    EXPECT_STREQ(z.m_extractFolder, "C:\\plain");

    z.m_targetPath = "C:\\Zips\\Set.zip";
    EXPECT_TRUE(z.IsTargetPath("c:\\zips\\SET.ZIP"));
    EXPECT_TRUE(z.IsTargetPath("C:\\Zips\\Other\\..\\Set.zip"));
    EXPECT_FALSE(z.IsTargetPath("C:\\Zips\\Set.zip.bak"));
    EXPECT_FALSE(z.IsTargetPath(""));

    z.ClearJob();
    EXPECT_EQ(z.m_jobKind, CZipObject::jobNone);
    EXPECT_EQ(z.m_pCurrentDocument, nullptr);
}

TEST(ZipObject, TargetExists)
{
    TestFolder folder;
    folder.WriteFile("here.zip", "PK");
    EXPECT_TRUE(CZipObject::TargetExists((folder / "here.zip").c_str()));
    EXPECT_FALSE(CZipObject::TargetExists((folder / "missing.zip").c_str()));
    // Held by another program without sharing: it exists all the same.
    HANDLE held = CreateFileA((folder / "here.zip").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Share mode 0 makes a second open fail, so existence cannot be judged by whether the file
    // opens.
    EXPECT_TRUE(CZipObject::TargetExists((folder / "here.zip").c_str()));
    CloseHandle(held);
}

TEST(ZipObject, ArchiveTimeFromNewestOrOldestMember)
{
    TestFolder folder;
    folder.WriteFile("a.zip", "PK");
    // The date decides before the time: the newest, index 3, has the lowest time of day and the
    // oldest, index 2, the highest. Comparing times first would pick both wrong.
    const DosStamp members[] = {{0x5A21, 0x6000}, {0x5A21, 0x7000}, {0x4A21, 0x9000}, {0x5B01, 0x0000}};
    struct Case
    {
        uint16_t choice;
        int expected;   // index into members, -1: left as written
    };
    const Case cases[] = {{0, -1}, {1, 3}, {2, 2}};
    for (const Case& c : cases)
    {
        CZipObject z;
        z.m_targetPath = (folder / "a.zip").c_str();
        z.m_archiveDate = c.choice;
        FILETIME before = {};
        HANDLE h = CreateFileA(z.m_targetPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               0, nullptr);
        GetFileTime(h, nullptr, nullptr, &before);
        CloseHandle(h);
        z.SetArchiveTime(members);
        FILETIME after = {};
        FILETIME local;
        h = CreateFileA(z.m_targetPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                        nullptr);
        GetFileTime(h, nullptr, nullptr, &after);
        CloseHandle(h);
        if (c.expected < 0)
        {
            EXPECT_EQ(CompareFileTime(&before, &after), 0);
            continue;
        }
        // The stamps are local time while GetFileTime gives UTC, so the time is converted before
        // the two are compared.
        FileTimeToLocalFileTime(&after, &local);
        WORD date = 0;
        WORD time = 0;
        FileTimeToDosDateTime(&local, &date, &time);
        EXPECT_EQ(date, members[c.expected].date) << c.choice;
        EXPECT_EQ(time, members[c.expected].time) << c.choice;
    }
    CZipObject none;
    none.m_targetPath = (folder / "a.zip").c_str();
    none.m_archiveDate = 1;
    // With no members there is no stamp to choose; the call has to return without reading one.
    none.SetArchiveTime({});
}
