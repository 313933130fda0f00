/*
 * Turns picture bytes into a packed DIB by looking the kind up in a table of reader functions.
 * ReadPicture takes ownership of the raw block a reader returns, checks its header and only then
 * fills in the result, so a caller sees either a complete picture or an empty one.
 */
#include "views/PictureReaders.h"

#include "views/BmpLoader.h"
#include "views/GifDecoder.h"
#include "views/JpegReader.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
// Each reader returns a block of the DIB heap, or nullptr.
using PictureReader = void* (*)(const void* data, size_t length);

void* ReadBmp(const void* data, size_t length)
{
    // Ownership leaves the smart pointer here, as PictureReader returns a raw pointer; ReadPicture
    // wraps it again.
    return LoadBmp(data, length, true).dib.release();
}

void* ReadJpeg(const void* data, size_t length)
{
    CJpegReader reader;
    return reader.Decode(data, length);
}

void* ReadGif(const void* data, size_t length)
{
    CGifDecoder decoder;
    return decoder.Decode(data, length);
}

struct ReaderRow
{
    int kind;
    PictureReader read;
};

constexpr ReaderRow kReaders[] = {
    {kPreviewKindBmp, ReadBmp},
    {kPreviewKindJpeg, ReadJpeg},
    {kPreviewKindGif, ReadGif},
};
}

DecodedPicture ReadPicture(int kind, const void* data, size_t length)
{
    DecodedPicture picture;
    if (data == nullptr || length == 0)
        return picture;
    for (const ReaderRow& row : kReaders) {
        if (row.kind != kind)
            continue;
        // From here the block has an owner, so the early return for a picture without area does
        // not leak it.
        DibBlock dib(static_cast<uint8_t*>(row.read(data, length)));
        if (dib == nullptr)
            return picture;
        BITMAPINFOHEADER header;
        std::memcpy(&header, dib.get(), sizeof header);
        // Every reader hands bottom-up rows; a picture without area is none.
        if (header.biWidth <= 0 || header.biHeight <= 0)
            return picture;
        picture.width = header.biWidth;
        picture.height = header.biHeight;
        picture.dib = std::move(dib);
        return picture;
    }
    return picture;
}
