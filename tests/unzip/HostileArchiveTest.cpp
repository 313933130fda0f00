// Corrupt and hostile archives, each a small fixture built here: every one
// ends in a code, never a crash, a hang or a file left behind.
#include "UnzipTestKit.h"
#include "ZipBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Wraps one member in an archive, where it is item 0 and its local header starts at byte 0. Cases
// that patch bytes at fixed offsets depend on that.
std::vector<uint8_t> One(const FixtureMember& m)
{
    ZipFixture f;
    f.members.push_back(m);
    return BuildZip(f);
}

std::string EndlessStoredBlocks()
{
    // Non-final empty stored blocks: 3 header bits, padding, LEN 0, NLEN 0xffff.
    std::string blocks;
    // The explicit length of 5 keeps the zero bytes, which a plain literal would cut off. The
    // 20000 blocks make 100000 bytes of input that yield no output and never reach a final block.
    for (int i = 0; i < 20000; ++i)
        blocks += std::string("\x00\x00\x00\xff\xff", 5);
    return blocks;
}

// One row of the table. The archive is a function, so its bytes are built when the row is run and
// each row can prepare its fixture in its own way.
struct HostileCase {
    const char* what;
    std::function<std::vector<uint8_t>()> archive;
    // The count is marked by -2 because -1 is itself tested as an item number, in the "negative
    // item" row.
    int item;  // -2: function 1
    int expected;
};

const HostileCase kCases[] = {
    {"empty file", [] { return std::vector<uint8_t>(); }, -2, UNZIP_BAD_STRUCTURE},
    {"no end record", [] { return std::vector<uint8_t>(5000, 'x'); }, -2, UNZIP_BAD_STRUCTURE},
    {"entries claimed, no directory",
     [] {
         ZipFixture f;
         // Three entries are claimed though no member was added, so there are no headers to back
         // the number.
         f.totalEntries = 3;
         return BuildZip(f);
     },
     -2, UNZIP_BAD_STRUCTURE},
    {"directory offset past the end",
     [] {
         ZipFixture f;
         f.members.push_back(Member("a.txt", "hello"));
         f.directoryOffset = 0xffffff00u;
         return BuildZip(f);
     },
     -2, UNZIP_BAD_STRUCTURE},
    {"directory larger than the file",
     [] {
         ZipFixture f;
         f.members.push_back(Member("a.txt", "hello"));
         // The largest positive value of a signed 32-bit number: adding the directory's offset to
         // it would overflow signed arithmetic.
         f.directorySize = 0x7fffffffu;
         return BuildZip(f);
     },
     -2, UNZIP_BAD_STRUCTURE},
    {"more entries than headers",
     [] {
         ZipFixture f;
         f.members.push_back(Member("a.txt", "hello"));
         f.totalEntries = 2;
         return BuildZip(f);
     },
     -2, UNZIP_BAD_STRUCTURE},
    {"directory on another disk",
     [] {
         ZipFixture f;
         f.members.push_back(Member("a.txt", "hello"));
         std::vector<uint8_t> bytes = BuildZip(f);
         // With no archive comment the end record is exactly the last 22 bytes, and the disk where
         // the directory starts is at offset 6 in it. A comment in this fixture would shift the
         // position.
         bytes[bytes.size() - 22 + 6] = 1;  // the directory's disk
         return bytes;
     },
     -2, UNZIP_UNEXPECTED_END},
    {"end record bytes in the comment",
     [] {
         ZipFixture f;
         f.members.push_back(Member("a.txt", "hello"));
         // The comment is 8 + 14 = 22 bytes, the size of a whole end record, and begins with its
         // signature. A search from the end meets it before the real one. Its comment length would
         // read 0x0909, or 2313, with nothing following, so the signature alone must not decide.
         f.comment = std::string("PK\x05\x06\x07\x00\x01\x00", 8) + std::string(14, '\x09');
         return BuildZip(f);
     },
     0, UNZIP_OK},
    {"local header offset past the end",
     [] {
         FixtureMember m = Member("a.txt", "hello");
         // A local header of 30 bytes at this offset would end at 0x10000000e. In 32 bits that
         // wraps to 14, which lies inside the file, so a bounds check must not add in 32 bits.
         m.localOffset = 0xfffffff0u;
         return One(m);
     },
     0, UNZIP_BAD_STRUCTURE},
    {"local header offset to no header",
     [] {
         FixtureMember m = Member("a.txt", "hello");
         // The offset is within the file, but the bytes there are the real header shifted by one,
         // so the signature does not match.
         m.localOffset = 1;
         return One(m);
     },
     0, UNZIP_BAD_STRUCTURE},
    {"compressed size past the end",
     [] {
         FixtureMember m = Member("a.txt", "hello");
         m.compressedSize = 0x7fffffffu;
         return One(m);
     },
     0, UNZIP_UNEXPECTED_END},
    {"local name length past the end",
     [] {
         std::vector<uint8_t> bytes = One(Member("a.txt", "hello"));
         // Bytes 26 and 27 hold the name length in the local header. Set to 65535 they push the
         // start of the data past the end, while the central directory still lists the member
         // correctly.
         bytes[26] = 0xff;
         bytes[27] = 0xff;
         return bytes;
     },
     0, UNZIP_UNEXPECTED_END},
    {"deflate stream that never ends",
     [] {
         FixtureMember m = Member("a.txt", "");
         m.raw = EndlessStoredBlocks();
         return One(m);
     },
     0, UNZIP_BAD_CRC},
    {"stream longer than its stated size",
     [] {
         // A mebibyte of zeros deflates to very little, but the member states 1000 bytes.
         // Unpacking has to be bounded by the stated size, not by what the stream goes on to give.
         FixtureMember m = Member("zeros.bin", std::string(1 << 20, '\0'));
         m.uncompressedSize = 1000;
         return One(m);
     },
     0, UNZIP_BAD_CRC},
    {"member claiming gigabytes",
     [] {
         FixtureMember m = Member("big.bin", "hello");
         // The opposite mismatch: nearly 4 GiB stated and five bytes delivered. The result must
         // come from the data, without first obtaining memory or disk space of the stated size.
         m.uncompressedSize = 0xffffffffu;
         return One(m);
     },
     0, UNZIP_BAD_CRC},
    {"broken deflate data",
     [] {
         FixtureMember m = Member("a.txt", "hello");
         // The low three bits of the first 0xff mean a final block of type 3, which deflate
         // reserves, so decoding fails at the very start.
         m.raw = std::string("\xff\xff\xff\xff\xff\xff", 6);
         return One(m);
     },
     0, UNZIP_BAD_CRC},
    {"stored sizes disagree",
     [] {
         FixtureMember m = Member("a.txt", "hello", 0);
         // Stored data is not compressed, so without encryption both sizes must agree; here they
         // are 5 and 6.
         m.uncompressedSize = 6;
         return One(m);
     },
     0, UNZIP_BAD_STRUCTURE},
    {"encrypted data shorter than its header",
     [] {
         FixtureMember m = Member("a.txt", "hello", 0);
         m.password = "pw";
         // Traditional zip encryption puts a 12-byte header before the data. With 5 bytes in all,
         // an unsigned 5 - 12 would wrap to a huge data length.
         m.compressedSize = 5;
         m.uncompressedSize = 0;
         return One(m);
     },
     0, UNZIP_BAD_STRUCTURE},
    {"unknown method (deflate64)",
     [] { return One(Member("a.txt", "hello", 9)); },
     0, UNZIP_UNKNOWN_METHOD},
    {"strong encryption",
     [] {
         FixtureMember m = Member("a.txt", "hello");
         m.password = "pw";
         // Bit 6 of the flags marks strong encryption. The right password is supplied with the
         // call, and the member must still be refused.
         m.extraFlags = 0x40;
         return One(m);
     },
     0, UNZIP_ENCRYPTED},
    {"volume label",
     [] {
         FixtureMember m = Member("LABEL", "", 0);
         // In DOS attributes 0x08 marks a volume label, which is not a file to be unpacked.
         m.externalAttributes = 0x08;
         return One(m);
     },
     0, UNZIP_VOLUME_ID},
    {"item past the last", [] { return One(Member("a.txt", "hello")); }, 1, UNZIP_INDEX_OUT_OF_BOUNDS},
    {"negative item", [] { return One(Member("a.txt", "hello")); }, -1, UNZIP_INDEX_OUT_OF_BOUNDS},
    {"member on another disk",
     [] {
         ZipFixture f;
         f.thisDisk = 1;
         f.members.push_back(Member("a.txt", "hello"));
         return BuildZip(f);
     },
     0, UNZIP_UNEXPECTED_END},
};

}  // namespace

TEST(HostileArchive, EachGivesItsCode)
{
    for (const HostileCase& c : kCases) {
        std::vector<uint8_t> archive = c.archive();
        if (c.item == -2) {
            UnzipCommandBlock block = MakeBlock(UNZIP_FN_COUNT, -1);
            EXPECT_EQ(RunBlock(block, archive), c.expected) << c.what;
            continue;
        }
        // Each member case runs twice, as a test and as an extraction, and both must give the same
        // code. The password is passed throughout and matters to the encrypted fixtures.
        EXPECT_EQ(TestItem(archive, c.item, "pw"), c.expected) << c.what << " (test)";
        // A new folder for each case, so that whatever is counted below was left by this
        // extraction.
        TempFolder target;
        EXPECT_EQ(ExtractItem(archive, c.item, target.Path(), "pw"), c.expected) << c.what << " (extract)";
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((target / "*").c_str(), &found);
        int entries = 0;
        if (find != INVALID_HANDLE_VALUE) {
            do
                entries += std::string(found.cFileName) != "." && std::string(found.cFileName) != "..";
            while (FindNextFileA(find, &found));
            FindClose(find);
        }
        // Success leaves exactly the one file. After a failure the count must be zero, which also
        // rules out partial or temporary files left in the target.
        EXPECT_EQ(entries, c.expected == UNZIP_OK ? 1 : 0) << c.what << ": what is in the target";
    }
}

TEST(HostileArchive, NamesNeverLeadOutsideTheTarget)
{
    const char* names[] = {"../evil.txt", "sub/../../evil.txt", "/evil.txt", "\\evil.txt", "C:evil.txt",
                           "..\\evil.txt"};
    // The target sits one level down, so a name that climbs out with ".." would land in this outer
    // folder, where the test can look for it.
    TempFolder outer;
    std::string target = outer / "target";
    for (const char* name : names) {
        // Dropping the folders would reduce "../evil.txt" to a harmless looking "evil.txt". The
        // name must be refused in that mode too, and nothing may appear inside the target either.
        for (int noFolders = 0; noFolders < 2; ++noFolders) {
            UnzipCommandBlock block = MakeBlock(UNZIP_FN_EXTRACT, 0);
            block.targetFolder = target.c_str();
            block.noFolders = noFolders;
            EXPECT_EQ(RunBlock(block, One(Member(name, "owned"))), UNZIP_OUTPUT_FILE) << name;
            EXPECT_FALSE(PathExists(outer / "evil.txt")) << name;
            EXPECT_FALSE(PathExists(target + "\\evil.txt")) << name;
        }
    }
}

TEST(HostileArchive, FailedReplacementKeepsTheOldFile)
{
    TempFolder target;
    WriteFileBytes(target / "zeros.bin", "the old content");
    FixtureMember m = Member("zeros.bin", std::string(1 << 20, '\0'));
    // The failure shows only once unpacking is under way, so the old file may not be opened for
    // overwriting before the new content has proved good.
    m.uncompressedSize = 1000;
    EXPECT_EQ(ExtractItem(One(m), 0, target.Path()), UNZIP_BAD_CRC);
    EXPECT_EQ(ReadFileBytes(target / "zeros.bin"), "the old content");
}

namespace {

// Codes that a damaged archive may give when nothing is written to disk. UNZIP_OUTPUT_FILE is
// absent because Survives does not extract to files, and UNZIP_BUFFER_TOO_SMALL is present because
// a changed size field can exceed the buffer.
const int kKnownCodes[] = {UNZIP_OK, UNZIP_UNEXPECTED_END, UNZIP_BAD_STRUCTURE, UNZIP_BUFFER_TOO_SMALL,
                           UNZIP_INDEX_OUT_OF_BOUNDS, UNZIP_BAD_CRC, UNZIP_ENCRYPTED, UNZIP_UNKNOWN_METHOD,
                           UNZIP_BAD_PASSWORD, UNZIP_VOLUME_ID};

bool Known(int code)
{
    return std::find(std::begin(kKnownCodes), std::end(kKnownCodes), code) != std::end(kKnownCodes);
}

// Counts, tests and unpacks into a guarded buffer every item of archive;
// false (with a message) on an unknown code or a write past the buffer.
::testing::AssertionResult Survives(const std::vector<uint8_t>& archive)
{
    UnzipCommandBlock count = MakeBlock(UNZIP_FN_COUNT, -1);
    int result = RunBlock(count, archive);
    if (!Known(result))
        return ::testing::AssertionFailure() << "count gave " << result;
    if (result != UNZIP_OK)
        return ::testing::AssertionSuccess();
    for (int item = 0; item < int(count.itemCount); ++item) {
        result = TestItem(archive, item, "pw");
        if (!Known(result))
            return ::testing::AssertionFailure() << "test of " << item << " gave " << result;
        // The largest intact member has 304 bytes, so 4096 leaves ample room. The 32 guard bytes
        // follow the buffer and are not part of the size told to the library.
        const size_t size = 4096, guard = 32;
        std::vector<uint8_t> memory(size + guard, 0xee);
        UnzipCommandBlock block = MakeBlock(UNZIP_FN_TO_BUFFER, item);
        block.memoryBuffer = memory.data();
        block.bufferSize = size;
        block.passwordGiven = 1;
        block.password = "pw";
        result = RunBlock(block, archive);
        if (!Known(result))
            return ::testing::AssertionFailure() << "buffer of " << item << " gave " << result;
        // The guard is checked after failures as well, since a call can write too far and still
        // return a known code.
        for (size_t i = size; i < memory.size(); ++i)
            if (memory[i] != 0xee)
                return ::testing::AssertionFailure() << "item " << item << " written past the buffer";
    }
    return ::testing::AssertionSuccess();
}

// One member each for stored, deflated and encrypted data, the last with a data descriptor, plus
// an archive comment. It is kept small because the test below goes through the whole archive about
// four times for each of its bytes.
std::vector<uint8_t> SmallArchive()
{
    ZipFixture f;
    f.members.push_back(Member("stored.txt", "stored text", 0));
    f.members.push_back(Member("dir/deflated.txt", std::string(300, 'q') + "tail"));
    FixtureMember secret = Member("secret.txt", "hidden words");
    secret.password = "pw";
    secret.descriptor = true;
    f.members.push_back(secret);
    f.comment = "c";
    return BuildZip(f);
}

}  // namespace

// Every byte of a small archive changed in turn, and every truncation of it:
// each ends in a known code, with no crash and no write past the buffer.
TEST(HostileArchive, EveryByteChangedAndEveryTruncation)
{
    const std::vector<uint8_t> archive = SmallArchive();
    // The untouched archive goes first, so a failure further on can be put down to the change.
    ASSERT_TRUE(Survives(archive));
    for (size_t at = 0; at < archive.size(); ++at) {
        // Flips the lowest bit, the highest bit, then all eight: a byte of 0x00 becomes 0x01, 0x80
        // and 0xff. Since no mask is zero, each mutation really differs from the original.
        for (uint8_t change : {0x01, 0x80, 0xff}) {
            std::vector<uint8_t> mutated = archive;
            mutated[at] ^= change;
            ASSERT_TRUE(Survives(mutated)) << "byte " << at << " ^ " << int(change);
        }
    }
    for (size_t length = 0; length < archive.size(); ++length)
        ASSERT_TRUE(Survives(std::vector<uint8_t>(archive.begin(), archive.begin() + length))) << length;
}
