/*
 * Checks line end translation twice over one table of cases: on CEolTranslator directly, and
 * through CSourceReader, which adds the byte count and CRC. Input is cut into pieces of many sizes
 * because a CR, LF or Ctrl-Z may be separated from its neighbour by a piece boundary, and the
 * output must not depend on that.
 */
#include "engine/compressor/Crc32.h"
#include "engine/compressor/EolTranslator.h"
#include "engine/compressor/MemoryByteSource.h"
#include "engine/compressor/SourceReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Mode 0 copies, mode 1 turns a lone LF into CR LF, and mode 2 turns CR LF into LF and drops one
// final Ctrl-Z.
struct Case
{
    int mode;
    std::string in;
    std::string out;
};

const Case kCases[] = {
    {0, "a\r\nb\n\x1a"s, "a\r\nb\n\x1a"s},
    {1, "a\nb\n"s, "a\r\nb\r\n"s},
    {1, "a\r\nb\r\n"s, "a\r\nb\r\n"s},                // no CR CR LF
    {1, "\n\n\r\r\n"s, "\r\n\r\n\r\r\n"s},
    {1, "x\x1a"s, "x\x1a"s},
    {2, "a\r\nb\r\n"s, "a\nb\n"s},
    {2, "a\rb\r"s, "a\rb\r"s},                         // lone CRs stay, the last one too
    {2, "\r"s, "\r"s},
    {2, "\r\r\n"s, "\r\n"s},
    {2, "text\x1a"s, "text"s},                         // Ctrl-Z dropped as the last byte
    {2, "a\x1a" "b\x1a\x1a"s, "a\x1a" "b\x1a"s},       // ... and only there
    {2, "\r\x1a"s, "\r"s},
    {2, "\x1a"s, ""s},
    {2, ""s, ""s},
};

// Translates in pieces of the given sizes, into outputs of the given size.
std::string Translate(int mode, const std::string& in, size_t piece, size_t outSize)
{
    CEolTranslator t(mode);
    std::string result;
    std::vector<uint8_t> out(outSize);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(in.data());
    const uint8_t* end = p + in.size();
    while (p < end)
    {
        const uint8_t* pieceEnd = std::min(end, p + piece);
        // Translate moves p forward itself and may stop early when the output is full, so it is
        // called until the piece is used up.
        while (p < pieceEnd)
        {
            size_t n = t.Translate(p, pieceEnd, out.data(), out.size());
            result.append(reinterpret_cast<char*>(out.data()), n);
        }
    }
    // In mode 2 a CR or Ctrl-Z at the end of a piece cannot be decided until the next byte is
    // known. Finish settles what is left: for "a\rb\r" it delivers the last CR.
    size_t n = t.Finish(out.data(), out.size());
    result.append(reinterpret_cast<char*>(out.data()), n);
    return result;
}

} // namespace

TEST(EolTranslator, SameBytesWhereverThePiecesEnd)
{
    for (const Case& c : kCases)
        for (size_t piece = 1; piece <= c.in.size() + 1; ++piece)
            for (size_t outSize : {2, 3, 64})
                EXPECT_EQ(Translate(c.mode, c.in, piece, outSize), c.out)
                    << "mode " << c.mode << " piece " << piece << " out " << outSize;
}

TEST(SourceReader, DeliversTranslatedBytesWithTheirCrc)
{
    // Unlike the translator, the reader must cope with a buffer of a single byte, even where a CR
    // LF pair has to be delivered.
    for (const Case& c : kCases)
        for (size_t piece : {1, 2, 5, 1000})
            for (size_t buffer : {1, 2, 7, 4096})
            {
                MemoryByteSource source(c.in.data(), c.in.size(), piece);
                CSourceReader reader;
                reader.Begin(&source, c.mode);
                std::string got;
                std::vector<uint8_t> out(buffer);
                int64_t n;
                while ((n = reader.Read(out.data(), out.size())) > 0)
                {
                    ASSERT_LE(static_cast<size_t>(n), buffer);
                    got.append(reinterpret_cast<char*>(out.data()), static_cast<size_t>(n));
                }
                EXPECT_EQ(n, 0);
                EXPECT_EQ(got, c.out) << "mode " << c.mode << " piece " << piece << " buffer " << buffer;
                // Count and CRC describe the translated bytes, not those in the source.
                EXPECT_EQ(reader.GetBytesRead(), c.out.size());
                EXPECT_EQ(reader.GetCrc(), UpdateCrc(0, c.out.data(), c.out.size()));
            }
}

TEST(SourceReader, ReadFaultEndsTheMember)
{
    struct FailingSource : ByteSource
    {
        int calls = 0;
        int64_t Read(void* buffer, size_t size) override
        {
            if (calls++ > 0)
                return -1;
            static_cast<uint8_t*>(buffer)[0] = '\r';
            return 1;
        }
    };
    // In mode 2 the CR is undecided when the fault arrives. The first Read must still deliver it,
    // and the error is reported by the second.
    for (int mode : {0, 2})
    {
        FailingSource source;
        CSourceReader reader;
        reader.Begin(&source, mode);
        uint8_t out[16];
        EXPECT_EQ(reader.Read(out, sizeof out), 1) << "what was read is delivered";
        EXPECT_EQ(out[0], '\r');
        EXPECT_EQ(reader.Read(out, sizeof out), -1);
        EXPECT_TRUE(reader.HadReadError());
    }
}
