/*
 * Checks the ZIP password cipher: the key set-up, the encryption header with its check bytes, and
 * data going through encryption and back. The three keys move on with the bytes processed, so
 * writer and reader must handle header and data in the same order from the same password.
 */
#include "engine/compressor/Crc32.h"
#include "engine/compressor/ZipCrypto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(ZipCrypto, InitialKeysFollowThePassword)
{
    ZipKeys keys;
    InitKeys(keys, "");
    EXPECT_EQ(keys.key0, 0x12345678u);
    EXPECT_EQ(keys.key1, 0x23456789u);
    EXPECT_EQ(keys.key2, 0x34567890u);
    // One step of the schedule by hand.
    ZipKeys one;
    InitKeys(one, "a");
    uint32_t k0 = CrcStep(0x12345678u, 'a');
    // Order matters: key1 takes the low byte of the new key0, and key2 the high byte of the new
    // key1.
    uint32_t k1 = (0x23456789u + (k0 & 0xFF)) * 134775813u + 1;
    EXPECT_EQ(one.key0, k0);
    EXPECT_EQ(one.key1, k1);
    EXPECT_EQ(one.key2, CrcStep(0x34567890u, static_cast<uint8_t>(k1 >> 24)));
}

TEST(ZipCrypto, HeaderCheckBytesAndDataDecrypt)
{
    struct Case
    {
        bool spanning;
        uint32_t check;
        // Looked at only when spanning is set; otherwise the 0 in the table is a filler.
        uint8_t byte11;
        uint8_t byte12;
    };
    const Case cases[] = {
        {false, 0xA1B2C3D4, 0, 0xA1},          // 12th byte: the CRC's high byte
        {true, 0x6B5A0000, 0x5A, 0x6B},        // the DOS time 0x6B5A, low byte first
    };
    for (const Case& c : cases)
    {
        ZipKeys writer;
        uint8_t header[kEncryptionHeaderSize];
        ASSERT_TRUE(MakeEncryptionHeader("secret", c.check, c.spanning, writer, header));
        const uint8_t plain[] = "member data, member data";
        uint8_t data[sizeof plain];
        // Goes on with the keys as MakeEncryptionHeader left them. The reader below has to decrypt
        // the header first to reach the same state; starting at the data would give garbage.
        EncryptBytes(writer, plain, data, sizeof plain);

        ZipKeys reader;
        InitKeys(reader, "secret");
        uint8_t decrypted[kEncryptionHeaderSize];
        DecryptBytes(reader, header, decrypted, sizeof decrypted);
        if (c.spanning)
        {
            EXPECT_EQ(decrypted[10], c.byte11);
        }
        EXPECT_EQ(decrypted[11], c.byte12);
        uint8_t back[sizeof plain];
        DecryptBytes(reader, data, back, sizeof back);
        EXPECT_EQ(std::memcmp(back, plain, sizeof plain), 0);
    }
}

TEST(ZipCrypto, HeadersTakeFreshRandomBytes)
{
    // Two members of one run do not share their header's plain bytes.
    uint8_t plain[2][kEncryptionHeaderSize];
    for (auto& p : plain)
    {
        ZipKeys keys;
        uint8_t header[kEncryptionHeaderSize];
        ASSERT_TRUE(MakeEncryptionHeader("pw", 0x11223344, false, keys, header));
        ZipKeys reader;
        InitKeys(reader, "pw");
        DecryptBytes(reader, header, p, kEncryptionHeaderSize);
    }
    // Compares 11 bytes because the 12th is the check byte, 0x11 from 0x11223344 in both headers.
    EXPECT_NE(std::memcmp(plain[0], plain[1], 11), 0);
    EXPECT_EQ(plain[0][11], 0x11);
    EXPECT_EQ(plain[1][11], 0x11);
}
