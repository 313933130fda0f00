// The reading side of a member: the source's bytes after end-of-line
// translation, with the CRC-32 and the count of what was delivered (the
// member's CRC and uncompressed size).
#pragma once

#include "engine/compressor/ByteSource.h"
#include "engine/compressor/EolTranslator.h"

#include <memory>

class CSourceReader : public ByteSource
{
public:
    CSourceReader();

    // Starts a member read from source with the given translation mode.
    void Begin(ByteSource* source, int eolMode);

    // Up to size bytes into buffer: the count delivered, 0 at the end of the
    // source, -1 on a read fault with nothing delivered. Never 0 before the
    // end: a byte held back by the translation makes it read on.
    int64_t Read(void* buffer, size_t size) override;

    uint32_t GetCrc() const { return m_crc; }
    uint64_t GetBytesRead() const { return m_bytesRead; }
    bool HadReadError() const { return m_readError; }

private:
    // Raw bytes waiting for translation (modes 1 and 2 only).
    static constexpr size_t kRawSize = 16384;

    ByteSource* m_source = nullptr;
    CEolTranslator m_translator;
    std::unique_ptr<uint8_t[]> m_raw;
    const uint8_t* m_rawPosition = nullptr;
    const uint8_t* m_rawEnd = nullptr;
    bool m_sourceEnded = false;
    bool m_readError = false;
    uint32_t m_crc = 0;
    uint64_t m_bytesRead = 0;
};
