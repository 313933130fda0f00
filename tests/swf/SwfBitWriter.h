// The fixture writer's bit writer: bytes little-endian, bit fields most
// significant bit first, as the movie format packs them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSwfBitWriter {
public:
    void U8(uint32_t v);
    void U16(uint32_t v);
    void U32(uint32_t v);
    void Bits(uint32_t value, int count);
    void SignedBits(int32_t value, int count);
    void Align();
    void String(const std::string& text);
    void Bytes(const std::vector<uint8_t>& bytes);
    std::vector<uint8_t>& Data() { Align(); return m_data; }
    // Bits a signed value needs, sign included.
    static int SignedWidth(int32_t value);

private:
    std::vector<uint8_t> m_data;
    uint32_t m_bits = 0;
    int m_count = 0;
};
