#include "views/JpegReader.h"

#include "views/DibMemory.h"
#include "views/PictureLimits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

// No windows.h here: its rpcndr.h declares a boolean of its own that clashes
// with libjpeg's. The DIB header is written field by field instead.
#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kColourTableEntries = 256;
constexpr int kWantedColours = 216;

// What the error exit throws: the library's own message, formatted.
struct JpegFailure
{
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ThrowingErrorExit(j_common_ptr cinfo)
{
    JpegFailure failure{};
    (*cinfo->err->format_message)(cinfo, failure.message);
    throw failure;
}

// A preview has nowhere to print the library's warnings and traces.
void SilentOutputMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// The whole picture is in the buffer from the start: a refill means the
// data ended before the picture did.
boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    ERREXIT(cinfo, JERR_INPUT_EMPTY);
    return FALSE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = cinfo->src;
    const size_t skipped = std::min(static_cast<size_t>(count), source->bytes_in_buffer);
    source->next_input_byte += skipped;
    source->bytes_in_buffer -= skipped;
}

// The decompressor with its error manager and memory source, destroyed on
// every way out of Decode (the library frees its pools; destroying an object
// whose creation failed is allowed while its memory manager is unset).
struct Decompressor
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};

    Decompressor()
    {
        info.err = jpeg_std_error(&errors);
        errors.error_exit = ThrowingErrorExit;
        errors.output_message = SilentOutputMessage;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Apart from the constructor, so that a creation that throws half-way
    // is still destroyed.
    void Create(const void* data, size_t length)
    {
        jpeg_create_decompress(&info);
        // Holds the library's full-picture buffers (two-pass quantiser,
        // progressive coefficients) to the readers' cap.
        info.mem->max_memory_to_use = static_cast<long>(kMaxPictureBytes);

        source.next_input_byte = static_cast<const JOCTET*>(data);
        source.bytes_in_buffer = length;
        source.init_source = InitSource;
        source.fill_input_buffer = FillInputBuffer;
        source.skip_input_data = SkipInputData;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = TermSource;
        info.src = &source;
    }
};

struct DibFree
{
    void operator()(uint8_t* block) const { FreeDibMemory(block); }
};
using DibBlock = std::unique_ptr<uint8_t, DibFree>;

// JFIF (APP0) or Exif (APP1) right after the start of image; anything else
// is not taken for a picture file.
bool HasJpegSignature(const uint8_t* bytes, size_t length)
{
    return length > 10 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF
           && (bytes[3] == 0xE0 || bytes[3] == 0xE1);
}

uint64_t PaddedRowBytes(uint32_t width, int bitsPerPixel)
{
    return (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitsPerPixel) + 31) / 32 * 4;
}

uint8_t* PutU16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    return at + 2;
}

uint8_t* PutU32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    return at + 4;
}

// Pixels per metre from the JFIF density: only dots per centimetre (unit 2)
// convert; dots per inch and a bare aspect ratio give 0 (unknown).
uint32_t PixelsPerMetre(const jpeg_decompress_struct& info, UINT16 density)
{
    return info.density_unit == 2 ? static_cast<uint32_t>(density) * 100 : 0;
}

void WriteInfoHeader(const jpeg_decompress_struct& info, int bitsPerPixel, uint8_t* at)
{
    at = PutU32(at, kInfoHeaderBytes);
    at = PutU32(at, info.output_width);
    at = PutU32(at, info.output_height);   // positive: rows bottom-up
    at = PutU16(at, 1);
    at = PutU16(at, static_cast<uint16_t>(bitsPerPixel));
    at = PutU32(at, 0);                    // BI_RGB
    at = PutU32(at, 0);                    // image size: left to the reader
    at = PutU32(at, PixelsPerMetre(info, info.X_density));
    at = PutU32(at, PixelsPerMetre(info, info.Y_density));
    at = PutU32(at, bitsPerPixel == 8 ? kColourTableEntries : 0);
    PutU32(at, 0);
}

// The 256 entries (blue, green, red, 0) of an 8-bit picture, before the
// library releases its colour map at the finish. Entries past the map's
// colours stay 0.
void WriteColourTable(jpeg_decompress_struct& info, uint8_t* table)
{
    if (!info.quantize_colors) {
        for (size_t i = 0; i < kColourTableEntries; ++i)
            std::memset(table + 4 * i, static_cast<int>(i), 3);   // grey levels
        return;
    }
    const int colours = info.actual_number_of_colors;
    if (colours < 0 || static_cast<size_t>(colours) > kColourTableEntries)
        ERREXIT1(&info, JERR_QUANT_MANY_COLORS, static_cast<int>(kColourTableEntries));
    const bool grey = info.out_color_components == 1;
    const JSAMPARRAY map = info.colormap;
    for (int i = 0; i < colours; ++i) {
        uint8_t* entry = table + 4 * i;
        entry[0] = map[grey ? 0 : 2][i];
        entry[1] = map[grey ? 0 : 1][i];
        entry[2] = map[0][i];
    }
}

// The output stage: the DIB block, its rows, the row writer for the output
// format and the library's one-row sample buffer.
struct OutputStage
{
    DibBlock dib;
    uint8_t* pixels = nullptr;
    size_t rowBytes = 0;
    int bitsPerPixel = 8;
    void (*writeRow)(const uint8_t*, uint32_t, uint8_t*, size_t) = WriteJpegRow8;
    JSAMPARRAY samples = nullptr;
};

// Chooses the output format and allocates the DIB, before decompression
// starts, so that a picture above the cap costs nothing more.
OutputStage SetUpOutput(jpeg_decompress_struct& info)
{
    if (info.out_color_space != JCS_GRAYSCALE && info.out_color_space != JCS_RGB)
        ERREXIT(&info, JERR_CONVERSION_NOTIMPL);
    jpeg_calc_output_dimensions(&info);

    OutputStage stage;
    if (!info.quantize_colors && info.out_color_space == JCS_RGB) {
        stage.bitsPerPixel = 24;
        stage.writeRow = WriteJpegRow24;
    }
    const uint64_t bytes = JpegDibBytes(info.output_width, info.output_height, stage.bitsPerPixel);
    if (bytes == 0)
        ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);
    stage.dib.reset(static_cast<uint8_t*>(AllocDibMemory(static_cast<size_t>(bytes))));
    if (!stage.dib)
        ERREXIT1(&info, JERR_OUT_OF_MEMORY, 0);
    std::memset(stage.dib.get(), 0, static_cast<size_t>(bytes));

    const size_t tableBytes = stage.bitsPerPixel == 8 ? 4 * kColourTableEntries : 0;
    stage.pixels = stage.dib.get() + kInfoHeaderBytes + tableBytes;
    stage.rowBytes = static_cast<size_t>(PaddedRowBytes(info.output_width, stage.bitsPerPixel));
    stage.samples = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              info.output_width * info.output_components, 1);
    return stage;
}

void* DecodeJpeg(const void* data, size_t length)
{
    Decompressor decompressor;
    decompressor.Create(data, length);
    jpeg_decompress_struct& info = decompressor.info;
    jpeg_read_header(&info, TRUE);
    info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = kWantedColours;

    OutputStage stage = SetUpOutput(info);
    jpeg_start_decompress(&info);
    // The first decoded line is the picture's top, the DIB's last row.
    while (info.output_scanline < info.output_height) {
        const JDIMENSION line = info.output_scanline;
        if (jpeg_read_scanlines(&info, stage.samples, 1) != 1)
            ERREXIT(&info, JERR_INPUT_EMPTY);   // only a suspending source returns no row
        uint8_t* row = stage.pixels + static_cast<size_t>(info.output_height - 1 - line) * stage.rowBytes;
        stage.writeRow(stage.samples[0], info.output_width, row, stage.rowBytes);
    }

    uint8_t* block = stage.dib.get();
    WriteInfoHeader(info, stage.bitsPerPixel, block);
    if (stage.bitsPerPixel == 8)
        WriteColourTable(info, block + kInfoHeaderBytes);
    jpeg_finish_decompress(&info);
    return stage.dib.release();
}

}  // namespace

uint64_t JpegDibBytes(uint32_t width, uint32_t height, int bitsPerPixel)
{
    const uint64_t table = bitsPerPixel == 8 ? 4 * kColourTableEntries : 0;
    const uint64_t rows = PaddedRowBytes(width, bitsPerPixel);
    if (height != 0 && rows > (kMaxPictureBytes - kInfoHeaderBytes - table) / height)
        return 0;
    return kInfoHeaderBytes + table + rows * height;
}

void WriteJpegRow8(const uint8_t* samples, uint32_t width, uint8_t* row, size_t rowBytes)
{
    std::memcpy(row, samples, width);
    std::memset(row + width, 0, rowBytes - width);
}

void WriteJpegRow24(const uint8_t* samples, uint32_t width, uint8_t* row, size_t rowBytes)
{
    for (uint32_t x = 0; x < width; ++x, samples += 3, row += 3) {
        row[0] = samples[2];
        row[1] = samples[1];
        row[2] = samples[0];
    }
    std::memset(row, 0, rowBytes - 3 * static_cast<size_t>(width));
}

void* CJpegReader::Decode(const void* data, size_t length)
{
    if (data == nullptr || !HasJpegSignature(static_cast<const uint8_t*>(data), length))
        return nullptr;
    try {
        return DecodeJpeg(data, length);
    } catch (...) {
        // The library's message is not shown: the view says "Invalid JPEG format".
        return nullptr;
    }
}
