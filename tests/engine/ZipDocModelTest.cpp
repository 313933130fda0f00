// The archive document's model: cleaned names, masks, adding members,
// selection, and the lookups and rules that depend on Keenpack data.
#include "engine/archive/ArchiveMemberSorts.h"
#include "engine/archive/KeenpackStatus.h"
#include "engine/archive/MemberName.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"
#include "support/GlobalState.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Appends one member after the current last one and returns its index, or -1 on failure. AddMember
// is given bare pointers, so the lengths must stand in m_centralHeader beforehand; the reset keeps
// values of an earlier call out. A sourceFolder of -1 means the member has no Keenpack source
// folder.
int Add(CZipDoc& doc, const std::string& name, int sourceFolder = -1, const std::string& extra = "",
        const std::string& comment = "", uint32_t size = 0)
{
    doc.m_centralHeader = CentralHeader{};
    doc.m_centralHeader.nameLength = static_cast<uint16_t>(name.size());
    doc.m_centralHeader.extraLength = static_cast<uint16_t>(extra.size());
    doc.m_centralHeader.commentLength = static_cast<uint16_t>(comment.size());
    doc.m_centralHeader.uncompressedSize = size;
    return doc.AddMember(name.c_str(), reinterpret_cast<const uint8_t*>(extra.data()), comment.c_str(),
                         doc.m_nLastMember, KS_NON_KEENPACK, 0, sourceFolder, 0, 0, -1, -1);
}

TEST(CleanName, TableOfNames)
{
    // Dot parts are dropped, not resolved: "a/./b//c/../d" keeps its c and gives "a\b\c\d", where
    // resolving the ".." would give "a\b\d". A trailing separator survives, since it marks a
    // folder entry.
    const std::pair<const char*, const char*> table[] = {
        {"dir/sub/file.txt", "dir\\sub\\file.txt"},
        {"C:/dir/file", "dir\\file"},
        {"ab:c\"d<e>f|g", "ab_c_d_e_f_g"},
        {"/leading/sep", "leading\\sep"},
        {"\\\\server\\share\\x", "server\\share\\x"},
        {"../../etc/passwd", "etc\\passwd"},
        {"a/./b//c/../d", "a\\b\\c\\d"},
        {"folder/", "folder\\"},
        {"..", ""},
        {"", ""},
    };
    for (const auto& [name, clean] : table)
        EXPECT_EQ(CleanName(name), clean) << name;
}

TEST(MatchMask, TableOfMasks)
{
    struct Row
    {
        const char* mask;
        const char* name;
        bool match;
    };
    // A star does not run across a dot, so "*.txt" refuses "archive.tar.txt", yet a lone "*" takes
    // a name with several dots. A question mark may stand for nothing before the dot ("ab?.txt"
    // takes "ab.txt") but never for the dot itself.
    const Row table[] = {
        {"*.txt", "readme.txt", true},
        {"*.txt", "README.TXT", true},
        {"*.txt", "archive.tar.txt", false},
        {"*.txt", "readme.txt.bak", false},
        {"*", "anything.at.all", true},
        {"*.*", "nodot", false},   // selecting with "*.*" takes such names too
        {"a?c", "abc", true},
        {"a?c", "a.c", false},
        {"ab?.txt", "ab.txt", true},
        {"", "", true},
        {"", "x", false},
    };
    for (const Row& r : table)
        EXPECT_EQ(CZipDoc::MatchMask(r.mask, r.name), r.match) << r.mask << " " << r.name;
}

TEST(ZipDocModel, AMemberKeepsItsNameAndGetsCleanedParts)
{
    CZipDoc doc;
    // The explicit length 6 is needed because the extra field holds NUL bytes; built from the bare
    // literal, the string would end after three bytes.
    int m = Add(doc, "dir/sub/a|b.txt", -1, std::string("XY\x02\x00\x00Z", 6), "note");
    ASSERT_NE(m, -1);
    // The stored name stays exactly as given, slashes and bar included; only the folder and file
    // parts are cleaned.
    EXPECT_STREQ(doc.MemberName(m), "dir/sub/a|b.txt");
    EXPECT_STREQ(doc.NameAt(doc.m_pMembers[m].folderPart), "dir\\sub");
    EXPECT_STREQ(doc.NameAt(doc.m_pMembers[m].filePart), "a_b.txt");
    // The extension is an offset into the file part: in "a_b.txt" the dot is at 3. A name without
    // a dot, such as "plain" below, gets its own length, 5, which points at the closing NUL.
    EXPECT_EQ(doc.m_pMembers[m].extension, 3);
    EXPECT_EQ(std::memcmp(doc.MemberExtra(m), "XY\x02\x00\x00Z", 6), 0);
    EXPECT_STREQ(doc.MemberComment(m), "note");
    EXPECT_EQ(doc.m_nFirstMember, m);
    EXPECT_EQ(doc.m_nLastMember, m);

    int plain = Add(doc, "plain");
    EXPECT_STREQ(doc.NameAt(doc.m_pMembers[plain].folderPart), "");
    EXPECT_EQ(doc.m_pMembers[plain].extension, 5);
    EXPECT_STREQ(doc.MemberComment(plain), "");
    EXPECT_EQ(doc.m_pMembers[m].next, plain);
    EXPECT_EQ(doc.m_pMembers[plain].prev, m);
}

TEST(ZipDocModel, TablesGrowPastTheirSteps)
{
    CZipDoc doc;
    // Names of 201 to 204 characters, 2500 times, come to more than 500,000 bytes, so the name
    // storage has to grow as well as the member table.
    std::string name(200, 'n');
    for (int i = 0; i < 2500; ++i)
        ASSERT_NE(Add(doc, name + std::to_string(i)), -1);
    int count = 0, last = -1;
    // The number at the end of each name proves that order and text survived the growth. The
    // variable last trails one step behind m, so after the loop it holds the tail of the chain.
    for (int m = doc.m_nFirstMember; m != -1; last = m, m = doc.m_pMembers[m].next, ++count)
        EXPECT_EQ(doc.MemberName(m), name + std::to_string(count));
    EXPECT_EQ(count, 2500);
    EXPECT_EQ(last, doc.m_nLastMember);
}

TEST(ZipDocModel, SelectionAndCounts)
{
    CZipDoc doc;
    Add(doc, "a.txt", -1, "", "", 10);
    Add(doc, "b.doc", -1, "", "", 20);
    Add(doc, "nodot", -1, "", "", 30);
    // MatchMask refuses "nodot" for "*.*", but selecting with that mask takes it, hence three
    // members and 10 + 20 + 30 = 60 bytes. The totals are read from the shared g_ZipObject, not
    // from the document.
    doc.SelectByMask("*.*");
    EXPECT_EQ(doc.CountSelected(), 3);
    EXPECT_EQ(g_ZipObject.m_jobBytes, 60u);
    // Starting again from an empty selection ensures that the count of 1 comes from the second
    // mask alone.
    doc.ClearSelection();
    doc.SelectByMask("*.txt");
    EXPECT_EQ(doc.CountSelected(), 1);
    EXPECT_EQ(g_ZipObject.m_jobFiles, 1);
    EXPECT_FALSE(doc.AnySelectedEncrypted());
    int count = 0;
    uint64_t bytes = 0;
    // Counting by status ignores the selection: one member is selected here, but all three are
    // counted.
    doc.CountByStatus(KS_NON_KEENPACK, count, bytes);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(bytes, 60u);
}

TEST(ZipDocModel, FindMemberByNameFindsMembersWithoutKeenpackDataWhileKeenpackIsOn)
{
    CZipDoc doc;
    // No source tree is built in this test, so 5 serves merely as a folder number other than -1.
    Add(doc, "docs/a.txt", 5);
    int foreign = Add(doc, "docs/b.txt", -1);
    GlobalState saved;
    g_ZipObject.m_keenpackOff = FALSE;
    // While Keenpack is on, a member with a source folder is passed over even when its name
    // matches exactly. The next lookup also shows that case is ignored.
    EXPECT_EQ(doc.FindMemberByName("docs/a.txt"), -1);
    EXPECT_EQ(doc.FindMemberByName("DOCS/B.TXT"), foreign);
    g_ZipObject.m_keenpackOff = TRUE;
    EXPECT_NE(doc.FindMemberByName("docs/a.txt"), -1);
}

TEST(ZipDocModel, ADeleteRuleInAnArchiveWithoutKeenpackDataAsksNothing)
{
    // The guard fails the test on any prompt.
    CZipDoc doc;
    int m = Add(doc, "a.txt");
    doc.AddDeleteRule(m);
    EXPECT_EQ(doc.m_nFirstSource, -1);
}

TEST(ZipDocModel, ADeleteRuleBeyondTheCapacityWarnsOnce)
{
    CZipDoc doc;
    // The document is made to look like one with Keenpack data by hand: the flag is set and the
    // roots are built before a member can refer to m_nRoot.
    doc.m_bKeenpackValid = TRUE;
    ASSERT_TRUE(doc.m_sourceTree.BuildKeenpackRoots());
    int m = Add(doc, "dir/a.txt", doc.m_sourceTree.m_nRoot);
    doc.AddDeleteRule(m);
    ASSERT_NE(doc.m_nFirstSource, -1);
    EXPECT_STREQ(doc.NameAt(doc.m_pSources[doc.m_nFirstSource].name), "a.txt");
    EXPECT_EQ(doc.m_pSources[doc.m_nFirstSource].optionWord, 0xC000);

    std::string mask(250, 'm');
    KeenpackSourceRecord body{};
    // Records with 250-character masks are appended until at most 100 bytes remain, too few for a
    // rule with the 200-character name below.
    while (doc.KeenpackDataLength() < kKeenpackCapacity - 100)
        doc.AddSourceRecord(body, mask.c_str(), doc.m_nLastSource, -1);
    ScriptedPrompts prompts(IDOK);
    int big = Add(doc, "dir/" + std::string(200, 'b'), doc.m_sourceTree.m_nRoot);
    doc.AddDeleteRule(big);
    // The same refusal a second time must stay silent, so exactly one prompt is recorded for the
    // two calls.
    doc.AddDeleteRule(big);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].text, "Keenpack capacity reached -\n\n No more delete macros may be added to Zip !");
    EXPECT_EQ(prompts.Seen()[0].caption, "Warning");
}

TEST(ZipDocModel, NewAndEmptyDocuments)
{
    CZipDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.m_bEmptyDocument);
    EXPECT_STREQ(doc.GetTitle(), "Vexlo Explorer");
    EXPECT_EQ(doc.m_nFirstMember, -1);
    EXPECT_EQ(CZipDoc::FindOpenDocument("C:\\x.zip"), nullptr);
}

} // namespace

namespace {

TEST(SortArchiveMembers, ByDiskAndPositionAndBySourceNameAndEdition)
{
    struct Row
    {
        const char* name;
        uint16_t disk;
        uint32_t offset;
        int source;
        uint16_t edition;
    };
    const Row rows[] = {
        {"b.txt", 1, 50, 2, 0}, {"a.txt", 0, 900, 2, 1}, {"c.txt", 1, 10, 1, 0}, {"A.TXT", 0, 100, 2, 0},
    };
    CZipDoc doc;
    for (const Row& r : rows) {
        doc.m_centralHeader = CentralHeader{};
        doc.m_centralHeader.nameLength = static_cast<uint16_t>(std::strlen(r.name));
        doc.m_centralHeader.diskNumber = r.disk;
        doc.m_centralHeader.localHeaderOffset = r.offset;
        doc.AddMember(r.name, nullptr, nullptr, doc.m_nLastMember, KS_NON_KEENPACK, 0, r.source, r.edition, 0, -1, -1);
    }
    // Collects the names along the next links while checking every prev link and the tail, so a
    // sort that relinks the chain in one direction only fails here.
    auto order = [&]() {
        std::vector<std::string> names;
        int prev = -1;
        for (int m = doc.m_nFirstMember; m != -1; prev = m, m = doc.m_pMembers[m].next) {
            EXPECT_EQ(doc.m_pMembers[m].prev, prev);
            names.push_back(doc.MemberName(m));
        }
        EXPECT_EQ(doc.m_nLastMember, prev);
        return names;
    };
    SortArchiveMembers(doc, SortKeyList{{SK_DISK, SK_POSITION}});
    EXPECT_EQ(order(), (std::vector<std::string>{"A.TXT", "a.txt", "c.txt", "b.txt"}));
    // Names compare without case, so "A.TXT" and "a.txt" tie within source 2, and edition 0 stands
    // before edition 1. "c.txt" leads because its source is 1.
    SortArchiveMembers(doc, SortKeyList{{SK_SOURCE, SK_NAME, SK_STATUS}});
    EXPECT_EQ(order(), (std::vector<std::string>{"c.txt", "A.TXT", "a.txt", "b.txt"}));
    // Adding 1 to a key reverses its direction: the offsets now run 900, 100, 50, 10, whatever the
    // disk.
    SortArchiveMembers(doc, SortKeyList{{SK_POSITION + 1}});
    EXPECT_EQ(order(), (std::vector<std::string>{"a.txt", "A.TXT", "b.txt", "c.txt"}));
}

} // namespace
