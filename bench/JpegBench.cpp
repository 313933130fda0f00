// The JPEG reader over large pictures: CJpegReader::Decode from the bytes
// in memory to the packed DIB, best of several runs in one process, so that
// neither the Wine start nor the file read is counted.
//
// tools/wine build/bench/jpeg_bench.exe [--runs N] JPEG...
//   prints "<file> width=<w> height=<h> best_ms=<t>" per file;
// tools/wine build/bench/jpeg_bench.exe --picture WIDTH HEIGHT OUT.ppm
//   writes the generated picture the benchmark compresses (photo-like: smooth
//   ramps with fine texture, so that neither coding nor quantisation is idle).
#include "views/DibMemory.h"
#include "views/JpegReader.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int WritePicture(uint32_t width, uint32_t height, const char* path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    std::vector<uint8_t> row(3 * static_cast<size_t>(width));
    uint32_t noise = 12345;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const uint32_t grain = (noise >> 24) & 15;
            const uint32_t wave = (x / 64 + y / 48) % 2 ? 40 : 0;
            row[3 * x] = static_cast<uint8_t>((x * 200 / width + grain + wave) & 0xFF);
            row[3 * x + 1] = static_cast<uint8_t>((y * 220 / height + grain) & 0xFF);
            row[3 * x + 2] = static_cast<uint8_t>(((x + y) * 160 / (width + height) + 2 * grain + wave) & 0xFF);
        }
        out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--picture")
        return WritePicture(std::strtoul(argv[2], nullptr, 10), std::strtoul(argv[3], nullptr, 10), argv[4]);
    int first = 1;
    int runs = 5;
    if (argc > 2 && std::string(argv[1]) == "--runs") {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    for (int i = first; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        double best = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        for (int run = 0; run < runs; ++run) {
            CJpegReader reader;
            LARGE_INTEGER start;
            LARGE_INTEGER end;
            QueryPerformanceCounter(&start);
            void* dib = reader.Decode(data.data(), data.size());
            QueryPerformanceCounter(&end);
            if (dib == nullptr) {
                std::fprintf(stderr, "%s: not decoded\n", argv[i]);
                return 1;
            }
            const auto* header = static_cast<const uint8_t*>(dib);
            width = header[4] | header[5] << 8 | header[6] << 16;
            height = header[8] | header[9] << 8 | header[10] << 16;
            FreeDibMemory(dib);
            const double ms = Milliseconds(start, end);
            best = run == 0 ? ms : std::min(best, ms);
        }
        std::printf("%s width=%u height=%u best_ms=%.1f\n", argv[i], width, height, best);
    }
    return 0;
}
