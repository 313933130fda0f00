// The text preview's hex dump and text filter over any bytes.
//
// Properties: each fills the buffer sized for its mode without writing past
// it (the buffer is allocated to the byte, so AddressSanitizer sees any
// overrun), and so does a buffer of any smaller size taken from the input;
// the output is NUL-terminated at the returned length; the dump is complete
// (77 characters a full line, the last line 59 plus its bytes plus CR LF);
// the filter writes only text, carriage returns and line feeds, and all of
// it fits the buffer sized for it.
#include "FuzzCheck.h"

#include "views/PreviewText.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace
{
size_t Fill(bool binary, const uint8_t* data, size_t size, size_t capacity)
{
    std::unique_ptr<char[]> out(new char[capacity ? capacity : 1]);
    const size_t written = FillPreviewText(binary, data, size, out.get(), capacity);
    if (capacity == 0) {
        FUZZ_CHECK(written == 0);
        return 0;
    }
    FUZZ_CHECK(written < capacity);
    FUZZ_CHECK(out[written] == '\0' && std::strlen(out.get()) == written);
    if (!binary)
        for (size_t i = 0; i < written; ++i) {
            const auto c = static_cast<uint8_t>(out[i]);
            FUZZ_CHECK(c == '\t' || c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E));
        }
    return written;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t dumped = Fill(true, data, size, PreviewTextBufferSize(true, size));
    const size_t lines = (size + 15) / 16;
    FUZZ_CHECK(dumped == (lines == 0 ? 0 : 77 * (lines - 1) + 59 + (size - 16 * (lines - 1)) + 2));

    // The sized buffer holds all the filter writes: a larger one adds nothing.
    const size_t filtered = Fill(false, data, size, PreviewTextBufferSize(false, size));
    FUZZ_CHECK(filtered <= 2 * size);
    FUZZ_CHECK(Fill(false, data, size, PreviewTextBufferSize(false, size) + 64) == filtered);

    if (size > 0) {
        const size_t tight = data[0];
        Fill(true, data, size, tight);
        Fill(false, data, size, tight);
    }
    return 0;
}
