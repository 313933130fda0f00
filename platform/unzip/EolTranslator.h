// LF to CR LF translation of text members on extraction. The state (was the
// last byte a CR) is kept across pieces, so a CR LF split between two pieces
// stays one line end; every byte is kept, Ctrl-Z included.
#pragma once

#include <cstddef>
#include <cstdint>

class EolTranslator
{
public:
    // Writes the translation of in to out, which must hold 2 * length bytes;
    // returns the bytes written.
    size_t Translate(const uint8_t* in, size_t length, uint8_t* out);

private:
    bool m_lastWasCr = false;
};

// Whether a member's first piece reads as text: no NUL, no control character
// but tab, LF, FF, CR, Ctrl-Z and Escape. Used when the member's internal
// attributes do not mark it as text.
bool LooksLikeText(const uint8_t* data, size_t length);
