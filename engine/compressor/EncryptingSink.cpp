/*
 * Hands output to the next sink, either unchanged or encrypted piece by piece in a scratch buffer,
 * so memory use stays fixed for any count.
 */
#include "engine/compressor/EncryptingSink.h"

#include <algorithm>

CEncryptingSink::CEncryptingSink() : m_scratch(new uint8_t[kScratchSize])
{
}

void CEncryptingSink::Begin(ByteSink* next, const ZipKeys* keys)
{
    m_next = next;
    m_encrypt = keys != nullptr;
    // Begin copies the keys, so the caller's set does not advance.
    if (keys != nullptr)
        m_keys = *keys;
}

bool CEncryptingSink::Write(const uint8_t* bytes, size_t count)
{
    if (!m_encrypt)
        return m_next->Write(bytes, count);
    while (count > 0)
    {
        size_t piece = std::min(count, kScratchSize);
        EncryptBytes(m_keys, bytes, m_scratch.get(), piece);
        if (!m_next->Write(m_scratch.get(), piece))
            return false;
        bytes += piece;
        count -= piece;
    }
    return true;
}
