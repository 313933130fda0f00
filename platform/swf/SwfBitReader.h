// A reader over one bounded span of a movie: bytes little-endian, bit fields
// most significant bit first. Every read goes through Need(), the one check:
// a read past the end sets the failed flag and yields zeros, so a parser
// reads on without branching after each field and tests Failed() at the
// points where a wrong value would matter (counts, lengths, the end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CSwfBitReader {
public:
    CSwfBitReader() = default;
    CSwfBitReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Failed() const { return m_failed; }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_failed ? 0 : m_size - m_pos; }
    bool AtEnd() const { return Remaining() == 0; }
    const uint8_t* Here() const { return m_data + m_pos; }

    // Marks the reader failed unless count more bytes are there.
    bool Need(size_t count);
    void Fail() { m_failed = true; }

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int16_t S16() { return static_cast<int16_t>(U16()); }
    void Skip(size_t count);
    // A zero-terminated string; one without its zero fails.
    std::string String();
    // A sub-reader over the next count bytes, which this reader skips.
    CSwfBitReader Sub(size_t count);

    // Bit fields; byte reads first drop the rest of a partly read byte.
    uint32_t Bits(int count);
    int32_t SignedBits(int count);
    double FixedBits(int count) { return SignedBits(count) / 65536.0; }
    void AlignByte() { m_bitCount = 0; }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
    bool m_failed = false;
};
