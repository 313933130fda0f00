/*
 * Checks that values stored through a CArchive have the expected bytes and load back unchanged,
 * from memory and from a real file. Most tests store in an inner block, so that the archive is
 * closed or destroyed before the file is examined, then rewind and load with a second archive. The
 * rest covers the file position after a flush, reads and writes in the wrong direction, damaged
 * strings, and what the destructor and Abort do with buffered data.
 */
#include "framework/framework.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Reads the whole file from the start and leaves its position at the end, so a caller that loads
// from it afterwards has to rewind first.
std::string Bytes(CMemFile& file)
{
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: 0xfe must index digits 15 and 14, giving "fe", while a signed
    // char could make the index negative.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string StoredString(const CString& value)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << value;
        // Closing writes out the buffer; without it the bytes could still be in the archive when
        // the file is read.
        ar.Close();
    }
    return Bytes(file);
}

struct PrefixCase
{
    int length;
    const char* prefix;   // hex of the bytes before the characters
};

class ArchiveStringPrefix : public testing::TestWithParam<PrefixCase>
{
};

// Stores a string of the given length, compares the length prefix and the characters separately,
// then loads the same bytes from a fresh file.
TEST_P(ArchiveStringPrefix, IsClassicPrefixAndRoundTrips)
{
    const PrefixCase& c = GetParam();
    std::string text(static_cast<size_t>(c.length), 'x');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 26);

    std::string bytes = StoredString(CString(text));
    std::string prefixHex = c.prefix;
    // Two hex digits stand for one byte. The size is asserted first, so the substr calls below
    // stay in range.
    ASSERT_EQ(bytes.size(), prefixHex.size() / 2 + text.size());
    EXPECT_EQ(Hex(bytes.substr(0, prefixHex.size() / 2)), prefixHex);
    EXPECT_EQ(bytes.substr(prefixHex.size() / 2), text);

    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString loaded;
    ar >> loaded;
    EXPECT_EQ(loaded.str(), text);
}

// The lengths sit on both sides of each change of form. Up to 254 one byte is enough; 255 is ff
// and a 16-bit length. 65534 would be the word fffe, which is reserved, so from there on ff ffff
// introduces a 32-bit length: 70000 is 0x11170, stored as 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Lengths, ArchiveStringPrefix,
                         testing::Values(PrefixCase{0, "00"}, PrefixCase{254, "fe"}, PrefixCase{255, "ffff00"},
                                         PrefixCase{65533, "fffdff"}, PrefixCase{65534, "fffffffeff0000"},
                                         PrefixCase{65535, "ffffffffff0000"}, PrefixCase{70000, "ffffff70110100"}));

TEST(Archive, EveryOperatorRoundTripsLittleEndian)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, 128);
        ar << static_cast<BYTE>(0xAB) << 'c' << static_cast<signed char>(-5) << true
           << static_cast<WORD>(0x1234) << static_cast<short>(-2) << static_cast<DWORD>(0x89ABCDEF)
           << static_cast<LONG>(-3) << -4 << static_cast<UINT>(0xFEDCBA98) << 0x0102030405060708ULL
           << -6LL << 1.5f << -2.25 << CString("end");
        ar.Close();
    }
    std::string bytes = Bytes(file);
    // The six values take 1 + 1 + 1 + 1 + 2 + 2 = 8 bytes without padding; -5 is fb and -2 is fe
    // ff.
    EXPECT_EQ(Hex(bytes.substr(0, 8)), "ab63fb013412feff");   // byte, char, signed char, bool, word, short
    EXPECT_EQ(Hex(bytes.substr(8, 4)), "efcdab89");           // the DWORD, low byte first
    // Offset 24 follows from the 8 bytes, the DWORD, and then the LONG, int and UINT of 4 bytes
    // each.
    EXPECT_EQ(Hex(bytes.substr(24, 8)), "0807060504030201");  // the ULONGLONG

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 128);
    BYTE b;
    char c;
    signed char sc;
    bool flag;
    WORD w;
    short s;
    DWORD d;
    LONG l;
    int i;
    UINT u;
    ULONGLONG q;
    LONGLONG sq;
    float f;
    double x;
    CString text;
    // The types must come in the order they were stored, because the bytes carry no type
    // information.
    ar >> b >> c >> sc >> flag >> w >> s >> d >> l >> i >> u >> q >> sq >> f >> x >> text;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(c, 'c');
    EXPECT_EQ(sc, -5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(d, 0x89ABCDEFu);
    EXPECT_EQ(l, -3);
    EXPECT_EQ(i, -4);
    EXPECT_EQ(u, 0xFEDCBA98u);
    EXPECT_EQ(q, 0x0102030405060708ULL);
    EXPECT_EQ(sq, -6);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(x, -2.25);
    EXPECT_EQ(text, "end");
    // Everything has been read, so one more byte must throw; this also shows that the string was
    // the last thing stored.
    EXPECT_THROW(ar >> b, CArchiveException);
}

// Writes more than several buffers' worth of mixed records and reads them
// back, so that values straddle buffer boundaries.
void StoreRecords(CFile& file, int bufferSize)
{
    CArchive ar(&file, CArchive::store, bufferSize);
    // A record takes 4 + 1 + 8 + 2 = 15 bytes while n has one digit, so with a buffer of 128 the
    // ninth one, bytes 120 to 134, crosses the first boundary.
    for (int n = 0; n < 500; ++n) {
        CString name;
        name.Format("record %d", n);
        ar << static_cast<DWORD>(n) << name << static_cast<WORD>(n * 3);
    }
    std::vector<BYTE> block(1000);
    for (size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<BYTE>(k * 7);
    // The block of 1000 bytes is larger than the 128-byte buffer and smaller than the 4096-byte
    // one, so both relations are tried.
    ar.Write(block.data(), static_cast<UINT>(block.size()));
    ar.Close();
}

// Mirrors StoreRecords and needs the file at its start. A failed assertion leaves only this
// function, not the test that calls it.
void LoadRecords(CFile& file, int bufferSize)
{
    CArchive ar(&file, CArchive::load, bufferSize);
    for (int n = 0; n < 500; ++n) {
        DWORD number;
        CString name;
        WORD triple;
        ar >> number >> name >> triple;
        ASSERT_EQ(number, static_cast<DWORD>(n));
        CString expected;
        expected.Format("record %d", n);
        ASSERT_EQ(name, expected);
        ASSERT_EQ(triple, static_cast<WORD>(n * 3));
    }
    std::vector<BYTE> block(1000);
    ASSERT_EQ(ar.Read(block.data(), 2000), 1000u);   // short only at the end of the file
    for (size_t k = 0; k < block.size(); ++k)
        ASSERT_EQ(block[k], static_cast<BYTE>(k * 7));
}

TEST(Archive, RoundTripThroughMemFileAndRealFile)
{
    for (int bufferSize : {128, 4096}) {
        SCOPED_TRACE(bufferSize);
        CMemFile memory;
        StoreRecords(memory, bufferSize);
        memory.SeekToBegin();
        LoadRecords(memory, bufferSize);

        TestFolder folder;
        std::string path = folder / "records.bin";
        {
            CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            StoreRecords(out, bufferSize);
            // The file is closed before it is opened again for reading with writers denied.
            out.Close();
        }
        CFile in(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        LoadRecords(in, bufferSize);
        // The memory file and the real file must hold the same bytes, not just load to the same
        // values.
        EXPECT_EQ(folder.ReadFile("records.bin"), Bytes(memory));
    }
}

TEST(Archive, FlushWhileLoadingLeavesFileAtFirstUnreadByte)
{
    TestFolder folder;
    std::string content;
    // A period of 251 does not divide the buffer size, so a position wrong by a whole buffer
    // shows: byte 5 is 5, byte 4101 is 85.
    for (int k = 0; k < 10000; ++k)
        content += static_cast<char>(k % 251);
    folder.WriteFile("data.bin", content);

    CFile file((folder / "data.bin").c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load, 4096);
    DWORD first;
    BYTE second;
    ar >> first >> second;
    EXPECT_GT(file.GetPosition(), 5u);   // read ahead
    // The DWORD and the BYTE used 5 bytes, though the archive had read further; the flush gives
    // the unread part back by moving the file position to 5.
    ar.Flush();
    EXPECT_EQ(file.GetPosition(), 5u);

    BYTE direct;
    ASSERT_EQ(file.Read(&direct, 1), 1u);
    EXPECT_EQ(direct, static_cast<BYTE>(5 % 251));
    // The archive goes on from where the file now stands.
    BYTE next;
    ar >> next;
    EXPECT_EQ(next, static_cast<BYTE>(6 % 251));
}

TEST(Archive, DirectionAndTruncationErrors)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        BYTE b;
        // FAIL ends the test if nothing is thrown; the handler then checks the cause, which
        // EXPECT_THROW could not do.
        try {
            ar >> b;
            FAIL() << "read from a storing archive";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
        // The refused read must leave the archive usable for storing. These 8 bytes form a string
        // prefix with a 32-bit length of 0xFFFFFFF0, followed by a single character.
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0xFFFFFFF0) << 'x';
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    try {
        ar << static_cast<BYTE>(1);
        FAIL() << "write to a loading archive";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
    // A string that claims four gigabytes in a file of a few bytes.
    CString huge;
    try {
        ar >> huge;
        FAIL() << "truncated string";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST(Archive, ReservedStringMarkerIsRefused)
{
    // After ff comes the word 0xFFFE, the value that a length of 65534 has to avoid. The rest
    // looks like a length of 1 and its character, so only the marker can be the reason for
    // refusing it.
    const unsigned char bytes[] = {0xFF, 0xFE, 0xFF, 0x01, 0x00, 0x00, 0x00, 'a'};
    CMemFile file;
    file.Write(bytes, sizeof bytes);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString text;
    EXPECT_THROW(ar >> text, CArchiveException);
}

TEST(Archive, DestructorWritesWhatCloseWouldHave)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(7);
    }
    EXPECT_EQ(file.GetLength(), 4u);

    CMemFile dropped;
    {
        CArchive ar(&dropped, CArchive::store);
        ar << static_cast<DWORD>(7);
        // Abort drops the buffered DWORD, and the destructor that runs next must not write it
        // either.
        ar.Abort();
    }
    EXPECT_EQ(dropped.GetLength(), 0u);
}
}
