/*
 * Packs integers, bit fields and strings into a byte vector. Whole bytes go through U8, which
 * first pads an open bit field with zeros, so bytes never start in the middle of one.
 */
#include "SwfBitWriter.h"

void CSwfBitWriter::U8(uint32_t v)
{
    Align();
    m_data.push_back(static_cast<uint8_t>(v));
}

void CSwfBitWriter::U16(uint32_t v)
{
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
}

void CSwfBitWriter::U32(uint32_t v)
{
    U16(v & 0xFFFF);
    U16(v >> 16);
}

// Bits wait in m_bits until there are eight, then move to m_data; a field may therefore span
// bytes.
void CSwfBitWriter::Bits(uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        m_bits = m_bits << 1 | ((value >> i) & 1);
        if (++m_count == 8) {
            m_data.push_back(static_cast<uint8_t>(m_bits));
            m_bits = 0;
            m_count = 0;
        }
    }
}

void CSwfBitWriter::SignedBits(int32_t value, int count)
{
    Bits(static_cast<uint32_t>(value), count);
}

void CSwfBitWriter::Align()
{
    if (m_count > 0)
        Bits(0, 8 - m_count);
}

void CSwfBitWriter::String(const std::string& text)
{
    for (char c : text)
        U8(static_cast<uint8_t>(c));
    U8(0);
}

void CSwfBitWriter::Bytes(const std::vector<uint8_t>& bytes)
{
    for (uint8_t b : bytes)
        U8(b);
}

// Width n holds -(1 << (n - 1)) to (1 << (n - 1)) - 1: 5 needs 4 bits, -4 needs 3, and 0 still
// takes 1.
int CSwfBitWriter::SignedWidth(int32_t value)
{
    int bits = 1;
    while (value < -(1 << (bits - 1)) || value >= (1 << (bits - 1)))
        ++bits;
    return bits;
}
