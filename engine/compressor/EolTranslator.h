// End-of-line translation of a source file as it is read, over pieces of any
// size: the bytes delivered do not depend on where the pieces end.
//
// Modes (the settings record's end-of-line translation):
//   0  bytes as they are;
//   1  LF to CR LF; an LF that already follows a CR stays as it is;
//   2  CR LF to LF; a lone CR stays; a Ctrl-Z (0x1A) is dropped when it is the
//      file's last byte.
// A CR or Ctrl-Z at the end of a piece is held back until the next byte (or
// the end of the file) tells what it is.
#pragma once

#include <cstddef>
#include <cstdint>

class CEolTranslator
{
public:
    enum Mode
    {
        none = 0,
        lfToCrLf = 1,
        crLfToLf = 2,
    };

    explicit CEolTranslator(int mode = none) { Reset(mode); }

    void Reset(int mode);
    int GetMode() const { return m_mode; }

    // Translates from [in, inEnd) into out, at most outSize bytes; advances in
    // over what it took. Returns the bytes written. Stops early only when out
    // is full.
    size_t Translate(const uint8_t*& in, const uint8_t* inEnd, uint8_t* out, size_t outSize);

    // At the end of the file: writes what is still held back (at most one
    // byte; outSize must be at least 1) and returns how many.
    size_t Finish(uint8_t* out, size_t outSize);

private:
    int m_mode = none;
    bool m_afterCr = false;     // mode 1: the last byte delivered was a CR
    bool m_lfPending = false;   // mode 1: the LF of a CR LF did not fit
    uint8_t m_held = 0;         // mode 2: a CR or Ctrl-Z held back, or 0
};
