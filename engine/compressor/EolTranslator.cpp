/*
 * Converts line ends in a byte stream, keeping in members whatever one piece cannot settle. Reset
 * picks the mode and clears that state, Translate is called until the input is used up, and Finish
 * then delivers the rest. Input and output advance separately: Translate can take a byte and write
 * nothing.
 */
#include "engine/compressor/EolTranslator.h"

#include <cstring>

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kCtrlZ = 0x1A;

} // namespace

void CEolTranslator::Reset(int mode)
{
    m_mode = (mode == lfToCrLf || mode == crLfToLf) ? mode : none;
    m_afterCr = false;
    m_lfPending = false;
    m_held = 0;
}

size_t CEolTranslator::Translate(const uint8_t*& in, const uint8_t* inEnd, uint8_t* out, size_t outSize)
{
    size_t produced = 0;
    if (m_mode == none)
    {
        size_t n = static_cast<size_t>(inEnd - in);
        if (n > outSize)
            n = outSize;
        std::memcpy(out, in, n);
        in += n;
        return n;
    }
    if (m_mode == lfToCrLf)
    {
        if (m_lfPending && outSize > 0)
        {
            out[produced++] = kLf;
            m_lfPending = false;
        }
        while (in < inEnd && produced < outSize)
        {
            uint8_t c = *in++;
            if (c == kLf && !m_afterCr)
            {
                // CR LF; with room for the CR only, the LF follows next time.
                out[produced++] = kCr;
                // With one byte of room left, the CR goes out and in has already passed the LF, so
                // only the flag remembers it.
                if (produced == outSize)
                {
                    m_lfPending = true;
                    break;
                }
            }
            out[produced++] = c;
            m_afterCr = c == kCr;
        }
        return produced;
    }
    while (in < inEnd && produced < outSize)
    {
        uint8_t c = *in;
        if (m_held != 0)
        {
            // A held CR followed by LF goes; anything else was a plain byte.
            if (m_held == kCr && c == kLf)
            {
                out[produced++] = kLf;
                m_held = 0;
                ++in;
                continue;
            }
            out[produced++] = m_held;
            m_held = 0;
            // The current byte was not taken and is looked at again, now with nothing held: CR CR
            // LF gives CR LF.
            continue;
        }
        if (c == kCr || c == kCtrlZ)
            m_held = c;
        else
            out[produced++] = c;
        ++in;
    }
    return produced;
}

size_t CEolTranslator::Finish(uint8_t* out, size_t outSize)
{
    if (outSize == 0)
        return 0;
    if (m_lfPending)
    {
        m_lfPending = false;
        out[0] = kLf;
        return 1;
    }
    uint8_t held = m_held;
    m_held = 0;
    // A held Ctrl-Z is dropped here, as it proved to be the last byte.
    if (held != kCr)
        return 0;
    out[0] = kCr;
    return 1;
}
