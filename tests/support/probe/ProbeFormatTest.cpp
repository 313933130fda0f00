// The probe's plain functions: the numbers it reads, the texts it writes on
// its lines, the command lines it gives a child and its bitmap files.
#include "ProbeFormat.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

TEST(ProbeNumber, DecimalAndHexOnly)
{
    struct Case
    {
        const char* text;
        bool valid;
        long long value;
    };
    const Case kCases[] = {
        {"0", true, 0},
        {"16", true, 16},
        {"010", true, 10}, // decimal, never octal
        {"-1", true, -1},
        {"0x10", true, 16},
        {"0XfF", true, 255},
        {"0xffffffffffffffff", true, -1}, // a 64-bit pattern such as a handle
        {"9223372036854775807", true, 9223372036854775807LL},
        {"-9223372036854775808", true, static_cast<long long>(0x8000000000000000ull)},
        {"9223372036854775808", false, 0},
        {"0x10000000000000000", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"0x", false, 0},
        {"12a", false, 0},
        {"0x1g", false, 0},
        {" 1", false, 0},
    };
    for (const Case& c : kCases) {
        auto parsed = ParseNumber(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed && c.valid) {
            EXPECT_EQ(*parsed, c.value) << c.text;
        }
    }
}

TEST(ProbeText, QuotedKeepsEveryByteOnOneLine)
{
    struct Case
    {
        std::string text;
        const char* quoted;
    };
    const Case kCases[] = {
        {"", "\"\""},
        {"Vexlo", "\"Vexlo\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\temp", "\"C:\\\\temp\""},
        {"two\r\nlines\tand", "\"two\\r\\nlines\\tand\""},
        {std::string("a\0b\x1f\x7f\xe9", 6), "\"a\\x00b\\x1f\\x7f\xe9\""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Quoted(c.text), c.quoted);
}

// What the child's runtime makes of the line is the control: Windows'
// own splitter must give back every argument as it was.
TEST(ProbeCommandLine, SplitsBackIntoTheSameArguments)
{
    const std::vector<std::vector<std::string>> kCases = {
        {"C:\\prog\\qmx32.exe"},
        {"C:\\Program Files\\q.exe", "/n"},
        {"q.exe", ""},
        {"q.exe", "a b", "c\td"},
        {"q.exe", "say \"hi\""},
        {"q.exe", "C:\\dir with space\\"},
        {"q.exe", "back\\\\\"quote"},
        {"q.exe", "trailing\\"},
        {"q.exe", "\\\\server\\share\\a.zip"},
    };
    for (const auto& arguments : kCases) {
        std::string line = CommandLine(arguments);
        std::wstring wide(line.begin(), line.end());
        int count = 0;
        LPWSTR* split = ::CommandLineToArgvW(wide.c_str(), &count);
        ASSERT_NE(split, nullptr) << line;
        std::vector<std::string> back;
        for (int i = 0; i < count; ++i) {
            std::wstring w(split[i]);
            back.emplace_back(w.begin(), w.end());
        }
        ::LocalFree(split);
        EXPECT_EQ(back, arguments) << line;
    }
}

TEST(ProbeBitmap, HeaderFieldsAndRowsInPlace)
{
    const int width = 3; // 9 bytes a row, stored as 12
    const int height = 2;
    ASSERT_EQ(BitmapStride(width), 12);
    ASSERT_EQ(BitmapStride(4), 12);
    ASSERT_EQ(BitmapStride(1), 4);
    std::vector<std::uint8_t> rows(24);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint8_t>(i + 1);
    std::vector<std::uint8_t> file = BitmapFile(width, height, rows);
    ASSERT_EQ(file.size(), 54u + 24u);
    auto u32 = [&](std::size_t at) {
        return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
    };
    auto u16 = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32(2), 78u);  // file size
    EXPECT_EQ(u32(10), 54u); // pixel offset
    EXPECT_EQ(u32(14), 40u); // info header size
    EXPECT_EQ(u32(18), 3u);
    EXPECT_EQ(u32(22), 2u);
    EXPECT_EQ(u16(26), 1);  // planes
    EXPECT_EQ(u16(28), 24); // bits
    EXPECT_EQ(u32(30), 0u); // uncompressed
    EXPECT_EQ(u32(34), 24u);
    EXPECT_EQ(u32(46), 0u); // no palette
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 54, file.end()), rows);
}
