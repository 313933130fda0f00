/*
 * Makes JPEG test data and decodes it with an independent tool for comparison. GeneratedNetpbm
 * computes a picture in memory, CompressWithCjpeg turns it into a JPEG, and DecodeWithDjpeg turns
 * a JPEG into BMP bytes. Both tool calls write their input to the test folder, run the program
 * beside the test executable and read back its output file. A failed compression throws, while a
 * failed decode gives an empty string that the caller has to check. The last two functions work on
 * JPEG bytes in memory and run no tool.
 */
#include "jpeg/JpegFixtures.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace {

// Keeps the executable's path up to and including its last backslash, so C:\t\tests.exe and
// cjpeg.exe give C:\t\cjpeg.exe.
std::string BesideTest(const char* name)
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string self(path, n);
    return self.substr(0, self.find_last_of('\\') + 1) + name;
}

// Runs a tool with no window and waits; its exit code.
DWORD RunTool(const std::string& commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcess wants a writable command line, hence the copy.
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + commandLine);
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts as a failure, so a query that fails is not taken for success.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string FreshName(const char* stem)
{
    // One counter serves all stems, so names stay distinct within a run: in0, out1, then jpg2.
    static std::atomic<int> counter{0};
    return stem + std::to_string(counter++);
}

}  // namespace

std::string GeneratedNetpbm(uint32_t width, uint32_t height, bool grey)
{
    std::string picture = std::string(grey ? "P5\n" : "P6\n") + std::to_string(width) + " "
                          + std::to_string(height) + "\n255\n";
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Runs from 0 at the left to 255 at the right edge. A width of 1 divides by 1 instead
            // of 0 and gives 0.
            const uint32_t r = x * 255 / (width > 1 ? width - 1 : 1);
            const uint32_t g = y * 255 / (height > 1 ? height - 1 : 1);
            // At x = 3, y = 5 this is 6 * 7 + 15 / 5 = 45.
            const uint32_t b = ((x ^ y) * 7 + (x * y) / 5) & 0xFF;
            if (grey) {
                picture += static_cast<char>((r + g + b) / 3);
            } else {
                picture += static_cast<char>(r);
                picture += static_cast<char>(g);
                picture += static_cast<char>(b);
            }
        }
    }
    return picture;
}

std::string CompressWithCjpeg(const TestFolder& folder, const std::string& netpbm,
                              const std::string& options)
{
    const std::string in = FreshName("in");
    const std::string out = FreshName("out");
    folder.WriteFile(in, netpbm);
    const DWORD code = RunTool(Quoted(BesideTest("cjpeg.exe")) + " " + options + " -outfile "
                               + Quoted(folder / out) + " " + Quoted(folder / in));
    if (code != 0)
        throw std::runtime_error("cjpeg " + options + " failed");
    return folder.ReadFile(out);
}

std::string DecodeWithDjpeg(const TestFolder& folder, const std::string& jpeg)
{
    const std::string in = FreshName("jpg");
    const std::string out = FreshName("bmp");
    folder.WriteFile(in, jpeg);
    const DWORD code = RunTool(Quoted(BesideTest("djpeg.exe")) + " -colors 216 -bmp -outfile "
                               + Quoted(folder / out) + " " + Quoted(folder / in));
    return code == 0 ? folder.ReadFile(out) : std::string();
}

// The last byte written is at index 17, hence the minimum of 18 bytes. Densities are stored high
// byte first, so 300 becomes 01 2C.
void SetJfifDensity(std::string& jpeg, uint8_t unit, uint16_t x, uint16_t y)
{
    // FF D8, FF E0, length, "JFIF\0", version (2), unit, X density, Y density.
    if (jpeg.size() < 18 || jpeg.compare(6, 5, std::string("JFIF\0", 5)) != 0)
        throw std::runtime_error("no JFIF segment first");
    jpeg[13] = static_cast<char>(unit);
    jpeg[14] = static_cast<char>(x >> 8);
    jpeg[15] = static_cast<char>(x);
    jpeg[16] = static_cast<char>(y >> 8);
    jpeg[17] = static_cast<char>(y);
}

FrameSize FirstFrameSize(const std::string& jpeg)
{
    auto byte = [&](size_t at) { return static_cast<uint8_t>(jpeg[at]); };
    size_t at = 2;
    while (at + 1 < jpeg.size()) {
        // Of several FF bytes in a row only the last can start a marker, and FF 00 is no marker at
        // all.
        if (byte(at) != 0xFF || byte(at + 1) == 0xFF || byte(at + 1) == 0x00) {
            ++at;   // garbage or fill before a marker
            continue;
        }
        const uint8_t marker = byte(at + 1);
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                           && marker != 0xCC;
        if (frame) {
            if (at + 9 > jpeg.size())
                return {};
            // Height comes before width in a frame header, at offsets 5 and 7 from the marker.
            return {true, static_cast<uint32_t>(byte(at + 7) << 8 | byte(at + 8)),
                    static_cast<uint32_t>(byte(at + 5) << 8 | byte(at + 6))};
        }
        if (marker == 0xD9 || marker == 0xDA || at + 4 > jpeg.size())
            return {};   // end of image or scan data before any frame
        if (marker >= 0xD0 && marker <= 0xD7) {
            at += 2;     // restart markers carry no length
            continue;
        }
        // The length counts its own two bytes but not the marker, so a length of 16 moves on by
        // 18. One that points past the end stops the loop with nothing found.
        at += 2 + (byte(at + 2) << 8 | byte(at + 3));
    }
    return {};
}
