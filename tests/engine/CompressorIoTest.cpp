/*
 * Drives CCompressorIo against disks held in memory, and in two tests against real files.
 * FakeDisks overrides the raw write and seek and acts as its own disk changer, so a WriteArchive
 * call runs through the real splitting, retry and encryption logic and ends in vectors the test
 * can inspect. Settings and results travel through the globals g_ZipObject and ResultCode.
 * Constructing a FakeDisks resets both, so a test has to set write position, password or
 * translation after the construction. The last test puts the compressor in front of the same
 * writer and checks the decrypted output with zlib.
 */
#include "engine/compressor/Compressor.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/compressor/MemoryByteSource.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"

#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Disks in memory: descriptor n is disk n. Writes can be made to come out
// short, and a disk can hold less than the capacity measured for it.
class FakeDisks : public CCompressorIo, public DiskChanger
{
public:
    // The capacity is what the writer believes a disk holds, while physical is where the fake
    // really stops. A physical limit below the capacity gives a disk that fills up early; the
    // default of UINT64_MAX leaves that limit out of play.
    explicit FakeDisks(bool spanned, uint64_t capacity = 0, uint64_t physical = UINT64_MAX)
        : m_capacity(capacity), m_physical(physical)
    {
        // The whole settings record is replaced, so a second FakeDisks in one test also drops the
        // password and write position set for the first.
        g_ZipObject = CZipObject();
        g_ZipObject.m_targetDriveType = spanned ? DRIVE_REMOVABLE : DRIVE_FIXED;
        g_ZipObject.m_outputDescriptor = 0;
        m_diskCapacity = capacity;
        disks.emplace_back();
        positions.push_back(0);
        SetDiskChanger(this);
        ResultCode = kResultOk;
    }

    // Returns 0 once a new disk is in place and 1 for a refusal. The descriptor, write position,
    // disk number and capacity change together, because the writer continues from these values
    // after the call.
    int NextDisk() override
    {
        // Refused calls are counted too, so a count of zero proves that the writer did not ask at
        // all.
        ++nextDiskCalls;
        if (refuseNextDisk)
            return 1;
        disks.emplace_back();
        positions.push_back(0);
        g_ZipObject.m_outputDescriptor = static_cast<int>(disks.size() - 1);
        g_ZipObject.m_writePosition = 0;
        ++g_ZipObject.m_diskNumber;
        m_diskCapacity = m_capacity;
        return 0;
    }

    std::vector<std::vector<uint8_t>> disks;
    std::vector<uint64_t> positions;
    int shortWrites = 0;        // the next this many writes write half
    bool refuseNextDisk = false;
    int nextDiskCalls = 0;
    int writeCalls = 0;

protected:
    // Writes at the descriptor's own position, not at m_writePosition, so a writer that forgets to
    // seek back before a retry leaves its bytes in the wrong place. A short write leaves diskFull
    // alone; only the physical limit sets it.
    size_t RawWrite(int fd, const uint8_t* bytes, size_t count, bool& diskFull) override
    {
        ++writeCalls;
        auto& disk = disks.at(fd);
        uint64_t& at = positions[fd];
        size_t n = count;
        if (shortWrites > 0)
        {
            --shortWrites;
            n = count / 2;
        }
        if (at + n > m_physical)
        {
            // The inner min keeps the subtraction from wrapping when the position is already past
            // the limit. With a limit of 950, a position of 900 and 90 bytes to write, 50 are
            // taken and the disk is reported full.
            n = static_cast<size_t>(m_physical - std::min(at, m_physical));
            diskFull = true;
        }
        if (disk.size() < at + n)
            disk.resize(at + n);
        std::memcpy(disk.data() + at, bytes, n);
        at += n;
        return n;
    }

    bool RawSeek(int fd, uint64_t position) override
    {
        // The at() call throws on a descriptor that has no disk, so a wrong descriptor fails the
        // test instead of touching other memory.
        positions.at(fd) = position;
        return true;
    }

private:
    uint64_t m_capacity;
    uint64_t m_physical;
};

// Counts 1, 2, 3 and so on, wrapping from 255 to 0. Neighbouring bytes differ, so lost, repeated
// or shifted bytes show up in a comparison.
std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), static_cast<uint8_t>(1));
    return v;
}

} // namespace

// The settings record and the result code, which FakeDisks and the reads
// change, come back after every test.
class CompressorIo : public GlobalStateTest
{
};

TEST_F(CompressorIo, WriteRetriesShortWritesThenGivesUp)
{
    auto data = Pattern(100);
    struct Case
    {
        int shortWrites;
        int result;
        int code;
    };
    // Five short writes are still made good by a sixth, complete one; a sixth short write ends the
    // attempts with an out of space result and the abort flag.
    const Case cases[] = {{0, 0, kResultOk}, {5, 0, kResultOk}, {6, 1, kResultOutOfSpace}};
    for (const Case& c : cases)
    {
        FakeDisks io(false);
        // Starting at 30 instead of 0 shows that a retry returns to the write position and not to
        // the start of the disk. A first half write leaves the fake at 80, and the complete one
        // must still cover 30 to 130.
        g_ZipObject.m_writePosition = 30;
        io.positions[0] = 30;
        io.shortWrites = c.shortWrites;
        EXPECT_EQ(io.WriteArchive(data.data(), data.size(), 0, true), c.result) << c.shortWrites;
        EXPECT_EQ(ResultCode, c.code);
        EXPECT_EQ(io.m_abort, c.result != 0);
        if (c.result == 0)
        {
            EXPECT_EQ(g_ZipObject.m_writePosition, 130u);
            EXPECT_EQ(io.GetBytesWritten(), 100u);
            EXPECT_EQ(std::vector<uint8_t>(io.disks[0].begin() + 30, io.disks[0].end()), data)
                << "a retry writes again at the write position";
        }
        else
        {
            EXPECT_EQ(g_ZipObject.m_writePosition, 30u);
            // The raw call count must stand still from here on: after an abort the writer fails
            // before it reaches the disk.
            int calls = io.writeCalls;
            EXPECT_EQ(io.WriteArchive(data.data(), data.size(), 0, true), 1) << "the abort flag fails every write";
            EXPECT_EQ(io.writeCalls, calls);
        }
    }
}

TEST_F(CompressorIo, AbortAndSkipWrites)
{
    auto data = Pattern(10);
    FakeDisks io(false);
    io.m_skipWrites = true;
    EXPECT_EQ(io.WriteArchive(data.data(), data.size(), 0, true), 0);
    EXPECT_EQ(io.writeCalls, 0);
    EXPECT_EQ(g_ZipObject.m_writePosition, 0u);
    // The skip flag is still set, so this also shows that abort takes precedence: the result
    // changes from 0 to 1.
    io.m_abort = true;
    EXPECT_EQ(io.WriteArchive(data.data(), data.size(), 0, true), 1);
    uint8_t buffer[4];
    EXPECT_EQ(io.ReadSource(buffer, sizeof buffer), 0) << "the input reads as ended";
}

TEST_F(CompressorIo, SpannedWritesSplitOverDisks)
{
    auto data = Pattern(2500);
    FakeDisks io(true, 1000);
    ASSERT_FALSE(io.IsSeekable());
    // The last argument allows the bytes to be split over disks. 2,500 bytes on disks of 1,000
    // give 1,000, 1,000 and 500, with two disk changes.
    EXPECT_EQ(io.WriteArchive(data.data(), data.size(), 0, true), 0);
    ASSERT_EQ(io.disks.size(), 3u);
    EXPECT_EQ(io.disks[0].size(), 1000u);
    EXPECT_EQ(io.disks[1].size(), 1000u);
    EXPECT_EQ(io.disks[2].size(), 500u);
    std::vector<uint8_t> joined;
    for (auto& d : io.disks)
        joined.insert(joined.end(), d.begin(), d.end());
    EXPECT_EQ(joined, data);
    EXPECT_EQ(g_ZipObject.m_writePosition, 500u);
    EXPECT_EQ(g_ZipObject.m_diskNumber, 2);
    EXPECT_EQ(io.GetBytesWritten(), 2500u);
    EXPECT_EQ(ResultCode, kResultOk);
}

TEST_F(CompressorIo, SpannedRecordsDoNotSplit)
{
    auto header = Pattern(200);
    FakeDisks io(true, 1000);
    g_ZipObject.m_writePosition = 900;
    // A record that may not be split is measured first: 900 + 200 exceeds 1,000, so it is refused
    // without a raw write or a disk change.
    EXPECT_EQ(io.WriteArchive(header.data(), header.size(), 0, false), 1);
    EXPECT_EQ(ResultCode, kResultOutOfSpace);
    EXPECT_FALSE(io.m_abort) << "the caller goes on on the next disk";
    EXPECT_EQ(io.writeCalls, 0);
    EXPECT_EQ(io.nextDiskCalls, 0);
    EXPECT_EQ(g_ZipObject.m_writePosition, 900u);

    // A disk that fills up before its measured capacity: the record is not
    // cut either.
    FakeDisks small(true, 1000, 950);
    g_ZipObject.m_writePosition = 900;
    small.positions[0] = 900;
    // 900 + 90 fits the measured 1,000, so the write is tried and stops after 50 bytes at 950. The
    // write position must stay at 900, which leaves the partial record outside the archive.
    EXPECT_EQ(small.WriteArchive(header.data(), 90, 0, false), 1);
    EXPECT_EQ(ResultCode, kResultOutOfSpace);
    EXPECT_FALSE(small.m_abort);
    EXPECT_EQ(g_ZipObject.m_writePosition, 900u);
}

TEST_F(CompressorIo, SpannedDataGoesOnAfterAFullDisk)
{
    auto data = Pattern(800);
    FakeDisks io(true, 1000, 600);
    // The first disk takes 600 bytes although 1,000 were measured. For data that may be split,
    // those 600 count as written and only the remaining 200 go to the next disk.
    EXPECT_EQ(io.WriteArchive(data.data(), data.size(), 0, true), 0);
    ASSERT_EQ(io.disks.size(), 2u);
    EXPECT_EQ(io.disks[0].size(), 600u);
    EXPECT_EQ(io.disks[1].size(), 200u);
    EXPECT_EQ(g_ZipObject.m_writePosition, 200u);
}

TEST_F(CompressorIo, RefusedNextDiskCancels)
{
    auto data = Pattern(1500);
    FakeDisks io(true, 1000);
    io.refuseNextDisk = true;
    // The first 1,000 bytes are already on the disk when the change is refused, so they stay there
    // while the call fails as cancelled.
    EXPECT_EQ(io.WriteArchive(data.data(), data.size(), 0, true), 1);
    EXPECT_EQ(ResultCode, kResultCancelled);
    EXPECT_TRUE(io.m_abort);
    EXPECT_EQ(io.disks[0].size(), 1000u);
}

TEST_F(CompressorIo, EncryptedWritesLeaveTheCallersBytes)
{
    FakeDisks io(false);
    g_ZipObject.m_usePassword = TRUE;
    g_ZipObject.m_password = "pass word";
    uint8_t header[kEncryptionHeaderSize];
    // The header is returned to the caller and not written to the disk, so disks[0] holds member
    // data only. This call also has to come before the writes, as the data continues the key
    // stream that the header started.
    ASSERT_TRUE(io.MakeMemberHeader(0xC0FFEE00u, header));
    auto data = Pattern(40000);
    auto copy = data;
    // Two calls show that the keys carry on from one write to the next; the decryption below
    // treats both as one stream.
    ASSERT_TRUE(io.Write(data.data(), 20000));
    ASSERT_TRUE(io.Write(data.data() + 20000, 20000));
    EXPECT_EQ(data, copy) << "the bytes to write are not encrypted in place";

    ZipKeys keys;
    InitKeys(keys, "pass word");
    uint8_t plain[kEncryptionHeaderSize];
    // Decrypting the header first moves the keys to where the data begins. Its last byte is the
    // top byte of the value given, 0xC0 out of 0xC0FFEE00.
    DecryptBytes(keys, header, plain, sizeof plain);
    EXPECT_EQ(plain[11], 0xC0);
    std::vector<uint8_t> back(io.disks[0].size());
    DecryptBytes(keys, io.disks[0].data(), back.data(), back.size());
    EXPECT_EQ(back, data);

    // Without "use password" the bytes go out as they are.
    FakeDisks clear(false);
    g_ZipObject.m_password = "pass word";
    ASSERT_TRUE(clear.Write(data.data(), 100));
    EXPECT_EQ(clear.disks[0], std::vector<uint8_t>(data.begin(), data.begin() + 100));
}

TEST_F(CompressorIo, SourceIsReadWithTheSettingsTranslation)
{
    TestFolder folder;
    folder.WriteFile("text.txt", "one\r\ntwo\r\n");
    int fd = _open((folder / "text.txt").c_str(), _O_RDONLY | _O_BINARY);
    ASSERT_GE(fd, 0);
    g_ZipObject.m_eolTranslation = 2;
    // The global object is shared, and a set abort flag would make the source read as ended.
    g_CompressorIo.m_abort = false;
    g_CompressorIo.BeginSource(fd);
    char buffer[64];
    int64_t n = g_CompressorIo.ReadSource(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), "one\ntwo\n");
    // The count is taken after translation: ten bytes in the file become eight once both CRs are
    // gone.
    EXPECT_EQ(g_CompressorIo.GetBytesRead(), 8u);
    _close(fd);
}

TEST_F(CompressorIo, OpenCreateAndSeek)
{
    TestFolder folder;
    std::string path = folder / "archive.zip";
    EXPECT_EQ(CCompressorIo::OpenWithRetry(path.c_str(), _O_RDONLY | _O_BINARY), -1);
    int fd = CCompressorIo::CreateWithRetry(path.c_str());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(_write(fd, "a\nb", 3), 3);
    // SeekCheck returns true for a failed seek, so false is the good result here and the negative
    // offset below must give true.
    EXPECT_FALSE(g_CompressorIo.SeekCheck(fd, 1, SEEK_SET));
    char c = 0;
    EXPECT_EQ(_read(fd, &c, 1), 1);
    EXPECT_EQ(c, '\n') << "binary mode";
    EXPECT_TRUE(g_CompressorIo.SeekCheck(fd, -10, SEEK_SET));
    _close(fd);
    fd = CCompressorIo::OpenWithRetry(path.c_str(), _O_RDONLY | _O_BINARY);
    EXPECT_GE(fd, 0);
    _close(fd);
}

TEST_F(CompressorIo, EncryptedStoredBlocksKeepTheWindowForLaterMatches)
{
    // Incompressible bytes go out as a stored block straight from the window
    // (the first block ends after 32,767 literals); a copy of their second
    // half is then coded as matches into those same bytes.
    std::mt19937 rng(5);
    std::vector<uint8_t> input(40000);
    for (auto& b : input)
        b = static_cast<uint8_t>(rng());
    input.insert(input.end(), input.begin() + 20000, input.begin() + 40000);

    FakeDisks io(false);
    g_ZipObject.m_usePassword = TRUE;
    g_ZipObject.m_password = "window";
    uint8_t header[kEncryptionHeaderSize];
    // The keys have to be set up before the compressor writes its first block through io.
    ASSERT_TRUE(io.MakeMemberHeader(0, header));
    ASSERT_TRUE(g_Compressor.AllocateCompressorBuffers());
    MemoryByteSource source(input.data(), input.size());
    uint16_t method = 8;
    uint16_t flags = 0;
    g_Compressor.InitBitWriter(&io);
    g_Compressor.InitTrees(&method);
    g_Compressor.InitMatcher(6, &flags, &source, nullptr, true);
    g_Compressor.Deflate();
    ASSERT_EQ(method, 8);
    // The 40,000 random bytes cannot shrink, so a total below 41,000 leaves less than 1,000 for
    // the 20,000 copied bytes. The copy lies 20,000 bytes back, within deflate's reach of 32 KiB.
    ASSERT_LT(io.disks[0].size(), 41000u) << "the copy was found as matches";

    ZipKeys keys;
    InitKeys(keys, "window");
    uint8_t plain[kEncryptionHeaderSize];
    DecryptBytes(keys, header, plain, sizeof plain);
    std::vector<uint8_t> member(io.disks[0].size());
    DecryptBytes(keys, io.disks[0].data(), member.data(), member.size());
    std::vector<uint8_t> back(input.size());
    uLongf length = static_cast<uLongf>(back.size());
    z_stream z{};
    // Negative window bits select raw deflate data without a zlib header or checksum.
    ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
    z.next_in = member.data();
    z.avail_in = static_cast<uInt>(member.size());
    z.next_out = back.data();
    z.avail_out = static_cast<uInt>(length);
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    inflateEnd(&z);
    EXPECT_EQ(back, input);
}
