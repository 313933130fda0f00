// The compressor's bit and output buffers. Bits are sent least significant
// first; they gather in a 64-bit buffer that hands whole 32-bit words to the
// output buffer, which goes to the output in pieces of 1,024 bytes.
#include "engine/compressor/Compressor.h"

#include "zipformat/ByteOrder.h"

void CCompressor::InitBitWriter(ByteSink* output)
{
    m_output = output;
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_outCount = 0;
    m_bytesWritten = 0;
    m_outputFailed = false;
}

void CCompressor::SpillBits()
{
    if (m_outCount + 4 > kOutSize)
        FlushOutput();
    PutU32(m_out + m_outCount, static_cast<uint32_t>(m_bitBuffer));
    m_outCount += 4;
    m_bitBuffer >>= 32;
    m_bitCount -= 32;
}

void CCompressor::FlushBits()
{
    while (m_bitCount > 0)
    {
        if (m_outCount == kOutSize)
            FlushOutput();
        m_out[m_outCount++] = static_cast<uint8_t>(m_bitBuffer);
        m_bitBuffer >>= 8;
        m_bitCount = m_bitCount > 8 ? m_bitCount - 8 : 0;
    }
    m_bitBuffer = 0;
}

void CCompressor::FlushOutput()
{
    if (m_outCount == 0)
        return;
    if (!m_outputFailed && (m_output == nullptr || !m_output->Write(m_out, m_outCount)))
        m_outputFailed = true;
    m_bytesWritten += m_outCount;
    m_outCount = 0;
}

void CCompressor::CopyBlock(const uint8_t* bytes, size_t length, bool header)
{
    FlushBits();
    if (header)
    {
        if (m_outCount + 4 > kOutSize)
            FlushOutput();
        PutU16(m_out + m_outCount, static_cast<uint16_t>(length));
        PutU16(m_out + m_outCount + 2, static_cast<uint16_t>(~length));
        m_outCount += 4;
    }
    FlushOutput();
    // The window's bytes go out as they are; the output copies what it changes.
    if (length > 0 && !m_outputFailed && (m_output == nullptr || !m_output->Write(bytes, length)))
        m_outputFailed = true;
    m_bytesWritten += length;
}

uint32_t CCompressor::ReverseBits(uint32_t code, unsigned length)
{
    uint32_t result = 0;
    for (unsigned i = 0; i < length; ++i)
    {
        result = (result << 1) | (code & 1);
        code >>= 1;
    }
    return result;
}
