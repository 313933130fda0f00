/*
 * Runs generated inputs through CCompressor and unpacks the result with zlib, which serves as an
 * independent judge of the format. Compress wires a memory source and sink to the compressor in
 * the order it needs: bit writer, trees, matcher, then Deflate. The compressor reports the method
 * and level flags through pointers given in those calls. On top of the round trips, the tests
 * cover the choice between stored and deflated members, early stops, and the code lengths built by
 * the tree class on its own.
 */
#include "engine/compressor/Compressor.h"
#include "engine/compressor/CompressorTree.h"
#include "engine/compressor/MemoryByteSink.h"
#include "engine/compressor/MemoryByteSource.h"
#include "zipformat/ZipRecords.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Requires a raw deflate stream that ends exactly where the input ends, since trailing bytes would
// be taken for part of the next record in an archive.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& in, size_t expected)
{
    // The spare byte lets a stream that is one byte too long show up as a size difference, and
    // gives zlib a real buffer when nothing is expected.
    std::vector<uint8_t> out(expected + 1);
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    z.next_in = const_cast<uint8_t*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&z, Z_FINISH);
    EXPECT_EQ(rc, Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the final block";
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

struct Compressed
{
    std::vector<uint8_t> bytes;
    // Starts as deflate; the compressor changes it to 0 when it decides to store the member.
    uint16_t method = 8;
    uint16_t flags = 0;
};

// The piece size limits what the source hands over in one read, and mayStore permits turning the
// member into a stored one. The result owns its bytes, moved out of the sink after the lengths
// have been compared.
Compressed Compress(const std::vector<uint8_t>& input, int level, bool mayStore, size_t piece = SIZE_MAX)
{
    // One object serves all the calls, so every run after the first also checks that the Init
    // calls clear what the previous member left behind.
    static CCompressor compressor;
    EXPECT_TRUE(compressor.AllocateCompressorBuffers());
    MemoryByteSource source(input.data(), input.size(), piece);
    MemoryByteSink sink;
    Compressed c;
    compressor.InitBitWriter(&sink);
    compressor.InitTrees(&c.method);
    compressor.InitMatcher(level, &c.flags, &source, nullptr, mayStore);
    compressor.Deflate();
    EXPECT_EQ(compressor.GetCompressedLength(), sink.Bytes().size());
    EXPECT_EQ(compressor.GetBytesRead(), input.size());
    c.bytes = std::move(sink.Bytes());
    return c;
}

// Builds compressible input from twelve words in a seeded random order, so each run of the tests
// sees the same bytes. The last word is cut to reach exactly n.
std::vector<uint8_t> Text(size_t n)
{
    static const char* words[] = {"the ", "archive ", "member ", "window ", "deflate ", "of ", "and ",
                                  "compressor ", "zip\r\n", "block ", "Huffman ", "a "};
    std::mt19937 rng(7);
    std::vector<uint8_t> v;
    while (v.size() < n)
    {
        const char* w = words[rng() % 12];
        v.insert(v.end(), w, w + strlen(w));
    }
    v.resize(n);
    return v;
}

// Bytes from a seeded generator, which deflate cannot usefully shrink but which repeat from run to
// run.
std::vector<uint8_t> Random(size_t n, uint32_t seed = 1)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(rng());
    return v;
}

} // namespace

TEST(Compressor, RoundTripsAtEveryLevel)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> input;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {'x'}},
        {"zeros", std::vector<uint8_t>(200000, 0)},
        {"random", Random(100000)},
        {"text", Text(300000)},
        {"mixed", [] { auto t = Text(70000); auto r = Random(40000); t.insert(t.end(), r.begin(), r.end()); return t; }()},
    };
    for (const Case& c : cases)
        for (int level = 1; level <= 9; ++level)
        {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            // Storing is switched off so that even the empty and the random input have to come out
            // as deflate streams.
            Compressed out = Compress(c.input, level, false);
            EXPECT_EQ(out.method, 8);
            EXPECT_EQ(Inflate(out.bytes, c.input.size()), c.input);
        }
}

TEST(Compressor, RoundTripsAcrossWindowSlides)
{
    // Ends at and around the slide point (32 KiB + the largest distance) and
    // the window's size, in whole and in tiny reads.
    const size_t sizes[] = {65273, 65274, 65536, 65537, 98304, 131072, 200003};
    for (size_t size : sizes)
        for (bool text : {true, false})
            for (int level : {1, 3, 4, 6, 9})
            {
                SCOPED_TRACE(std::to_string(size) + (text ? " text" : " random") + " level " + std::to_string(level));
                auto input = text ? Text(size) : Random(size, static_cast<uint32_t>(size));
                Compressed out = Compress(input, level, true);
                // Storing is allowed here, yet these members are too long for it and keep method
                // 8.
                EXPECT_EQ(out.method, 8);
                EXPECT_EQ(Inflate(out.bytes, input.size()), input);
            }
    auto input = Text(140000);
    // Single bytes and an odd size make the matcher refill its window at places that do not line
    // up with its own boundaries.
    for (size_t piece : {1, 777})
    {
        Compressed out = Compress(input, 6, true, piece);
        EXPECT_EQ(Inflate(out.bytes, input.size()), input) << piece;
    }
}

TEST(Compressor, LevelsAndTheirFlags)
{
    struct Case
    {
        int setting;
        int level;
        uint16_t flags;
    };
    // Settings below 1 mean no compression, and those above 4 act like 4. Only the lowest and
    // highest levels, 2 and 9, leave a flag; levels 5 and 7 leave none.
    const Case cases[] = {
        {-1, 0, 0}, {0, 0, 0}, {1, 2, kFlagFast}, {2, 5, 0}, {3, 7, 0}, {4, 9, kFlagMaximum}, {9, 9, kFlagMaximum},
    };
    auto input = Text(5000);
    for (const Case& c : cases)
    {
        EXPECT_EQ(CCompressor::LevelForSetting(c.setting), c.level) << c.setting;
        if (c.level == 0)
            continue;
        Compressed out = Compress(input, c.level, true);
        EXPECT_EQ(out.method, 8);
        EXPECT_EQ(out.flags, c.flags) << c.setting;
    }
}

TEST(Compressor, SmallIncompressibleMemberBecomesStored)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> input;
        bool mayStore;
        uint16_t method;
    };
    const Case cases[] = {
        {"random, may store", Random(1000), true, 0},
        {"random, spanned", Random(1000), false, 8},
        {"empty, may store", {}, true, 0},
        {"empty, spanned", {}, false, 8},
        {"one byte, may store", {'q'}, true, 0},
        {"text", Text(1000), true, 8},
        {"random past one block", Random(100000), true, 8},
    };
    for (const Case& c : cases)
        for (int level : {2, 9})
        {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            Compressed out = Compress(c.input, level, c.mayStore);
            EXPECT_EQ(out.method, c.method);
            if (out.method == 0)
            {
                EXPECT_EQ(out.bytes, c.input) << "a stored member is its own bytes";
                EXPECT_EQ(out.flags, 0) << "no deflate level flags on a stored member";
            }
            else
                EXPECT_EQ(Inflate(out.bytes, c.input.size()), c.input);
        }
    // On a spanned archive an incompressible member is made of stored blocks.
    Compressed spanned = Compress(Random(1000), 5, false);
    ASSERT_FALSE(spanned.bytes.empty());
    // The lowest bit marks the final block and the next two hold the type, 0 for stored, so the
    // three together read 1.
    EXPECT_EQ(spanned.bytes[0] & 0x07, 0x01) << "final stored block";
    // The five extra bytes are one for the block header padded to a byte, two for the length and
    // two for its complement.
    EXPECT_EQ(spanned.bytes.size(), 1000u + 5);
}

TEST(Compressor, StopsReadingAfterCancelOrFailedOutput)
{
    // Lets the first progress step pass and cancels from the second on, so some input has been
    // read by the time of the stop.
    struct CancelAfterFirstStep : JobProgress
    {
        int steps = 0;
        int Step(uint64_t) override { return ++steps > 1 ? 1 : 0; }
    };
    struct FailingSink : ByteSink
    {
        bool Write(const uint8_t*, size_t) override { return false; }
    };
    auto input = Text(4 << 20);
    static CCompressor compressor;
    ASSERT_TRUE(compressor.AllocateCompressorBuffers());
    uint16_t method = 8;
    uint16_t flags = 0;

    MemoryByteSource source(input.data(), input.size(), 65536);
    MemoryByteSink sink;
    CancelAfterFirstStep cancel;
    compressor.InitBitWriter(&sink);
    compressor.InitTrees(&method);
    compressor.InitMatcher(6, &flags, &source, &cancel, true);
    compressor.Deflate();
    EXPECT_TRUE(compressor.WasStopped());
    // Two reads of 65,536 bytes at most, out of 4 MiB: the cancel has to take effect at once and
    // not at the end of the input.
    EXPECT_LE(compressor.GetBytesRead(), 2u * 65536);
    // Inflate insists on a final block, so a cancelled run must still close its stream properly.
    auto prefix = Inflate(sink.Bytes(), compressor.GetBytesRead());
    EXPECT_EQ(prefix.size(), compressor.GetBytesRead()) << "what was read still forms a stream";

    MemoryByteSource source2(input.data(), input.size(), 65536);
    FailingSink failing;
    compressor.InitBitWriter(&failing);
    compressor.InitTrees(&method);
    compressor.InitMatcher(6, &flags, &source2, nullptr, true);
    compressor.Deflate();
    EXPECT_TRUE(compressor.OutputFailed());
    // Reading on to the end after the sink has refused bytes would be wasted work, so part of the
    // input must remain unread.
    EXPECT_LT(compressor.GetBytesRead(), input.size());
}

TEST(CompressorTree, CodesAreCompleteAndWithinTheLimit)
{
    struct Case
    {
        const char* name;
        int symbols;
        int maxBits;
        std::vector<uint32_t> freq;
    };
    // Fibonacci frequencies give the deepest possible Huffman tree: 30 symbols would need codes of
    // up to 29 bits, and 19 symbols up to 18. Both cases therefore force the builder to shorten
    // codes to the limit.
    std::vector<uint32_t> fibonacci = {1, 1};
    while (fibonacci.size() < 30)
        fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    std::vector<uint32_t> flat(286, 7);
    const Case cases[] = {
        {"fibonacci, 15 bits", 30, 15, fibonacci},
        {"fibonacci, 7 bits", 19, 7, std::vector<uint32_t>(fibonacci.begin(), fibonacci.begin() + 19)},
        {"flat", 286, 15, flat},
        {"one symbol", 30, 15, {0, 0, 5}},
        {"none", 30, 15, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCompressor::Tree tree(c.symbols, c.maxBits);
        for (size_t s = 0; s < c.freq.size(); ++s)
            tree.freq[s] = c.freq[s];
        tree.Build();
        // Adds up the share of the code space each symbol takes, in units of the longest code.
        // With a limit of 15, two codes of one bit give 16,384 + 16,384 = 32,768, which is exactly
        // full; more would be ambiguous and less would leave gaps.
        uint64_t kraft = 0;
        int coded = 0;
        for (int s = 0; s < c.symbols; ++s)
        {
            if (tree.length[s] == 0)
            {
                // A symbol may go without a code only if it does not occur.
                EXPECT_EQ(tree.freq[s], 0u) << s;
                continue;
            }
            ++coded;
            EXPECT_LE(tree.length[s], c.maxBits) << s;
            kraft += 1ull << (c.maxBits - tree.length[s]);
            for (int t = 0; t < c.symbols; ++t)
            {
                if (tree.length[t] != 0 && tree.freq[t] > tree.freq[s])
                {
                    EXPECT_LE(tree.length[t], tree.length[s]) << t << " is more frequent than " << s;
                }
            }
        }
        // Holds for one symbol or none as well: the builder adds codes until there are two, as a
        // single code could not fill the code space.
        EXPECT_GE(coded, 2);
        EXPECT_EQ(kraft, 1ull << c.maxBits) << "a complete code";
    }
}
