/*
 * Puts a CR before each LF that lacks one, and judges from a piece's bytes whether it is text.
 */
#include "EolTranslator.h"

size_t EolTranslator::Translate(const uint8_t* in, size_t length, uint8_t* out)
{
    uint8_t* start = out;
    for (size_t i = 0; i < length; ++i) {
        uint8_t c = in[i];
        if (c == '\n' && !m_lastWasCr)
            *out++ = '\r';
        *out++ = c;
        m_lastWasCr = c == '\r';
    }
    return static_cast<size_t>(out - start);
}

bool LooksLikeText(const uint8_t* data, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        uint8_t c = data[i];
        // Bytes from 0x80 up pass as text, and so does an empty piece.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r' && c != 0x1a && c != 0x1b)
            return false;
    }
    return true;
}
