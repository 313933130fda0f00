// The GIF decoder against giflib on the same files in the same process:
// each file is decoded by CGifDecoder and by giflib into the same packed
// DIB (8 bits, bottom row first, 256 colour entries), the two checked to be
// identical, then each timed, best of several interleaved rounds so that a
// busy machine weighs on both alike. Prints milliseconds per decode and our
// time over giflib's per file and over all (goal 1.5 or less).
//
// usage: gif_bench.exe [--rounds N] FILE...   (bench/gif_bench.py makes the files)
#include "views/DibMemory.h"
#include "views/GifDecoder.h"

#include "zipformat/ByteOrder.h"

#include <windows.h>

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

double Now()
{
    static LARGE_INTEGER frequency = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The part of the file giflib has not read yet; ReadMemory moves it forward.
struct Memory
{
    const uint8_t* at;
    size_t left;
};

// The read callback for giflib. Near the end it hands over fewer bytes than wanted, and giflib
// takes a short count as a read error, so a truncated file fails instead of reading past the
// vector.
int ReadMemory(GifFileType* gif, GifByteType* into, int wanted)
{
    auto* m = static_cast<Memory*>(gif->UserData);
    const size_t n = std::min(m->left, static_cast<size_t>(wanted));
    std::memcpy(into, m->at, n);
    m->at += n;
    m->left -= n;
    return static_cast<int>(n);
}

// giflib's way to the same DIB: the first image's lines straight into its
// rows, interlaced lines to their rows in the four passes.
void* GiflibDecode(const std::vector<uint8_t>& file)
{
    Memory memory{file.data(), file.size()};
    int error = 0;
    // giflib keeps the address of memory as its UserData, so memory has to live until the file is
    // closed.
    GifFileType* gif = DGifOpen(&memory, ReadMemory, &error);
    if (gif == nullptr)
        return nullptr;
    uint8_t* dib = nullptr;
    GifRecordType type;
    bool failed = false;
    do {
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
            failed = true;
            break;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* block;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                failed = true;
            // An extension comes as a chain of sub-blocks ended by a null block; it must be read
            // to its end before the next record type can be read.
            while (!failed && block != nullptr)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    failed = true;
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) {
                failed = true;
                break;
            }
            const int width = gif->Image.Width;
            const int height = gif->Image.Height;
            // The image's own colour table goes before the global one; a file with neither fails
            // below.
            const ColorMapObject* map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
            // Rows of a DIB are padded to a multiple of 4 bytes: a width of 5 takes 8.
            const size_t stride = (size_t(width) + 3) / 4 * 4;
            // A 40-byte BITMAPINFOHEADER, 256 colour entries of 4 bytes, then the pixels.
            const size_t bytes = 40 + 1024 + stride * height;
            dib = static_cast<uint8_t*>(AllocDibMemory(bytes));
            if (dib == nullptr || map == nullptr) {
                failed = true;
                break;
            }
            // The row padding, the unused colour entries and the header fields not set below have
            // to be zero, since main compares the two DIBs byte by byte.
            std::memset(dib, 0, bytes);
            PutU32(dib, 40);
            PutU32(dib + 4, width);
            PutU32(dib + 8, height);
            // Two 16-bit fields written as one little-endian number: 1 plane in the low half, 8
            // bits per pixel in the high half.
            PutU32(dib + 12, 1 | 8 << 16);
            PutU32(dib + 20, static_cast<uint32_t>(stride * height));
            PutU32(dib + 24, 72);
            PutU32(dib + 28, 72);
            PutU32(dib + 32, 256);
            for (int i = 0; i < map->ColorCount && i < 256; ++i) {
                // A colour entry is stored as blue, green, red and a fourth byte that stays 0.
                dib[40 + 4 * i] = map->Colors[i].Blue;
                dib[41 + 4 * i] = map->Colors[i].Green;
                dib[42 + 4 * i] = map->Colors[i].Red;
            }
            uint8_t* bits = dib + 40 + 1024;
            // First row and step of each interlace pass. With a height of 10 the passes bring rows
            // 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
            static const int kStart[4] = {0, 4, 2, 1};
            static const int kStep[4] = {8, 8, 4, 2};
            const int passes = gif->Image.Interlace ? 4 : 1;
            for (int pass = 0; pass < passes && !failed; ++pass) {
                const int step = passes == 1 ? 1 : kStep[pass];
                // Lines arrive in file order, and row y goes to height - 1 - y because the DIB
                // starts with its bottom row.
                for (int y = passes == 1 ? 0 : kStart[pass]; y < height; y += step)
                    if (DGifGetLine(gif, bits + size_t(height - 1 - y) * stride, width) == GIF_ERROR) {
                        failed = true;
                        break;
                    }
            }
            // Leaves the record loop after the first image; later frames are not read.
            break;
        }
    } while (type != TERMINATE_RECORD_TYPE);
    // Closed before the result is looked at, so that success and failure both release giflib's
    // memory.
    DGifCloseFile(gif, &error);
    if (failed) {
        FreeDibMemory(dib);
        return nullptr;
    }
    return dib;
}

// Has the same signature as GiflibDecode, so TimeRound can take either. A new decoder for each
// call puts its set-up into the time, as opening the file is for giflib.
void* OursDecode(const std::vector<uint8_t>& file)
{
    CGifDecoder decoder;
    return decoder.Decode(file.data(), file.size());
}

// Takes the size from the header's width and height, and holds only for 8-bit DIBs with 256 colour
// entries: 5 x 3 pixels give 1064 + 8 * 3 = 1088 bytes.
size_t DibSize(const void* dib)
{
    const auto* p = static_cast<const uint8_t*>(dib);
    return 40 + 1024 + (size_t(GetU32(p + 4)) + 3) / 4 * 4 * GetU32(p + 8);
}

// Milliseconds per decode, the best round of about 0.2 s.
double TimeRound(void* (*decode)(const std::vector<uint8_t>&), const std::vector<uint8_t>& file)
{
    int count = 0;
    const double start = Now();
    double elapsed = 0;
    // Decodes at least once, however slow. Freeing the DIB is timed too, alike for both decoders;
    // 41 decodes in 0.205 s come to 5 ms each.
    do {
        FreeDibMemory(decode(file));
        ++count;
        elapsed = Now() - start;
    } while (elapsed < 0.2);
    return elapsed * 1000 / count;
}

} // namespace

// Exits with 2 when no file is named, 1 when the decoders disagreed on some file, and 0 otherwise.
int main(int argc, char** argv)
{
    int rounds = 5;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        // Text that is no number becomes 0 and is raised to 1, since without a round the best
        // times would keep their starting value.
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            paths.push_back(argv[i]);
    }
    if (paths.empty()) {
        std::fprintf(stderr, "usage: gif_bench.exe [--rounds N] FILE...\n");
        return 2;
    }
    std::printf("%-28s %10s %10s %10s %7s\n", "file", "pixels", "ours ms", "giflib ms", "ratio");
    double oursTotal = 0, theirsTotal = 0;
    int status = 0;
    for (const std::string& path : paths) {
        std::vector<uint8_t> file;
        // A file that cannot be opened stays empty; giflib then gives no picture, so the file is
        // reported below and the status becomes 1.
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            uint8_t buffer[65536];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                file.insert(file.end(), buffer, buffer + n);
            std::fclose(f);
        }
        void* ours = OursDecode(file);
        void* theirs = GiflibDecode(file);
        // The sizes are compared first, which keeps memcmp within both blocks.
        const bool same = ours != nullptr && theirs != nullptr && DibSize(ours) == DibSize(theirs) &&
                          std::memcmp(ours, theirs, DibSize(ours)) == 0;
        // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, so the whole
        // path is the name.
        std::string name = path.substr(path.find_last_of("/\\") + 1);
        if (!same) {
            std::printf("%-28s the two decoders disagree (ours %s, giflib's %s)\n", name.c_str(),
                        ours ? "a picture" : "none", theirs ? "a picture" : "none");
            FreeDibMemory(ours);
            FreeDibMemory(theirs);
            status = 1;
            continue;
        }
        const uint32_t width = GetU32(static_cast<uint8_t*>(ours) + 4);
        const uint32_t height = GetU32(static_cast<uint8_t*>(ours) + 8);
        FreeDibMemory(ours);
        FreeDibMemory(theirs);
        double bestOurs = 1e30, bestTheirs = 1e30;
        for (int r = 0; r < rounds; ++r) {
            bestOurs = std::min(bestOurs, TimeRound(OursDecode, file));
            bestTheirs = std::min(bestTheirs, TimeRound(GiflibDecode, file));
        }
        // Sums of the best times, so slow files weigh more in the overall ratio than quick ones.
        oursTotal += bestOurs;
        theirsTotal += bestTheirs;
        std::printf("%-28s %10u %10.2f %10.2f %7.2f\n", name.c_str(), width * height, bestOurs, bestTheirs,
                    bestOurs / bestTheirs);
    }
    // The sum stays 0 when no file was timed, and there is then no ratio to print.
    if (theirsTotal > 0)
        std::printf("%-28s %10s %10.2f %10.2f %7.2f   (goal 1.5 or less)\n", "all", "", oursTotal, theirsTotal,
                    oursTotal / theirsTotal);
    return status;
}
