// The compressor against zlib on the same inputs in the same process: for
// each compression setting, our output size over zlib's at the matching
// deflate level, and our throughput over zlib's. Both sides take the CRC-32
// of the input, as a zip writer must (ours inside the source reader, zlib's
// with crc32()). Times are the best of several runs.
//
// Inputs: the files named on the command line, else generated ones.
#include "engine/compressor/Compressor.h"
#include "engine/compressor/MemoryByteSink.h"
#include "engine/compressor/MemoryByteSource.h"
#include "engine/compressor/SourceReader.h"

#include <windows.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// One test input; the name is what the result table prints in its first column.
struct Input
{
    std::string name;
    std::vector<uint8_t> bytes;
};

double Now()
{
    // The counter's frequency does not change while the system runs, so it is asked for once.
    static LARGE_INTEGER frequency = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// A text of words with a skewed distribution, like prose or source code.
std::vector<uint8_t> MakeText(size_t n, uint32_t seed)
{
    // A fixed seed repeats the same sequence, so that results of different runs of the program can
    // be compared.
    std::mt19937 rng(seed);
    std::vector<std::string> words;
    for (int i = 0; i < 3000; ++i)
    {
        std::string w;
        // Words have 2 to 10 letters.
        int len = 2 + static_cast<int>(rng() % 9);
        for (int k = 0; k < len; ++k)
            w += static_cast<char>('a' + rng() % 26);
        words.push_back(w);
    }
    std::vector<uint8_t> v;
    // Low indices come up most often and the mean is about 249, which gives the few frequent words
    // that matches and Huffman codes profit from. A rare pick beyond the 3000 words is cut to the
    // last one below.
    std::geometric_distribution<int> pick(0.004);
    while (v.size() < n)
    {
        const std::string& w = words[std::min<size_t>(pick(rng), words.size() - 1)];
        v.insert(v.end(), w.begin(), w.end());
        v.push_back(rng() % 12 == 0 ? '\n' : ' ');
    }
    // The loop stops only after a whole word, so the surplus is cut to give exactly n bytes.
    v.resize(n);
    return v;
}

// Records of a table: fields that repeat with small changes.
std::vector<uint8_t> MakeRecords(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v;
    char line[128];
    for (int i = 0; v.size() < n; ++i)
    {
        // A record looks like 00000012,OPEN,417.05,C,90210 and has at most 34 characters while the
        // counter fits its eight digits, well within the buffer.
        int len = std::snprintf(line, sizeof line, "%08d,%s,%u.%02u,%c,%u\r\n", i, (rng() % 3) ? "OPEN" : "CLOSED",
                                static_cast<unsigned>(rng() % 5000), static_cast<unsigned>(rng() % 100),
                                static_cast<char>('A' + rng() % 6), static_cast<unsigned>(rng() % 1000000));
        v.insert(v.end(), line, line + len);
    }
    v.resize(n);
    return v;
}

// Bytes without any pattern, for which deflate can save nothing: this input shows the cost of
// searching in vain and the overhead added to data that does not shrink.
std::vector<uint8_t> MakeRandom(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<uint8_t>(rng());
    return v;
}

// False when the file cannot be opened. The bytes are appended, so the caller passes an empty
// vector.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr)
        return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

// Compresses the input once and returns the compressed length. The compressor, reader and sink
// belong to the caller and are reused, so each call sets them up again: the reader gets a new
// source and the sink is emptied before the compressor is pointed at them. The reader keeps the
// CRC of this run for main to compare.
size_t OursOnce(CCompressor& compressor, CSourceReader& reader, const std::vector<uint8_t>& in, int level,
                MemoryByteSink& sink)
{
    MemoryByteSource source(in.data(), in.size());
    reader.Begin(&source, 0);
    sink.Bytes().clear();
    // 8 is the number of deflate in the zip format.
    uint16_t method = 8;
    uint16_t flags = 0;
    compressor.InitBitWriter(&sink);
    compressor.InitTrees(&method);
    compressor.InitMatcher(level, &flags, &reader, nullptr, true);
    compressor.Deflate();
    return static_cast<size_t>(compressor.GetCompressedLength());
}

size_t ZlibOnce(const std::vector<uint8_t>& in, int level, std::vector<uint8_t>& out, uint32_t& crc)
{
    z_stream z{};
    // Negative window bits make zlib write raw deflate data with a 32 KiB window and no header or
    // checksum of its own, so that its size can be set against ours.
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // With room for deflateBound bytes, the single Z_FINISH call below can complete the stream.
    // The caller keeps the vector, so repeated runs on one input need no new memory.
    out.resize(deflateBound(&z, static_cast<uLong>(in.size())));
    z.next_in = const_cast<uint8_t*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    size_t size = z.total_out;
    deflateEnd(&z);
    crc = crc32(0, in.data(), static_cast<uInt>(in.size()));
    return size;
}

template <class F>
double BestTime(F run, size_t bytes)
{
    // At least three runs and about a quarter of a second of them.
    double best = 1e30;
    double spent = 0;
    // A run of 0.02 s is repeated 13 times, until 0.26 s are spent; one of 1 s is done three
    // times, and very short ones stop at 50.
    for (int i = 0; i < 3 || (spent < 0.25 && i < 50); ++i)
    {
        double t0 = Now();
        run();
        double t = Now() - t0;
        spent += t;
        // Other work on the machine can only lengthen a run, so the shortest comes nearest to the
        // true cost.
        best = std::min(best, t);
    }
    (void)bytes;
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Input> inputs;
    for (int i = 1; i < argc; ++i)
    {
        Input in{argv[i], {}};
        if (!ReadWholeFile(argv[i], in.bytes))
        {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 2;
        }
        inputs.push_back(std::move(in));
    }
    if (inputs.empty())
    {
        inputs.push_back({"text 4 MiB", MakeText(4 << 20, 1)});
        inputs.push_back({"records 4 MiB", MakeRecords(4 << 20, 2)});
        inputs.push_back({"random 1 MiB", MakeRandom(1 << 20, 3)});
    }

    // Static storage keeps the object off the stack; its buffers are allocated once, outside the
    // timed runs.
    static CCompressor compressor;
    compressor.AllocateCompressorBuffers();
    CSourceReader reader;
    MemoryByteSink sink;
    std::vector<uint8_t> zout;

    // Indexed by setting. Setting 0 is not measured, so slot 0 of this and the following arrays
    // goes unused in the results.
    const char* settingNames[5] = {"None", "Low", "Normal", "High", "Maximum"};
    std::printf("%-28s %-8s %5s %12s %12s %8s %9s %9s %7s\n", "input", "setting", "level", "ours", "zlib", "size",
                "ours MB/s", "zlib MB/s", "speed");
    // The starting values lose to a real ratio: the size ratio is raised from 0, the speed ratio
    // lowered from 1e9.
    double sizeRatioWorst[5] = {};
    double speedRatioWorst[5] = {1e9, 1e9, 1e9, 1e9, 1e9};
    uint64_t oursTotal[5] = {};
    uint64_t zlibTotal[5] = {};
    double oursTime[5] = {};
    double zlibTime[5] = {};
    for (const Input& in : inputs)
    {
        for (int setting = 1; setting <= 4; ++setting)
        {
            int level = CCompressor::LevelForSetting(setting);
            size_t ours = 0;
            size_t theirs = 0;
            uint32_t crc = 0;
            double tOurs = BestTime([&] { ours = OursOnce(compressor, reader, in.bytes, level, sink); }, in.bytes.size());
            double tZlib = BestTime([&] { theirs = ZlibOnce(in.bytes, level, zout, crc); }, in.bytes.size());
            // Both values come from the last timed run. Equal ones show that the reader passed on
            // the same bytes zlib was given; a difference is printed and the measuring goes on.
            if (reader.GetCrc() != crc)
                std::printf("CRC differs on %s\n", in.name.c_str());
            // A million bytes, not a MiB: the 4 MiB inputs count as about 4.19 MB.
            double mb = static_cast<double>(in.bytes.size()) / 1e6;
            // Above 1 our output is the larger one, while a speed ratio above 1 means we are
            // faster: 0.3 s for zlib over 0.2 s for ours gives 1.5.
            double sizeRatio = static_cast<double>(ours) / static_cast<double>(theirs);
            double speedRatio = tZlib / tOurs;
            std::printf("%-28s %-8s %5d %12zu %12zu %8.4f %9.1f %9.1f %7.2f\n", in.name.c_str(), settingNames[setting],
                        level, ours, theirs, sizeRatio, mb / tOurs, mb / tZlib, speedRatio);
            sizeRatioWorst[setting] = std::max(sizeRatioWorst[setting], sizeRatio);
            speedRatioWorst[setting] = std::min(speedRatioWorst[setting], speedRatio);
            oursTotal[setting] += ours;
            zlibTotal[setting] += theirs;
            oursTime[setting] += tOurs;
            zlibTime[setting] += tZlib;
        }
    }
    std::printf("\n%-8s %5s %12s %12s %12s %12s\n", "setting", "level", "size total", "size worst", "speed total",
                "speed worst");
    // The totals divide sums rather than average the ratios, so larger inputs weigh more: 100 over
    // 100 and 1000 over 900 bytes give 1100 / 1000 = 1.10.
    for (int setting = 1; setting <= 4; ++setting)
        std::printf("%-8s %5d %12.4f %12.4f %12.2f %12.2f\n", settingNames[setting],
                    CCompressor::LevelForSetting(setting),
                    static_cast<double>(oursTotal[setting]) / static_cast<double>(zlibTotal[setting]),
                    sizeRatioWorst[setting], zlibTime[setting] / oursTime[setting], speedRatioWorst[setting]);
    return 0;
}
