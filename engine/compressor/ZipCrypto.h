// Traditional PKWARE encryption (the application note's "traditional
// encryption"): three 32-bit keys updated with every plain byte, a stream
// byte drawn from the third key, and the 12-byte header that starts every
// encrypted member.
#pragma once

#include "zipformat/ZipRecords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

struct ZipKeys
{
    uint32_t key0 = 0;
    uint32_t key1 = 0;
    uint32_t key2 = 0;
};

// Keys 0x12345678, 0x23456789, 0x34567890, then every password byte.
void InitKeys(ZipKeys& keys, std::string_view password);
void UpdateKeys(ZipKeys& keys, uint8_t plain);
uint8_t DecryptByte(const ZipKeys& keys);

// in and out may be the same buffer.
void EncryptBytes(ZipKeys& keys, const uint8_t* in, uint8_t* out, size_t count);
void DecryptBytes(ZipKeys& keys, const uint8_t* in, uint8_t* out, size_t count);

// The plain header: random bytes, then the check bytes a reader compares
// against. Known CRC: 11 random bytes and the CRC's top byte. Spanning (the
// CRC is not known before the data): 10 random bytes and bits 16-23 and 24-31
// of checkValue, which the writer gives as the DOS time shifted left by 16.
void PlainEncryptionHeader(const uint8_t random[11], uint32_t checkValue, bool spanning,
                           uint8_t header[kEncryptionHeaderSize]);

// Makes the encrypted header for a member: keys from the password, random
// bytes from the operating system's random source, the check bytes as above.
// The keys are left ready for the member's data. False when the system gave
// no random bytes.
bool MakeEncryptionHeader(std::string_view password, uint32_t checkValue, bool spanning,
                          ZipKeys& keys, uint8_t header[kEncryptionHeaderSize]);

// count bytes from the operating system's random source.
bool FillRandomBytes(void* buffer, size_t count);
