/*
 * Converts between plain values and the text or bytes that tools exchange: numbers from text,
 * escaped strings, command lines and 24-bit bitmap files. The functions keep no state and touch no
 * files. CommandLine is built on QuoteArgument, and BitmapFile writes its headers through Put16
 * and Put32. Callers of BitmapFile use BitmapStride to size the rows they pass in.
 */
#include "ProbeFormat.h"

#include <cstdio>

// The whole text must be a number: spaces, a plus sign or trailing characters give nullopt. A
// minus sign may precede hex as well, so -0x10 gives -16.
std::optional<long long> ParseNumber(const std::string& text)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    int base = 10;
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0) {
        base = 16;
        at += 2;
    }
    // Catches empty text, a lone minus sign and a bare 0x, none of which has a digit.
    if (at == text.size())
        return std::nullopt;
    unsigned long long value = 0;
    for (; at < text.size(); ++at) {
        char c = text[at];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // Tests for overflow before multiplying, since the wrapped result could look valid. With
        // value 1844674407370955161 in base 10, a next digit of 5 just fits in 64 bits and 6 is
        // refused.
        if (value > (~0ull - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    // Hex may name any 64-bit pattern (a handle, an lParam); decimal keeps its sign.
    if (base == 10 && value > (negative ? 0x8000000000000000ull : 0x7fffffffffffffffull))
        return std::nullopt;
    // Hex patterns with the top bit set come out negative: 0xFFFFFFFFFFFFFFFF gives -1.
    long long result = static_cast<long long>(value);
    return negative ? -result : result;
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    // The unsigned type keeps bytes from 0x80 up out of the control-character test below, so they
    // are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Follows the rules by which the Microsoft C runtime splits a command line. An empty argument must
// be quoted or it would vanish.
std::string QuoteArgument(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
        return argument;
    std::string out = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            // Backslashes are held back until the next character shows whether they need doubling.
            // One backslash before a quote becomes three and then the quote; before a letter it
            // stays one.
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote: there each is doubled, and the quote escaped.
        out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    return out + "\"";
}

std::string CommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += QuoteArgument(argument);
    }
    return line;
}

int BitmapStride(int width)
{
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
    return (width * 3 + 3) & ~3;
}

namespace {

// Writes the low byte first, as the bitmap format requires, whatever the machine's own byte order.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

} // namespace

// rows must already be padded and bottom-up, as its length is not checked against width and
// height. A 5 by 2 picture has 32 bytes of rows, which start at offset 54 in a file of 86 bytes.
std::vector<std::uint8_t> BitmapFile(int width, int height, const std::vector<std::uint8_t>& rows)
{
    const std::uint32_t fileHeaderSize = 14;
    const std::uint32_t infoHeaderSize = 40;
    const std::uint32_t offset = fileHeaderSize + infoHeaderSize;
    const auto imageSize = static_cast<std::uint32_t>(rows.size());
    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, offset);
    Put32(out, infoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    Put16(out, 1);                                  // planes
    Put16(out, 24);                                 // bits per pixel
    Put32(out, 0);                                  // BI_RGB
    Put32(out, imageSize);
    Put32(out, 2835); // 72 dots per inch, as metres
    Put32(out, 2835);
    Put32(out, 0); // no palette
    Put32(out, 0);
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}
