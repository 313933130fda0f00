// The picture view's JPEG reader: JPEG data held in memory becomes a packed
// DIB (40-byte header, 256-entry colour table, rows bottom-up, each padded to
// 4 bytes) through libjpeg's 6b interface.
//
// The program supplies what libjpeg leaves to its caller:
// - a memory source whose refill raises "input empty": data that ends before
//   the picture does is an error, never a picture shown in part;
// - an error exit that formats the library's message and throws it. The
//   exception unwinds through the library's own frames: on x86_64 mingw
//   exceptions use Windows' table-based unwinding, and the C objects of
//   libjpeg carry the unwind tables (.pdata/.xdata) like every function of
//   this platform, so no setjmp is needed;
// - an output stage that copies each decoded row into its DIB row.
// libjpeg decodes and quantises: colour pictures to at most 216 colours of a
// colour map chosen for the picture, grayscale ones to 216 grey levels, so a
// palette device shows both well.
//
// Memory: the DIB's size is computed in 64 bits and the library's own
// full-picture buffers (progressive coefficients, the two-pass quantiser)
// are held to the same cap as every picture reader's, kMaxPictureBytes.
#pragma once

#include <cstddef>
#include <cstdint>

class CJpegReader
{
public:
    virtual ~CJpegReader() = default;

    // A block from AllocDibMemory that the caller frees with FreeDibMemory, or
    // nullptr: not JFIF or Exif data, a library error (corrupt, cut short,
    // unsupported colour space), a picture above the cap, no memory.
    void* Decode(const void* data, size_t length);
};

// The bytes of the DIB block for a picture, or 0 above kMaxPictureBytes.
// 8-bit pictures carry a 256-entry colour table, 24-bit ones none.
uint64_t JpegDibBytes(uint32_t width, uint32_t height, int bitsPerPixel);

// One decoded row into its DIB row of rowBytes (padding set to 0). The 8-bit
// writer copies the samples, the 24-bit one turns each RGB pixel into BGR.
void WriteJpegRow8(const uint8_t* samples, uint32_t width, uint8_t* row, size_t rowBytes);
void WriteJpegRow24(const uint8_t* samples, uint32_t width, uint8_t* row, size_t rowBytes);
