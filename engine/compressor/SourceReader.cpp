/*
 * Reads straight into the caller's buffer when no translation is set, and otherwise through a raw
 * buffer and the translator. Begin resets the state for a member; each Read then adds the bytes it
 * delivers to the CRC and the count.
 */
#include "engine/compressor/SourceReader.h"

#include "engine/compressor/Crc32.h"

CSourceReader::CSourceReader() : m_raw(new uint8_t[kRawSize])
{
}

void CSourceReader::Begin(ByteSource* source, int eolMode)
{
    m_source = source;
    m_translator.Reset(eolMode);
    m_rawPosition = m_rawEnd = m_raw.get();
    // A null source counts as already at its end, so Read returns 0 without calling it.
    m_sourceEnded = source == nullptr;
    m_readError = false;
    m_crc = 0;
    m_bytesRead = 0;
}

int64_t CSourceReader::Read(void* to, size_t size)
{
    uint8_t* buffer = static_cast<uint8_t*>(to);
    if (size == 0)
        return 0;
    size_t produced = 0;
    if (m_translator.GetMode() == CEolTranslator::none)
    {
        if (!m_sourceEnded)
        {
            int64_t n = m_source->Read(buffer, size);
            if (n > 0)
                produced = static_cast<size_t>(n);
            else
            {
                m_sourceEnded = true;
                m_readError = n < 0;
            }
        }
    }
    else
    {
        while (produced < size)
        {
            if (m_rawPosition == m_rawEnd)
            {
                if (m_sourceEnded)
                {
                    produced += m_translator.Finish(buffer + produced, size - produced);
                    break;
                }
                int64_t n = m_source->Read(m_raw.get(), kRawSize);
                if (n <= 0)
                {
                    m_sourceEnded = true;
                    m_readError = n < 0;
                    // Go round again so that the branch above can collect a held byte from Finish.
                    continue;
                }
                m_rawPosition = m_raw.get();
                m_rawEnd = m_rawPosition + n;
            }
            produced += m_translator.Translate(m_rawPosition, m_rawEnd, buffer + produced, size - produced);
        }
    }
    // After a fault, translated bytes still go out first; the next call has none and returns -1.
    if (produced == 0)
        return m_readError ? -1 : 0;
    m_crc = UpdateCrc(m_crc, buffer, produced);
    m_bytesRead += produced;
    return static_cast<int64_t>(produced);
}
