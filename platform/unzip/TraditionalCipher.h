// Traditional PKWARE encryption, decrypting side: three 32-bit keys seeded from
// the password, updated with every plain byte through the CRC-32 step; each
// data byte is XORed with a key-stream byte made from the third key. An
// encrypted member's data begins with a 12-byte header whose last plain byte
// is a check byte (the CRC's high byte, or the DOS time's high byte when the
// sizes follow in a data descriptor), which tells a wrong password in all but
// 1 of 256 cases.
#pragma once

#include <cstddef>
#include <cstdint>

class TraditionalCipher
{
public:
    explicit TraditionalCipher(const char* password);

    // The key-stream byte for the next data byte.
    uint8_t KeyStream() const
    {
        uint32_t t = (m_keys[2] | 2) & 0xffff;
        return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
    }
    void UpdateKeys(uint8_t plain);

    void Decrypt(uint8_t* data, size_t length);

    // Decrypts the 12-byte header in place; true when its check byte matches.
    bool CheckHeader(uint8_t* header, uint8_t checkByte);

private:
    uint32_t m_keys[3];
};
