/*
 * Converts raw bytes to displayable text in one of two ways, a hexadecimal dump or a filter that
 * keeps runs of text. The caller asks PreviewTextBufferSize for the room, allocates it and passes
 * it to FillPreviewText with the same flag and length. Both writers check the room before they
 * write and keep one place for the NUL, so a small buffer shortens the result but leaves it
 * terminated.
 */
#include "views/PreviewText.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
constexpr size_t kBytesPerLine = 16;
constexpr size_t kLineWidth = 77;      // 59 + 16 characters + CR LF
constexpr int kCharacterColumn = 59;   // the offset and bytes part, padded
constexpr size_t kWrapColumn = 125;
constexpr size_t kShortestRun = 20;

bool IsText(uint8_t byte)
{
    return byte == '\t' || (byte >= 0x20 && byte <= 0x7E);
}
}

size_t HexDumpBufferSize(size_t length)
{
    // Rounds up to whole lines: 17 bytes take two lines, 77 * 2 + 1 = 155.
    return kLineWidth * ((length + kBytesPerLine - 1) / kBytesPerLine) + 1;
}

size_t TextFilterBufferSize(size_t length)
{
    return 2 * length + 1;
}

size_t FormatHexDump(const void* data, size_t length, char* out, size_t capacity)
{
    if (capacity == 0)
        return 0;
    if (data == nullptr)
        length = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t written = 0;
    for (size_t offset = 0; offset < length; offset += kBytesPerLine) {
        const size_t count = length - offset < kBytesPerLine ? length - offset : kBytesPerLine;
        char numbers[80];
        int used = std::snprintf(numbers, sizeof numbers, "%#08lx  ", static_cast<unsigned long>(offset));
        char characters[kBytesPerLine + 1];
        for (size_t i = 0; i < count; ++i) {
            const uint8_t byte = bytes[offset + i];
            used += std::snprintf(numbers + used, sizeof numbers - used, "%02X ", byte);
            // The high bit is ignored in the test: 0xE9 is shown as itself, while 0x85 has the low
            // bits 0x05 and becomes a dot. A zero byte becomes a dot too, so the %s below cannot
            // end early.
            characters[i] = (byte & 0x7F) >= 0x20 ? static_cast<char>(byte) : '.';
        }
        characters[count] = '\0';
        char line[kLineWidth + 32];
        // The padding keeps the character column aligned on a short last line: 3 bytes fill 19
        // places, are padded to 59, and the line comes to 64 with its characters and CR LF.
        const int lineLength = std::snprintf(line, sizeof line, "%-*s%s\r\n", kCharacterColumn, numbers, characters);
        // Equality counts as too long because the NUL still needs a place.
        if (lineLength < 0 || written + size_t(lineLength) >= capacity)
            break;
        std::memcpy(out + written, line, size_t(lineLength));
        written += size_t(lineLength);
    }
    out[written] = '\0';
    return written;
}

size_t FilterPreviewText(const void* data, size_t length, char* out, size_t capacity)
{
    if (capacity == 0)
        return 0;
    if (data == nullptr)
        length = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t written = 0;
    size_t run = 0;         // characters written since the last non-text byte
    size_t column = 0;      // printable characters since the last line break
    bool printable = false; // the last character written was printable
    bool lineBreak = false; // a line break was written in this run
    bool afterCr = false;   // the previous input byte was a carriage return
    // Line ends added by the filter pass through here too, so they count towards the length of the
    // run.
    auto put = [&](char c) {
        out[written++] = c;
        ++run;
    };
    for (size_t i = 0; i < length; ++i) {
        const uint8_t byte = bytes[i];
        // What this byte writes; room for the NUL stays.
        size_t need = afterCr && byte != '\n' ? 1 : 0;
        // The count must match what the branches below write. A lone line feed takes 2, a letter
        // after a carriage return takes 2 with the owed line feed, and a letter that wraps takes
        // 3. Wrapping and an owed line feed cannot meet, as a carriage return sets column to 0.
        if (byte == '\n')
            need = afterCr ? 1 : 2;
        else if (byte == '\r')
            need += 1;
        else if (IsText(byte))
            need += column >= kWrapColumn ? 3 : 1;
        if (written + need >= capacity)
            break;
        if (byte == '\n') {
            if (!afterCr)
                put('\r');
            put('\n');
            column = 0;
            lineBreak = true;
            printable = false;
            afterCr = false;
            continue;
        }
        // The line feed owed to the earlier carriage return goes out before this byte is handled,
        // even if the byte is noise, so it belongs to the run judged below.
        if (afterCr) {
            // A carriage return alone is a line break too.
            put('\n');
            lineBreak = true;
            printable = false;
            afterCr = false;
        }
        if (byte == '\r') {
            put('\r');
            column = 0;
            printable = false;
            afterCr = true;
        } else if (IsText(byte)) {
            // The wrap waits for the 126th character, so a line of exactly 125 gets no extra
            // break.
            if (column >= kWrapColumn) {
                put('\r');
                put('\n');
                column = 0;
                lineBreak = true;
            }
            put(static_cast<char>(byte));
            ++column;
            printable = true;
        } else {
            // Binary noise: a short run is no text; a long one loses its tail.
            const size_t drop = run < kShortestRun ? run : lineBreak ? 2 : printable ? 1 : 0;
            // "abcde" before a noise byte vanishes whole, while 30 letters without a break keep
            // 29. The drop is never more than the run, so text kept from earlier runs stays.
            written -= drop;
            run = 0;
            lineBreak = false;
            printable = false;
        }
    }
    out[written] = '\0';
    return written;
}

size_t PreviewTextBufferSize(bool binary, size_t length)
{
    // The mode matters: 1600 bytes need 7701 places as a dump but 3201 as text, so a buffer sized
    // for the wrong mode can cut the dump short.
    return binary ? HexDumpBufferSize(length) : TextFilterBufferSize(length);
}

size_t FillPreviewText(bool binary, const void* data, size_t length, char* out, size_t capacity)
{
    return binary ? FormatHexDump(data, length, out, capacity) : FilterPreviewText(data, length, out, capacity);
}
