/*
 * Runs zip's three-key stream cipher and builds the header that precedes a member's data. The keys
 * change with each plain byte, so encrypting and decrypting must take the bytes in the same order
 * from the same starting keys. MakeEncryptionHeader starts the keys from the password and leaves
 * them advanced past the header.
 */
#include "engine/compressor/ZipCrypto.h"

#include "engine/compressor/Crc32.h"

#include <windows.h>
#include <bcrypt.h>

void InitKeys(ZipKeys& keys, std::string_view password)
{
    keys.key0 = 0x12345678;
    keys.key1 = 0x23456789;
    keys.key2 = 0x34567890;
    for (char c : password)
        UpdateKeys(keys, static_cast<uint8_t>(c));
}

void UpdateKeys(ZipKeys& keys, uint8_t plain)
{
    keys.key0 = CrcStep(keys.key0, plain);
    keys.key1 = (keys.key1 + (keys.key0 & 0xFF)) * 134775813u + 1;
    keys.key2 = CrcStep(keys.key2, static_cast<uint8_t>(keys.key1 >> 24));
}

uint8_t DecryptByte(const ZipKeys& keys)
{
    // k has 16 bits, so the product fits in 32. With key2 at 0, k is 2 and the result is 6 >> 8,
    // or 0.
    uint32_t k = (keys.key2 | 2) & 0xFFFF;
    return static_cast<uint8_t>((k * (k ^ 1)) >> 8);
}

void EncryptBytes(ZipKeys& keys, const uint8_t* in, uint8_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // Kept aside because out may overwrite in, and the key update needs the plain byte.
        uint8_t plain = in[i];
        out[i] = plain ^ DecryptByte(keys);
        UpdateKeys(keys, plain);
    }
}

void DecryptBytes(ZipKeys& keys, const uint8_t* in, uint8_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        uint8_t plain = in[i] ^ DecryptByte(keys);
        out[i] = plain;
        UpdateKeys(keys, plain);
    }
}

void PlainEncryptionHeader(const uint8_t random[11], uint32_t checkValue, bool spanning,
                           uint8_t header[kEncryptionHeaderSize])
{
    size_t randomCount = spanning ? 10 : 11;
    for (size_t i = 0; i < randomCount; ++i)
        header[i] = random[i];
    // For a checkValue of 0xAABBCCDD, byte 10 becomes 0xBB and byte 11 becomes 0xAA.
    if (spanning)
        header[10] = static_cast<uint8_t>(checkValue >> 16);
    header[11] = static_cast<uint8_t>(checkValue >> 24);
}

bool MakeEncryptionHeader(std::string_view password, uint32_t checkValue, bool spanning,
                          ZipKeys& keys, uint8_t header[kEncryptionHeaderSize])
{
    uint8_t random[11];
    if (!FillRandomBytes(random, sizeof random))
        return false;
    PlainEncryptionHeader(random, checkValue, spanning, header);
    InitKeys(keys, password);
    EncryptBytes(keys, header, header, kEncryptionHeaderSize);
    SecureZeroMemory(random, sizeof random);
    return true;
}

bool FillRandomBytes(void* buffer, size_t count)
{
    NTSTATUS status = BCryptGenRandom(nullptr, static_cast<PUCHAR>(buffer), static_cast<ULONG>(count),
                                      BCRYPT_USE_SYSTEM_PREFERRED_RNG);
    return BCRYPT_SUCCESS(status);
}
