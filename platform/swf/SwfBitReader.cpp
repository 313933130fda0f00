/*
 * Reads bytes and bit fields from one shared position: m_pos counts the bytes fetched, while
 * m_bitBuffer and m_bitCount keep the unread low bits of the last byte that Bits took. Byte reads
 * drop those bits and start at m_pos. Nothing here clears m_failed, so after a failure every read
 * that needs a new byte yields zero.
 */
#include "SwfBitReader.h"

bool CSwfBitReader::Need(size_t count)
{
    // m_pos never passes m_size, so the subtraction cannot wrap, while m_pos + count could.
    if (m_failed || count > m_size - m_pos) {
        m_failed = true;
        return false;
    }
    return true;
}

uint8_t CSwfBitReader::U8()
{
    AlignByte();
    if (!Need(1))
        return 0;
    return m_data[m_pos++];
}

uint16_t CSwfBitReader::U16()
{
    AlignByte();
    if (!Need(2))
        return 0;
    uint16_t value = static_cast<uint16_t>(m_data[m_pos] | m_data[m_pos + 1] << 8);
    m_pos += 2;
    return value;
}

uint32_t CSwfBitReader::U32()
{
    AlignByte();
    // Checked as a whole, so with two bytes left the result is 0, not the low half alone.
    if (!Need(4))
        return 0;
    uint32_t low = U16();
    return low | uint32_t{U16()} << 16;
}

void CSwfBitReader::Skip(size_t count)
{
    AlignByte();
    if (Need(count))
        m_pos += count;
}

std::string CSwfBitReader::String()
{
    AlignByte();
    std::string text;
    while (Need(1)) {
        char c = static_cast<char>(m_data[m_pos++]);
        if (c == 0)
            return text;
        text += c;
    }
    return {};
}

CSwfBitReader CSwfBitReader::Sub(size_t count)
{
    AlignByte();
    if (!Need(count)) {
        CSwfBitReader failed;
        failed.m_failed = true;
        return failed;
    }
    CSwfBitReader sub(m_data + m_pos, count);
    m_pos += count;
    return sub;
}

uint32_t CSwfBitReader::Bits(int count)
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        if (m_bitCount == 0) {
            if (!Need(1))
                return 0;
            m_bitBuffer = m_data[m_pos++];
            m_bitCount = 8;
        }
        --m_bitCount;
        // From the byte 10110000, Bits(3) gives 101, which is 5, and leaves five bits for the next
        // call.
        value = value << 1 | ((m_bitBuffer >> m_bitCount) & 1);
    }
    return value;
}

int32_t CSwfBitReader::SignedBits(int count)
{
    if (count <= 0)
        return 0;
    uint32_t value = Bits(count);
    // Extends the sign: 101 in three bits becomes -3. A count of 32 is left out because it needs
    // no extension and shifting by 32 is undefined.
    if (count < 32 && (value & (1u << (count - 1))))
        value |= ~0u << count;
    return static_cast<int32_t>(value);
}
