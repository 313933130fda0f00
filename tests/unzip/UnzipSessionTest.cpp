// Functions 1, 8 and 9 over archives built in memory: what is written, where,
// under which rule, and what the callbacks see.
#include "UnzipTestKit.h"
#include "ZipBuilder.h"

#include "unzip/MemorySource.h"
#include "unzip/ReadAheadSource.h"
#include "unzip/UnzipSession.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds bytes that repeat on each call, so expected and archived data can be made separately.
// Even 4096-byte blocks hold the high bytes of a congruential generator and hardly compress; odd
// ones hold the alphabet and compress well. Byte 4096 opens the first odd block with 'o', since
// 4096 % 26 is 14.
std::string Mixed(size_t size)
{
    std::string s(size, '\0');
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = (i / 4096) % 2 ? char('a' + (i % 26)) : char(x >> 24);
    }
    return s;
}

// One member for each way of storing that the reader has to tell apart. Encrypted members must all
// use "pw", because ExtractAll and the tests here pass that one password for every item, encrypted
// or not.
ZipFixture Kinds()
{
    ZipFixture f;
    f.members.push_back(Member("stored.txt", "stored text\n", 0));
    f.members.push_back(Member("deflated.txt", std::string(5000, 'z') + "end"));
    f.members.push_back(Member("empty.txt", "", 0));
    f.members.push_back(Member("dir/", "", 0));
    // dir/sub has no entry of its own, so extracting this member has to create that folder.
    f.members.push_back(Member("dir/sub/big.bin", Mixed(300000)));
    FixtureMember secret = Member("secret.txt", "only for you");
    secret.password = "pw";
    f.members.push_back(secret);
    FixtureMember streamed = Member("streamed.bin", Mixed(70000), 0);
    streamed.password = "pw";
    streamed.descriptor = true;  // the check byte is the time's high byte
    // The high byte 0x8c is what BuildZip hands to Encrypt as the check byte here, in place of the
    // top byte of the CRC.
    streamed.dosTime = 0x8c21;
    f.members.push_back(streamed);
    FixtureMember extra = Member("extra.txt", "local extra differs");
    // These 20 bytes stand only in the local header; the directory entry states an extra length of
    // 0. A reader that works out the data start from the directory alone would begin 20 bytes too
    // early.
    extra.localExtra = std::string(20, 'e');
    f.members.push_back(extra);
    f.comment = "an archive comment";
    return f;
}

// Compares the folder on disk with the fixture: folders need only exist, files must match in bytes
// and in time stamp. Member names must not be empty, as back() is called on each.
void ExpectExtracted(const ZipFixture& f, const std::string& folder)
{
    for (const FixtureMember& m : f.members) {
        std::string path = folder + "\\" + m.name;
        for (char& c : path)
            if (c == '/')
                c = '\\';
        if (m.name.back() == '/') {
            EXPECT_TRUE(PathExists(path)) << m.name;
            continue;
        }
        EXPECT_EQ(ReadFileBytes(path), m.data) << m.name;
        // Both sides are local DOS stamps with the date in the upper 16 bits, so the time zone of
        // the machine does not matter.
        EXPECT_EQ(FileDosStamp(path), (uint32_t(m.dosDate) << 16 | m.dosTime)) << m.name;
    }
}

// Counts first and then extracts by index, so the loop relies on the itemCount that the session
// writes into the block. The first result other than UNZIP_OK ends the loop and is returned,
// whether it came from the count or from an item.
int ExtractAll(const std::vector<uint8_t>& archive, const std::string& folder)
{
    UnzipCommandBlock count = MakeBlock(UNZIP_FN_COUNT, -1);
    int result = RunBlock(count, archive);
    for (int i = 0; result == UNZIP_OK && i < int(count.itemCount); ++i)
        result = ExtractItem(archive, i, folder, "pw");
    return result;
}

}  // namespace

TEST(UnzipSession, CountsAndExtractsEveryKind)
{
    ZipFixture f = Kinds();
    std::vector<uint8_t> archive = BuildZip(f);
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_COUNT, -1);
    ASSERT_EQ(RunBlock(block, archive), UNZIP_OK);
    EXPECT_EQ(block.itemCount, f.members.size());
    // The test-only pass runs before any extraction, so a decoding failure shows up apart from a
    // failure to write files.
    for (int i = 0; i < int(f.members.size()); ++i)
        EXPECT_EQ(TestItem(archive, i, "pw"), UNZIP_OK) << f.members[i].name;
    TempFolder target;
    EXPECT_EQ(ExtractAll(archive, target.Path()), UNZIP_OK);
    ExpectExtracted(f, target.Path());
}

TEST(UnzipSession, ReadsBehindAPrefix)
{
    // The prefix is 3002 bytes long. With false the first member's recorded offset is 0 although
    // it starts at byte 3002; with true the recorded offset is 3002. The reader has to find its
    // members under both conventions.
    for (bool inOffsets : {false, true}) {
        ZipFixture f = Kinds();
        f.prefix = "MZ" + std::string(3000, '\x90');
        f.prefixInOffsets = inOffsets;
        TempFolder target;
        EXPECT_EQ(ExtractAll(BuildZip(f), target.Path()), UNZIP_OK) << inOffsets;
        ExpectExtracted(f, target.Path());
    }
}

TEST(UnzipSession, EmptyArchiveCountsNothing)
{
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_COUNT, -1);
    // With no members, BuildZip emits just the 22-byte end record, which must be accepted as a
    // whole archive.
    EXPECT_EQ(RunBlock(block, BuildZip(ZipFixture())), UNZIP_OK);
    EXPECT_EQ(block.itemCount, 0u);
}

TEST(UnzipSession, PasswordMustBeGivenAndRight)
{
    ZipFixture f;
    FixtureMember m = Member("secret.txt", "only for you");
    m.password = "right";
    f.members.push_back(m);
    std::vector<uint8_t> archive = BuildZip(f);
    // TestItem turns a null password into passwordGiven 0 and an empty one into passwordGiven 1
    // with no characters. Both must end in the same result as a wrong password.
    EXPECT_EQ(TestItem(archive, 0, nullptr), UNZIP_BAD_PASSWORD);
    EXPECT_EQ(TestItem(archive, 0, ""), UNZIP_BAD_PASSWORD);
    // One check byte lets about one wrong password in 256 through, but the fixture's encryption
    // header and data are fixed, so this outcome cannot vary from run to run.
    EXPECT_EQ(TestItem(archive, 0, "wrong"), UNZIP_BAD_PASSWORD);
    EXPECT_EQ(TestItem(archive, 0, "right"), UNZIP_OK);
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 0);
    block.testOnly = 1;
    block.password = "right";  // not given: passwordGiven stays 0
    EXPECT_EQ(RunBlock(block, archive), UNZIP_BAD_PASSWORD);
    TempFolder target;
    // A failed password check on a real extraction must not leave an empty or partial file in the
    // target either.
    EXPECT_EQ(ExtractItem(archive, 0, target.Path(), "wrong"), UNZIP_BAD_PASSWORD);
    EXPECT_FALSE(PathExists(target / "secret.txt"));
}

TEST(UnzipSession, DamagedDataIsBadCrcAndLeavesNoFile)
{
    for (uint16_t method : {0, 8}) {
        ZipLayout layout;
        ZipFixture f;
        f.members.push_back(Member("data.bin", Mixed(200000), method));
        std::vector<uint8_t> archive = BuildZip(f, &layout);
        // Flips one bit of the body: at byte 151000 when stored, at byte 1000 when deflated. About
        // half of the data compresses away, so 151000 could lie past the end of the deflated body.
        // In the deflated case the flip may break the stream itself rather than just the sum, and
        // UNZIP_BAD_CRC is expected for both.
        archive[layout.dataOffsets[0] + 150000 * (method == 0) + 1000] ^= 0x10;
        EXPECT_EQ(TestItem(archive, 0), UNZIP_BAD_CRC) << method;
        TempFolder target;
        EXPECT_EQ(ExtractItem(archive, 0, target.Path()), UNZIP_BAD_CRC) << method;
        EXPECT_FALSE(PathExists(target / "data.bin")) << method;
    }
}

TEST(UnzipSession, NoFoldersPutsFilesInTheTarget)
{
    ZipFixture f;
    f.members.push_back(Member("dir/", "", 0));
    f.members.push_back(Member("dir/sub/a.txt", "a"));
    std::vector<uint8_t> archive = BuildZip(f);
    TempFolder target;
    // Item 0 is the folder entry: with noFolders it must succeed while creating nothing. Item 1
    // keeps just the last part of its name, so dir/sub/a.txt becomes a.txt.
    for (int i = 0; i < 2; ++i) {
        UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, i);
        block.targetFolder = target.Path().c_str();
        block.noFolders = 1;
        EXPECT_EQ(RunBlock(block, archive), UNZIP_OK);
    }
    EXPECT_EQ(ReadFileBytes(target / "a.txt"), "a");
    EXPECT_FALSE(PathExists(target / "dir"));
}

// ':' is no drive in a name from Unix: "a:b.txt" lands as "a_b.txt", never
// in a stream of "a"; from DOS or Windows the same name is refused.
TEST(UnzipSession, ColonsInNamesFromUnixBecomeUnderscores)
{
    // The two arrays run in parallel. Only the names with a colon depend on the host; the '?' in
    // the second name becomes an underscore for both.
    const char* names[] = {"a:b.txt", "q?.txt", "dir:x/c.txt"};
    const char* written[] = {"a_b.txt", "q_.txt", "dir_x\\c.txt"};
    // The high byte of versionMadeBy names the host system: 0x031e gives 3, Unix, and 20 gives 0,
    // DOS.
    for (uint16_t madeBy : {uint16_t(0x031e), uint16_t(20)}) {
        ZipFixture f;
        for (const char* name : names) {
            f.members.push_back(Member(name, std::string("bytes of ") + name));
            f.members.back().versionMadeBy = madeBy;
        }
        std::vector<uint8_t> archive = BuildZip(f);
        TempFolder target;
        bool unix = madeBy >> 8 == 3;
        for (int i = 0; i < 3; ++i) {
            bool refused = !unix && std::strchr(names[i], ':') != nullptr;
            EXPECT_EQ(ExtractItem(archive, i, target.Path()), refused ? UNZIP_OUTPUT_FILE : UNZIP_OK) << names[i];
            // An empty optional means that the file could not be opened, so a refused name is also
            // checked to have left nothing under its cleaned-up name.
            EXPECT_EQ(ReadFileBytes(target / written[i]),
                      refused ? std::nullopt : std::optional<std::string>(std::string("bytes of ") + names[i]))
                << names[i];
        }
        // Writing to a stream "a:b.txt" would create the file "a" as its carrier, so finding "a"
        // or "dir" here would reveal that a colon had reached the file system.
        EXPECT_FALSE(PathExists(target / "a")) << madeBy;
        EXPECT_FALSE(PathExists(target / "dir")) << madeBy;
    }
}

TEST(UnzipSession, MakesTheTargetFolderOrSaysWhy)
{
    std::vector<uint8_t> archive = BuildZip(ZipFixture{{Member("a.txt", "a")}});
    TempFolder outer;
    // Neither "new" nor "deeper" exists yet, so more than one level has to be created.
    EXPECT_EQ(ExtractItem(archive, 0, outer / "new\\deeper"), UNZIP_OK);
    EXPECT_EQ(ReadFileBytes(outer / "new\\deeper\\a.txt"), "a");
    // A plain file stands where a folder would be needed, so the path below it cannot be made, and
    // the result must name the target folder as the cause.
    WriteFileBytes(outer / "file", "x");
    EXPECT_EQ(ExtractItem(archive, 0, outer / "file\\below"), UNZIP_TARGET_FOLDER);
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 0);
    EXPECT_EQ(RunBlock(block, archive), UNZIP_SYNTAX);  // no target folder
}

TEST(UnzipSession, OverwriteRulesAgainstTheTarget)
{
    const uint16_t date = 0x5a21, time = 0x6000;  // the member's stamp
    enum Target { Missing, Older, Newer };
    // Update and freshen differ just where the target is missing: update writes the file, freshen
    // reports UNZIP_UP_TO_DATE and creates nothing. Add writes in each of the three states.
    struct Case {
        const char* mode;
        Target target;
        int result;
    } cases[] = {
        {"add", Missing, UNZIP_OK},      {"add", Older, UNZIP_OK},          {"add", Newer, UNZIP_OK},
        {"update", Missing, UNZIP_OK},   {"update", Older, UNZIP_OK},       {"update", Newer, UNZIP_UP_TO_DATE},
        {"freshen", Missing, UNZIP_UP_TO_DATE}, {"freshen", Older, UNZIP_OK}, {"freshen", Newer, UNZIP_UP_TO_DATE},
    };
    FixtureMember m = Member("a.txt", "from the archive");
    m.dosDate = date;
    m.dosTime = time;
    std::vector<uint8_t> archive = BuildZip(ZipFixture{{m}});
    for (const Case& c : cases) {
        TempFolder target;
        std::string path = target / "a.txt";
        if (c.target != Missing) {
            WriteFileBytes(path, "already there");
            // A DOS date keeps the year from bit 9 up and the day in the low five bits.
            // Subtracting 0x200 therefore moves one year and adding 1 moves one day, with the time
            // of day left equal.
            SetFileDosStamp(path, c.target == Older ? date - 0x200 : date + 1, time);  // a year before, a day after
        }
        UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 0);
        block.targetFolder = target.Path().c_str();
        // MakeBlock sets add to 1, so all three flags are assigned here to leave exactly one of
        // them on.
        block.add = std::strcmp(c.mode, "add") == 0;
        block.update = std::strcmp(c.mode, "update") == 0;
        block.freshen = std::strcmp(c.mode, "freshen") == 0;
        EXPECT_EQ(RunBlock(block, archive), c.result) << c.mode << " " << c.target;
        std::optional<std::string> content = ReadFileBytes(path);
        // A null pointer stands for no file at all. A skipped extraction must leave the old
        // content untouched, not merely return the right code.
        const char* expected = c.result == UNZIP_OK ? "from the archive"
                               : c.target == Missing ? nullptr
                                                     : "already there";
        EXPECT_EQ(content.has_value(), expected != nullptr) << c.mode << " " << c.target;
        // Presence was compared just above; this guard keeps a mismatch there from dereferencing
        // an empty optional or a null pointer.
        if (content && expected) {
            EXPECT_EQ(*content, expected) << c.mode << " " << c.target;
        }
    }
}

TEST(UnzipSession, LfToCrLfOnlyInText)
{
    ZipFixture f;
    // The second line already ends in CR LF and must not gain another CR, so of the three line
    // ends only the first and the last change.
    f.members.push_back(Member("notes.txt", "one\ntwo\r\nthree\n"));
    // The explicit length 6 is needed because a plain literal would end at the embedded NUL.
    f.members.push_back(Member("blob.bin", std::string("a\nb\0c\n", 6)));
    FixtureMember marked = Member("marked.dat", std::string("x\ny\0", 4));
    // The data holds a NUL as blob.bin does, yet the text mark decides: its one LF is expanded and
    // 4 bytes become 5.
    marked.internalAttributes = 1;  // the archiver called it text
    f.members.push_back(marked);
    std::vector<uint8_t> archive = BuildZip(f);
    TempFolder target;
    for (int i = 0; i < 3; ++i) {
        UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, i);
        block.targetFolder = target.Path().c_str();
        block.lfToCrLf = 1;
        EXPECT_EQ(RunBlock(block, archive), UNZIP_OK);
    }
    EXPECT_EQ(ReadFileBytes(target / "notes.txt"), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(ReadFileBytes(target / "blob.bin"), std::string("a\nb\0c\n", 6));
    EXPECT_EQ(ReadFileBytes(target / "marked.dat"), std::string("x\r\ny\0", 5));
}

TEST(UnzipSession, SpannedSetReadsTheDiskInHand)
{
    ZipFixture f;
    // The bytes of both members are present in this one archive, so nothing but the disk numbers
    // can make an item fail. By the end record the disk in hand is 2, which makes item 1 readable
    // and item 0 not.
    f.thisDisk = 2;
    f.members.push_back(Member("first.txt", "on disk 0"));
    f.members.back().disk = 0;
    f.members.push_back(Member("last.txt", "on disk 2"));
    f.members.back().disk = 2;
    std::vector<uint8_t> archive = BuildZip(f);
    EXPECT_EQ(TestItem(archive, 0), UNZIP_UNEXPECTED_END);
    EXPECT_EQ(TestItem(archive, 1), UNZIP_OK);
    // The label says disk 0 is in the drive: its members are read there, the
    // others are not.
    MemorySource labelled(archive, 0);
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 0);
    block.testOnly = 1;
    EXPECT_EQ(UnzipSession::RunOn(block, labelled), UNZIP_OK);
    block.item = 1;
    EXPECT_EQ(UnzipSession::RunOn(block, labelled), UNZIP_UNEXPECTED_END);
}

TEST(UnzipSession, MalformedBlocks)
{
    std::vector<uint8_t> archive = BuildZip(ZipFixture{{Member("a.txt", "a")}});
    // Each case starts from a fresh valid block and spoils one field, so the error can be laid to
    // that field alone.
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_COUNT, -1);
    block.blockSize = 142;
    EXPECT_EQ(RunBlock(block, archive), UNZIP_SYNTAX);
    block = MakeBlock(3, 0);
    EXPECT_EQ(RunBlock(block, archive), UNZIP_SYNTAX);
    block = MakeBlock(UNZIP_FN_COUNT, -1);
    // A path is demanded even though the bytes come from memory, since the block is checked
    // regardless of the source it runs over.
    block.archivePath = nullptr;
    EXPECT_EQ(RunBlock(block, archive), UNZIP_SYNTAX);
    EXPECT_EQ(UnzipSession::CheckBlock(nullptr), UNZIP_SYNTAX);
}

TEST(UnzipSession, ToBufferStaysInsideTheBuffer)
{
    const std::string data = Mixed(100000);
    FixtureMember liar = Member("liar.bin", std::string(200000, 'x'));
    // The headers promise 1000 bytes while the stream inflates to 200000. A buffer of 1000 passes
    // the size check, so only a limit during decoding keeps the output inside it.
    liar.uncompressedSize = 1000;
    FixtureMember secret = Member("secret.bin", data);
    secret.password = "pw";
    std::vector<uint8_t> archive = BuildZip(ZipFixture{{Member("data.bin", data), liar, secret}});
    struct Case {
        int item;
        size_t size;
        int result;
    } cases[] = {
        {0, data.size(), UNZIP_OK},
        {0, data.size() + 10, UNZIP_OK},
        {0, data.size() - 1, UNZIP_BUFFER_TOO_SMALL},
        {1, 1000, UNZIP_BAD_CRC},  // the stream goes on past its stated size
        {2, data.size(), UNZIP_OK},
    };
    const size_t guard = 64;
    for (const Case& c : cases) {
        // The vector is 64 bytes longer than the size told to the session, and is filled with
        // 0xee. An overrun by the liar would write 'x', which is 0x78, and so be seen.
        std::vector<uint8_t> memory(c.size + guard, 0xee);
        UnzipCommandBlock block = MakeBlock(UNZIP_FN_TO_BUFFER, c.item);
        block.memoryBuffer = memory.data();
        block.bufferSize = uint32_t(c.size);
        // The password is given for all the cases; members that are not encrypted must succeed
        // regardless of it.
        block.passwordGiven = 1;
        block.password = "pw";
        EXPECT_EQ(RunBlock(block, archive), c.result) << c.item << " " << c.size;
        for (size_t i = c.size; i < memory.size(); ++i)
            ASSERT_EQ(memory[i], 0xee) << "written past the buffer at " << i;
        // The cases that succeed are items 0 and 2, which both hold data in a buffer at least as
        // long, so this comparison stays within memory.
        if (c.result == UNZIP_OK) {
            EXPECT_EQ(std::memcmp(memory.data(), data.data(), data.size()), 0);
        }
    }
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_TO_BUFFER, 0);
    // A size without a pointer: MakeBlock leaves memoryBuffer null, and this must be refused
    // before anything is decoded.
    block.bufferSize = 100;
    EXPECT_EQ(RunBlock(block, archive), UNZIP_SYNTAX);  // no buffer
}

namespace {

// Collects what LogProgress is told. cancelAt counts calls from 1, and its default of -1 can equal
// no call count, so by default the run is not stopped.
struct ProgressLog {
    std::vector<int> percents;
    std::vector<int> items;
    int cancelAt = -1;
};

int WINAPI LogProgress(int item, int percent, void* user)
{
    ProgressLog* log = static_cast<ProgressLog*>(user);
    log->percents.push_back(percent);
    log->items.push_back(item);
    // The call is logged before the comparison, so the stopping call is itself in the log. A
    // nonzero return asks the session to stop.
    return int(log->percents.size()) == log->cancelAt;
}

// The expectations match the block set up in NameAndOutputPathCallbacks. The user pointer is a
// bare marker value that is compared and must not be dereferenced.
int WINAPI AnswerName(int function, int item, int, int, int size, char* buffer, void* user)
{
    EXPECT_EQ(function, 8);
    EXPECT_EQ(size, MAX_PATH);
    EXPECT_EQ(user, reinterpret_cast<void*>(0x1234));
    std::strcpy(buffer, "Vexlo");
    return 0;
}

// SubstitutePath receives no user pointer, so its answer travels through this global. It has to be
// set before the block runs and must fit into MAX_PATH characters with its terminating NUL.
std::string g_substitute;

int WINAPI SubstitutePath(char* path, int size)
{
    EXPECT_EQ(size, MAX_PATH);
    std::strcpy(path, g_substitute.c_str());
    return 0;
}

}  // namespace

TEST(UnzipSession, ProgressEvery64KiBAndToTheEnd)
{
    // The small first member gives the tested one index 1, so a callback that reported 0 for every
    // item would be noticed.
    std::vector<uint8_t> archive = BuildZip(ZipFixture{{Member("a.txt", "x"), Member("big.bin", Mixed(1 << 20))}});
    for (int testOnly = 0; testOnly < 2; ++testOnly) {
        ProgressLog log;
        TempFolder target;
        UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 1);
        block.targetFolder = target.Path().c_str();
        block.testOnly = testOnly;
        block.progressCallback = LogProgress;
        block.progressUserData = &log;
        ASSERT_EQ(RunBlock(block, archive), UNZIP_OK);
        // 1 MiB holds 16 pieces of 64 KiB; with the opening report of 0 percent that makes at
        // least 17 calls. ASSERT stops here on a shorter log, so front() and back() are not called
        // on an empty vector.
        ASSERT_GE(log.percents.size(), size_t(1 + (1 << 20) / 65536));
        EXPECT_EQ(log.percents.front(), 0);
        EXPECT_EQ(log.percents.back(), 100);
        EXPECT_TRUE(std::is_sorted(log.percents.begin(), log.percents.end()));
        EXPECT_EQ(log.items, std::vector<int>(log.items.size(), 1));
    }
}

TEST(UnzipSession, CallbackStopCancelsAndRemovesTheFile)
{
    std::vector<uint8_t> archive = BuildZip(ZipFixture{{Member("big.bin", Mixed(1 << 20))}});
    // Stopping at call 1 cancels on the opening report, stopping at call 3 after decoding is under
    // way. The log length must equal cancelAt, which proves that no further call follows the stop.
    for (int cancelAt : {1, 3}) {
        ProgressLog log;
        log.cancelAt = cancelAt;
        TempFolder target;
        UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 0);
        block.targetFolder = target.Path().c_str();
        block.progressCallback = LogProgress;
        block.progressUserData = &log;
        EXPECT_EQ(RunBlock(block, archive), UNZIP_CANCELLED);
        EXPECT_EQ(int(log.percents.size()), cancelAt);
        EXPECT_FALSE(PathExists(target / "big.bin"));
    }
}

TEST(UnzipSession, NameAndOutputPathCallbacks)
{
    std::vector<uint8_t> archive = BuildZip(ZipFixture{{Member("dir/a.txt", "moved")}});
    TempFolder target;
    // The test does not create "elsewhere", so the session has to make the folder of the
    // substituted path as well.
    g_substitute = target / "elsewhere\\Copy (1) of a.txt";
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 0);
    block.targetFolder = target.Path().c_str();
    block.nameCallback = AnswerName;
    block.userData = reinterpret_cast<void*>(0x1234);
    block.outputPathCallback = SubstitutePath;
    // The steps of a run are written out here because CallerName has to be asked of the session
    // object afterwards. The directory must be read before Run can use it.
    MemorySource source(archive);
    ZipDirectory directory;
    ASSERT_EQ(directory.Read(source), UNZIP_OK);
    MemberDecoder decoder;
    UnzipSession session(block, decoder);
    EXPECT_EQ(session.Run(source, directory), UNZIP_OK);
    EXPECT_EQ(session.CallerName(), "Vexlo");
    EXPECT_EQ(ReadFileBytes(g_substitute), "moved");
    EXPECT_FALSE(PathExists(target / "dir\\a.txt"));
}

// One decoder serves item after item, as in the DLL: a failed item must leave
// nothing behind that spoils the next.
TEST(UnzipSession, OneDecoderForManyItems)
{
    const std::string text = Mixed(150000);
    FixtureMember broken = Member("broken.bin", "whatever");
    // As deflate data, 0xff opens with the reserved block type 3, so decoding fails on the very
    // first bits. The CRC and the uncompressed size still come from "whatever".
    broken.raw = std::string("\xff\xff\xff\xff", 4);
    FixtureMember liar = Member("liar.bin", std::string(200000, 'x'));
    liar.uncompressedSize = 70000;
    FixtureMember secret = Member("secret.txt", text);
    secret.password = "other";
    std::vector<uint8_t> archive =
        BuildZip(ZipFixture{{Member("a.bin", text), broken, liar, secret, Member("b.txt", "stored", 0)}});
    const int expected[] = {UNZIP_OK, UNZIP_BAD_CRC, UNZIP_BAD_CRC, UNZIP_BAD_PASSWORD, UNZIP_OK};
    MemorySource source(archive);
    ZipDirectory directory;
    ASSERT_EQ(directory.Read(source), UNZIP_OK);
    MemberDecoder decoder;
    // The second round puts a.bin after the whole series of failures, so leftovers in the decoder
    // would show even if the first round passed.
    for (int round = 0; round < 2; ++round) {
        for (int item = 0; item < 5; ++item) {
            // 200000 bytes exceed each member's stated size, so no item can fail for want of room
            // and hide the result looked for.
            std::vector<char> memory(200000);
            UnzipCommandBlock block = MakeBlock(UNZIP_FN_TO_BUFFER, item);
            block.memoryBuffer = memory.data();
            block.bufferSize = uint32_t(memory.size());
            block.passwordGiven = 1;
            block.password = "pw";
            UnzipSession session(block, decoder);
            EXPECT_EQ(session.Run(source, directory), expected[item]) << round << " " << item;
            if (item == 0) {
                EXPECT_EQ(std::string(memory.data(), text.size()), text);
            }
        }
    }
}

namespace {

// Counts the reads that reach the archive.
class CountingSource : public MemorySource {
public:
    using MemorySource::MemorySource;
    // ReadAheadSource reaches the archive through this virtual call, so a request answered from
    // its window leaves the count unchanged.
    int64_t ReadAt(uint64_t offset, void* buffer, size_t length) override
    {
        ++reads;
        return MemorySource::ReadAt(offset, buffer, length);
    }
    int reads = 0;
};

}  // namespace

// Small members in archive order come from the window: their local headers
// and data together cost one read of the archive, not two reads each; a
// large member's pieces still go to the archive itself.
TEST(ReadAheadSource, SmallMembersShareOneRead)
{
    ZipFixture f;
    for (int i = 0; i < 40; ++i)
        f.members.push_back(Member("m" + std::to_string(i) + ".txt", Mixed(200 + 37 * i), i % 2 ? 0 : 8));
    f.members.push_back(Member("large.bin", Mixed(300000), 0));
    std::vector<uint8_t> archive = BuildZip(f);
    CountingSource counted(archive);
    ReadAheadSource source(counted);
    ZipDirectory directory;
    ASSERT_EQ(directory.Read(source), UNZIP_OK);
    MemberDecoder decoder;
    // Taken after the directory has been read, so the reads spent on finding and loading it are
    // left out of the difference.
    int before = counted.reads;
    for (int item = 0; item < 40; ++item) {
        UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, item);
        block.testOnly = 1;
        UnzipSession session(block, decoder);
        EXPECT_EQ(session.Run(source, directory), UNZIP_OK) << item;
    }
    EXPECT_EQ(counted.reads - before, 1);
    // Item 40 is large.bin, the stored member of 300000 bytes. Only its result is checked, not how
    // many reads it takes.
    UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 40);
    block.testOnly = 1;
    UnzipSession session(block, decoder);
    EXPECT_EQ(session.Run(source, directory), UNZIP_OK);
}

// Every read through the window gives what the source itself gives,
// wherever it falls: inside, across its end, past the source's end.
TEST(ReadAheadSource, ReadsAsTheSourceDoes)
{
    std::string bytes = Mixed(3 * ReadAheadSource::kWindowSize + 123);
    MemorySource plain(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ReadAheadSource source(plain);
    const size_t w = ReadAheadSource::kWindowSize;
    // The order matters, since one source keeps its window from read to read. The list crosses a
    // window's end, asks for exactly a window and for one byte more, and asks for 100 bytes where
    // 23 remain. It also starts at the very end and far past it, asks for nothing, and lastly
    // reads inside a range just fetched.
    const std::pair<uint64_t, size_t> reads[] = {
        {0, 30}, {30, 1000}, {w - 10, 30}, {w + 5, w}, {5, w + 1}, {3 * w + 100, 100}, {3 * w + 123, 4},
        {10 * w, 1}, {w, 0}, {2 * w, w - 1}, {2 * w + 1, 10},
    };
    for (auto [offset, length] : reads) {
        // The spare byte gives even the zero-length read a real buffer. Comparing the whole
        // vectors also shows any byte written beyond what the plain source wrote.
        std::vector<uint8_t> want(length + 1, 0xee), got(length + 1, 0xee);
        int64_t n = plain.ReadAt(offset, want.data(), length);
        EXPECT_EQ(source.ReadAt(offset, got.data(), length), n) << offset << "+" << length;
        EXPECT_EQ(got, want) << offset << "+" << length;
    }
}
