// The text preview's two forms of an item: the hexadecimal dump and the
// filtered text, each in a buffer sized for it.
#include "views/PreviewText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Gives the formatter exactly the buffer size it asks for, filled with '#' so that a missing
// terminator is noticed.
std::string Dump(const std::string& data)
{
    std::string out(HexDumpBufferSize(data.size()), '#');
    const size_t written = FormatHexDump(data.data(), data.size(), out.data(), out.size());
    // The returned count leaves out the terminator, so it is also the terminator's index, and
    // resizing to it leaves the text alone.
    EXPECT_EQ(out[written], '\0');
    out.resize(written);
    return out;
}

// The same arrangement for the filter, with its own buffer size.
std::string Filter(const std::string& data)
{
    std::string out(TextFilterBufferSize(data.size()), '#');
    const size_t written = FilterPreviewText(data.data(), data.size(), out.data(), out.size());
    EXPECT_EQ(out[written], '\0');
    out.resize(written);
    return out;
}

// Splits at CR LF and leaves the pair on the line, so that line lengths include it. A rest without
// a line end is dropped, which makes the count one of finished lines.
std::vector<std::string> Lines(const std::string& dump)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < dump.size();) {
        const size_t end = dump.find("\r\n", at);
        if (end == std::string::npos)
            break;
        lines.push_back(dump.substr(at, end + 2 - at));
        at = end + 2;
    }
    return lines;
}

TEST(HexDump, TwentyBytesGiveTwoLines)
{
    const std::string dump = Dump("ABCDEFGHIJKLMNOPQRST");
    const std::string first = "00000000  41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP\r\n";
    // 12 of 16 bytes are missing at 3 columns each, and one more space comes before the
    // characters: 37. The first line's offset has no 0x, just as printf's # flag leaves a zero
    // without a prefix.
    const std::string second = "0x000010  51 52 53 54 " + std::string(37, ' ') + "QRST\r\n";
    EXPECT_EQ(dump, first + second);
    // 10 for the offset, 16 * 3 for the bytes, 1 space, 16 characters and 2 for the line end.
    EXPECT_EQ(first.size(), 77u);
    EXPECT_EQ(second.find("QRST"), 59u) << "the characters start at the 60th column";
    EXPECT_EQ(HexDumpBufferSize(20), 2 * 77 + 1u);
}

// Length of the input, and the lines and characters its dump must have, line ends included.
struct DumpSizeCase
{
    size_t length;
    size_t lines;
    size_t characters;
};

// A last line of n bytes has 59 + n + 2 characters, as its characters are not padded. 1000 bytes
// are 62 full lines and 8 bytes more, which gives 62 * 77 + 69.
TEST(HexDump, LinesAndBufferFollowTheLength)
{
    const DumpSizeCase cases[] = {
        {0, 0, 0}, {1, 1, 59 + 1 + 2}, {15, 1, 59 + 15 + 2}, {16, 1, 77}, {17, 2, 77 + 62}, {32, 2, 154}, {1000, 63, 62 * 77 + 69},
    };
    for (const DumpSizeCase& row : cases) {
        const std::string dump = Dump(std::string(row.length, 'x'));
        EXPECT_EQ(Lines(dump).size(), row.lines) << row.length;
        EXPECT_EQ(dump.size(), row.characters) << row.length;
        // The buffer counts a short line as a full one, so it may be larger than needed: 20 bytes
        // take 142 characters and a terminator, in a buffer of 155.
        EXPECT_LE(dump.size() + 1, HexDumpBufferSize(row.length)) << row.length;
    }
}

// CR and LF come out as dots in the character column, so the data's own line ends cannot upset the
// splitting into lines.
TEST(HexDump, EveryByteInTheCharacterColumn)
{
    std::string data;
    for (int byte = 0; byte < 256; ++byte)
        data.push_back(static_cast<char>(byte));
    const std::vector<std::string> lines = Lines(Dump(data));
    ASSERT_EQ(lines.size(), 16u);
    for (int byte = 0; byte < 256; ++byte) {
        const std::string& line = lines[byte / 16];
        const char shown = line[59 + byte % 16];
        // The test looks at the low seven bits: 0x85 counts as 0x05 and becomes a dot, while 0xE9
        // counts as 0x69 and stays as it is. 0x7F stays too.
        const char expected = (byte & 0x7F) >= 0x20 ? static_cast<char>(byte) : '.';
        EXPECT_EQ(shown, expected) << "byte " << byte;
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        EXPECT_EQ(line.substr(10 + 3 * (byte % 16), 3), std::string(hex) + " ");
    }
    EXPECT_EQ(lines[10].substr(0, 10), "0x0000a0  ") << "the offset's format gives lower case";
}

// 40 bytes would need three lines. A buffer of 100 holds one of 77 and the terminator, and the
// rest stays untouched. A buffer of 0 has no room even for the terminator.
TEST(HexDump, WritesOnlyWholeLinesThatFit)
{
    const std::string data(40, 'x');
    char out[160];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(FormatHexDump(data.data(), data.size(), out, 100), 77u);
    EXPECT_EQ(out[77], '\0');
    EXPECT_EQ(out[78], '#');
    EXPECT_EQ(FormatHexDump(data.data(), data.size(), out, 0), 0u);
}

// Input and output are strings with a length, since several of the inputs contain zero bytes.
struct FilterCase
{
    const char* name;
    std::string input;
    std::string output;
};

// Running letters rather than one repeated character, so that a letter lost or doubled at a wrap
// changes the text.
std::string Chars(size_t count, char first = 'a')
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text.push_back(static_cast<char>(first + i % 26));
    return text;
}

// Text before a binary byte is kept from 20 characters on and then loses its last one, or its last
// two if it contains a line break. Text that runs to the end of the data is kept whole at any
// length, as "tail" shows. Lines wrap after 125 characters.
const FilterCase kFilterCases[] = {
    {"line feeds only", "one\ntwo\n", "one\r\ntwo\r\n"},
    {"lone carriage returns", "one\rtwo\rthree", "one\r\ntwo\r\nthree"},
    {"CR LF unchanged", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
    {"two carriage returns", "a\r\rb", "a\r\n\r\nb"},
    {"a tab is text", "a\tb", "a\tb"},
    {"300 printable characters: 125, 125 and 50", Chars(300),
     Chars(300).substr(0, 125) + "\r\n" + Chars(300).substr(125, 125) + "\r\n" + Chars(300).substr(250)},
    {"a line break resets the wrap", Chars(100) + "\n" + Chars(100), Chars(100) + "\r\n" + Chars(100)},
    {"a run of 19 before a binary byte goes", Chars(19) + '\x01' + "tail", "tail"},
    {"a run of 20 loses its last character", Chars(20) + '\x00', Chars(19)},
    {"a run with a line break loses two", "0123456789\r\n0123456789" + std::string(1, '\x80'),
     "0123456789\r\n01234567"},
    {"a run ending in a line break loses the break", Chars(20) + "\r\n" + '\x7F', Chars(20)},
    {"a carriage return before the binary byte", Chars(20) + "\r" + '\x01', Chars(20)},
    {"bytes from 0x80 on are noise", "caf\xE9 au lait is fine text here", " au lait is fine text here"},
    {"a program file keeps its long strings less their tails",
     std::string("MZ\x90\x00\x03\x00\x00\x00", 8) + "This program cannot be run in DOS mode." +
         std::string("\r\r\n$\x00\x00", 6) + "short" + std::string(1, '\0') + "Copyright (C) qmx32 team" +
         std::string("\x00\xFF", 2),
     "This program cannot be run in DOS mode.\r\n\rCopyright (C) qmx32 tea"},
    {"every line feed of short lines gets its CR", std::string(100, '\n'), [] {
         // The largest growth there is: 100 bytes become 200 characters.
         std::string pairs;
         for (int i = 0; i < 100; ++i)
             pairs += "\r\n";
         return pairs;
     }()},
};

TEST(TextFilter, Cases)
{
    for (const FilterCase& row : kFilterCases)
        EXPECT_EQ(Filter(row.input), row.output) << row.name;
}

TEST(TextFilter, NeverWritesPastItsBuffer)
{
    const std::string text = Chars(300);
    // Two characters for each byte and one for the terminator: 2 * 300 + 1.
    EXPECT_EQ(TextFilterBufferSize(300), 601u);
    for (size_t capacity : {size_t{0}, size_t{1}, size_t{4}, size_t{10}, size_t{127}}) {
        // Eight bytes beyond the stated capacity act as a guard; they are compared at the end of
        // the loop.
        std::string out(capacity + 8, '#');
        const size_t written = FilterPreviewText(text.data(), text.size(), out.data(), capacity);
        if (capacity == 0) {
            EXPECT_EQ(written, 0u);
        } else {
            EXPECT_LT(written, capacity);
            EXPECT_EQ(out[written], '\0');
            // Compares no more than 125 characters, because after those the output has a line end
            // that the input lacks.
            EXPECT_EQ(text.compare(0, written > 125 ? 125 : written, out, 0, written > 125 ? 125 : written), 0);
        }
        EXPECT_EQ(out.substr(capacity), std::string(8, '#')) << capacity;
    }
}

// The flag picks the form, true for the dump and false for the text. It has to be the same in both
// calls, or the buffer is sized for the other form.
TEST(PreviewText, ModeChoosesBufferAndForm)
{
    const std::string data = "hi\n";
    EXPECT_EQ(PreviewTextBufferSize(true, 3), HexDumpBufferSize(3));
    EXPECT_EQ(PreviewTextBufferSize(false, 3), TextFilterBufferSize(3));
    char out[300];
    // The string is built after its arguments are evaluated, so it reads the buffer when the text
    // is already in it.
    EXPECT_EQ(std::string(out, FillPreviewText(false, data.data(), 3, out, sizeof out)), "hi\r\n");
    EXPECT_EQ(FillPreviewText(true, data.data(), 3, out, sizeof out), 59u + 3 + 2);
}
}
