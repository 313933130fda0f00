/*
 * Encodes action records for test movies into one growing byte vector. The record methods append
 * to it and return the writer, so chained calls keep their order in the movie. Records with
 * operands go through Long, which adds a 16-bit length.
 */
#include "SwfActionWriter.h"

#include "SwfBitWriter.h"

std::vector<uint8_t> CSwfActionWriter::Bytes() const
{
    std::vector<uint8_t> bytes = m_data;
    // The end byte goes on a copy, so more records can still be added after this call.
    bytes.push_back(0);
    return bytes;
}

CSwfActionWriter& CSwfActionWriter::Code(uint8_t code)
{
    m_data.push_back(code);
    return *this;
}

CSwfActionWriter& CSwfActionWriter::Long(uint8_t code, const std::vector<uint8_t>& data)
{
    m_data.push_back(code);
    // The length covers the operands only, low byte first: GotoFrame(3) gives 81, 02 00, 03 00.
    m_data.push_back(static_cast<uint8_t>(data.size()));
    m_data.push_back(static_cast<uint8_t>(data.size() >> 8));
    m_data.insert(m_data.end(), data.begin(), data.end());
    return *this;
}

CSwfActionWriter& CSwfActionWriter::GotoFrame(uint16_t frame)
{
    return Long(0x81, {uint8_t(frame), uint8_t(frame >> 8)});
}

CSwfActionWriter& CSwfActionWriter::GetURL(const std::string& url, const std::string& target)
{
    CSwfBitWriter w;
    w.String(url);
    w.String(target);
    return Long(0x83, w.Data());
}

CSwfActionWriter& CSwfActionWriter::WaitForFrame(uint16_t frame, uint8_t skip)
{
    return Long(0x8A, {uint8_t(frame), uint8_t(frame >> 8), skip});
}

CSwfActionWriter& CSwfActionWriter::SetTarget(const std::string& target)
{
    CSwfBitWriter w;
    w.String(target);
    return Long(0x8B, w.Data());
}

CSwfActionWriter& CSwfActionWriter::GoToLabel(const std::string& label)
{
    CSwfBitWriter w;
    w.String(label);
    return Long(0x8C, w.Data());
}
