/*
 * Keeps three running keys that depend on every plain byte so far, so a member's bytes must be
 * decrypted in order, header first, by one object.
 */
#include "TraditionalCipher.h"

#include <zlib.h>

namespace {

const z_crc_t* CrcTable()
{
    static const z_crc_t* table = get_crc_table();
    return table;
}

uint32_t CrcStep(uint32_t crc, uint8_t byte)
{
    return CrcTable()[(crc ^ byte) & 0xff] ^ (crc >> 8);
}

} // namespace

// password must not be null; an empty one leaves the keys at their seeds.
TraditionalCipher::TraditionalCipher(const char* password) : m_keys{0x12345678u, 0x23456789u, 0x34567890u}
{
    for (const char* p = password; *p; ++p)
        UpdateKeys(static_cast<uint8_t>(*p));
}

void TraditionalCipher::UpdateKeys(uint8_t plain)
{
    m_keys[0] = CrcStep(m_keys[0], plain);
    // Each key takes in the one just updated, so these three steps cannot be reordered.
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xff)) * 134775813u + 1;
    m_keys[2] = CrcStep(m_keys[2], static_cast<uint8_t>(m_keys[1] >> 24));
}

void TraditionalCipher::Decrypt(uint8_t* data, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        uint8_t plain = data[i] ^ KeyStream();
        UpdateKeys(plain);
        data[i] = plain;
    }
}

bool TraditionalCipher::CheckHeader(uint8_t* header, uint8_t checkByte)
{
    // Also moves the keys past the header, so Decrypt can go straight on with the data.
    Decrypt(header, 12);
    return header[11] == checkByte;
}
