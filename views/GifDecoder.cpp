/*
 * Turns a GIF in memory into a packed DIB with a byte-driven state machine. Decode hands Run
 * exactly m_need bytes at a time, and the handler for the current state sets m_state and m_need
 * for the next round. The descriptor fixes the size and the row buffer, the code size step
 * allocates the DIB and the LZW tables, and the data blocks unpack into the row buffer, which
 * StoreRow copies into place. One object can decode again: each Decode starts by resetting, and
 * the working buffers are freed before it returns.
 */
#include "views/GifDecoder.h"

#include "views/DibMemory.h"
#include "views/PictureLimits.h"

#include "zipformat/ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
// The four interlace passes, pass 1 first: the first row and the step.
constexpr int kPassStart[4] = {0, 4, 2, 1};
// Both arrays are indexed by m_pass - 1. In a picture 10 rows high the passes give rows 0 and 8,
// then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
constexpr int kPassStep[4] = {8, 8, 4, 2};

// The resolution the picture's header gives, in pixels per metre both ways.
constexpr uint32_t kPixelsPerMetre = 72;

constexpr uint8_t kTrailer = ';';
constexpr uint8_t kExtensionIntroducer = '!';
constexpr uint8_t kImageSeparator = ',';
constexpr uint8_t kGraphicControlLabel = 0xF9;
constexpr uint8_t kApplicationLabel = 0xFF;

constexpr size_t kSignatureBytes = 6;
constexpr size_t kScreenBytes = 7;
constexpr size_t kExtensionBytes = 2;
constexpr size_t kDescriptorBytes = 9;
constexpr size_t kApplicationIdBytes = 11;
constexpr uint8_t kTableFlag = 0x80;
constexpr uint8_t kInterlaceFlag = 0x40;

size_t TableBytes(uint8_t flags)
{
    // The low three bits give the entry count: 0 means 2 entries in 6 bytes, 7 means 256 entries
    // in 768 bytes, the most that ColourTable::quads has room for.
    return 3 * (size_t{2} << (flags & 7));
}

// The DIB's padded row and its whole block, in 64 bits.
uint64_t StrideOf(int width)
{
    // Rounds the row's bits up to whole 32-bit units: width 5 is 40 bits, (40 + 31) / 32 is 2
    // units, so 8 bytes.
    return (uint64_t(width) * 8 + 31) / 32 * 4;
}

// What a clear code does: the code size back to the minimum + 1, the next
// free code to clear + 2, and no previous string.
void ResetCodes(int minimum, int& codeSize, int& codeMask, int& nextCode, int& previousCode)
{
    // With a minimum of 8, codes start 9 bits wide with mask 511; 256 is the clear code, 257 the
    // end code and 258 the first free one.
    codeSize = minimum + 1;
    codeMask = (1 << codeSize) - 1;
    nextCode = (1 << minimum) + 2;
    previousCode = -1;
}

uint64_t DibBytes(uint64_t stride, int height)
{
    return CGifDecoder::kHeaderBytes + CGifDecoder::kColourEntries * 4 + stride * uint64_t(height);
}
}

CGifDecoder::~CGifDecoder()
{
    Release();
}

void* CGifDecoder::Decode(const void* data, size_t length)
{
    Release();
    // Cleared before the null test, so the getters do not report a previous file's values. m_local
    // matters too: a table left marked present would be chosen over the new file's global one.
    m_version = 0;
    m_screenWidth = 0;
    m_screenHeight = 0;
    m_global = ColourTable();
    m_local = ColourTable();
    m_extension = ExtensionKind::Skip;
    m_animation = GifAnimation();
    m_width = 0;
    m_height = 0;
    m_rowsLeft = 0;
    if (data == nullptr)
        return nullptr;
    const auto* in = static_cast<const uint8_t*>(data);
    size_t left = length;
    m_state = State::Signature;
    m_need = kSignatureBytes;
    for (;;) {
        Step step;
        // The DIB already exists in this state, so input that stops here still gives the rows
        // stored so far; a partly filled row buffer is lost. The test must come before the length
        // test, which would fail the file.
        if (left == 0 && m_state == State::DataSize) {
            step = Step::Picture;   // the data ends between sub-blocks
        } else if (left < m_need) {
            step = Step::Fail;
        } else {
            const uint8_t* taken = in;
            in += m_need;
            left -= m_need;
            step = Run(taken);
        }
        if (step == Step::Go)
            continue;
        // The DIB is taken out of m_dib before Release() frees whatever is left; on failure it
        // stays there and is freed. If the trailer comes before any image, m_dib is empty and the
        // result is null.
        void* picture = step == Step::Picture ? m_dib.release() : nullptr;   // the caller's now
        Release();
        return picture;
    }
}

CGifDecoder::Step CGifDecoder::Run(const uint8_t* in)
{
    switch (m_state) {
    case State::Signature:
        if (std::memcmp(in, "GIF87a", 6) == 0)
            m_version = 87;
        else if (std::memcmp(in, "GIF89a", 6) == 0)
            m_version = 89;
        else
            return Step::Fail;
        m_state = State::Screen;
        m_need = kScreenBytes;
        return Step::Go;
    case State::Screen:
        m_screenWidth = GetU16(in);
        m_screenHeight = GetU16(in + 2);
        if (in[4] & kTableFlag) {
            m_global.present = true;
            m_state = State::GlobalTable;
            m_need = TableBytes(in[4]);
        } else {
            m_state = State::BlockStart;
            m_need = 1;
        }
        return Step::Go;
    case State::GlobalTable:
        ReadTable(m_global, in);
        m_state = State::BlockStart;
        m_need = 1;
        return Step::Go;
    case State::BlockStart:
        return OnBlockStart(in[0]);
    case State::Extension:
        m_extension = in[0] == kGraphicControlLabel ? ExtensionKind::GraphicControl
                      : in[0] == kApplicationLabel  ? ExtensionKind::Application
                                                    : ExtensionKind::Skip;
        return OnExtensionSize(in[1]);
    case State::ExtensionBlock:
        // The block's length is still in m_need, which OnExtensionBlock reads, so this must run
        // before m_need becomes 1. The ReadTable calls depend on the same order.
        OnExtensionBlock(in);
        m_state = State::ExtensionSize;
        m_need = 1;
        return Step::Go;
    case State::ExtensionSize:
        return OnExtensionSize(in[0]);
    case State::Descriptor:
        return OnDescriptor(in);
    case State::LocalTable:
        ReadTable(m_local, in);
        m_state = State::CodeSize;
        m_need = 1;
        return Step::Go;
    case State::CodeSize:
        return OnCodeSize(in[0]);
    case State::DataSize:
        if (in[0] == 0)
            return Step::Picture;
        m_state = State::DataBlock;
        m_need = in[0];
        return Step::Go;
    case State::DataBlock:
        return OnDataBlock(in, m_need);
    }
    return Step::Fail;
}

CGifDecoder::Step CGifDecoder::OnBlockStart(uint8_t introducer)
{
    switch (introducer) {
    case kTrailer:
        return Step::Picture;
    case kExtensionIntroducer:
        m_state = State::Extension;
        m_need = kExtensionBytes;
        return Step::Go;
    case kImageSeparator:
        m_state = State::Descriptor;
        m_need = kDescriptorBytes;
        return Step::Go;
    default:
        return Step::Fail;
    }
}

CGifDecoder::Step CGifDecoder::OnExtensionSize(uint8_t size)
{
    if (size == 0) {
        m_state = State::BlockStart;
        m_need = 1;
    } else {
        m_state = State::ExtensionBlock;
        m_need = size;
    }
    return Step::Go;
}

void CGifDecoder::OnExtensionBlock(const uint8_t* in)
{
    const size_t size = m_need;
    switch (m_extension) {
    case ExtensionKind::GraphicControl:
        // The kind drops to Skip after one block, so further sub-blocks cannot overwrite these
        // values. Flags of 9 mean transparent with disposal 2, and a delay of 5 hundredths of a
        // second becomes 50 milliseconds.
        if (size >= 4) {
            m_animation.transparent = (in[0] & 1) != 0;
            m_animation.disposal = (in[0] >> 2) & 7;
            m_animation.delay = GetU16(in + 1) * 10;
            m_animation.transparentIndex = in[3];
        }
        m_extension = ExtensionKind::Skip;
        break;
    case ExtensionKind::Application:
        // The length is compared first, so memcmp never reads past a shorter block. The kind set
        // here carries over to the next sub-block, where the Looping case finds the count.
        m_extension = size == kApplicationIdBytes && (std::memcmp(in, "NETSCAPE2.0", size) == 0 ||
                                                      std::memcmp(in, "ANIMEXTS1.0", size) == 0)
                          ? ExtensionKind::Looping
                          : ExtensionKind::Skip;
        break;
    case ExtensionKind::Looping:
        // Sub-block 1 is the loop count; 2 (a buffer size) and any other
        // are passed over.
        if (in[0] == 1 && size >= 3) {
            const int count = GetU16(in + 1);
            m_animation.loopCount = count == 0 ? -1 : count;
        }
        break;
    case ExtensionKind::Skip:
        break;
    }
}

CGifDecoder::Step CGifDecoder::OnDescriptor(const uint8_t* in)
{
    m_left = GetU16(in);
    m_top = GetU16(in + 2);
    m_width = GetU16(in + 4);
    m_height = GetU16(in + 6);
    const uint8_t flags = in[8];
    if (m_width == 0 || m_height == 0) {
        m_width = m_screenWidth;
        m_height = m_screenHeight;
    }
    // For version 87, or an image larger than the screen in either direction, the screen takes the
    // image's size and the getters report that: a 100 by 100 screen with a 120 by 80 image becomes
    // 120 by 80.
    if (m_version == 87 || m_screenWidth < m_width || m_screenHeight < m_height) {
        m_screenWidth = m_width;
        m_screenHeight = m_height;
        m_left = 0;
        m_top = 0;
    }
    if (m_width == 0 || m_height == 0)
        return Step::Fail;
    const uint64_t stride = StrideOf(m_width);
    if (DibBytes(stride, m_height) > kMaxPictureBytes)
        return Step::Fail;
    m_stride = static_cast<size_t>(stride);
    // Zeroed, so that the padding bytes past the width, which StoreRow copies along with the
    // pixels, stay 0.
    m_rowBuffer.reset(new (std::nothrow) uint8_t[m_stride]());
    if (!m_rowBuffer)
        return Step::Fail;
    m_interlaced = (flags & kInterlaceFlag) != 0;
    m_pass = 1;
    m_row = 0;
    m_rowsLeft = m_height;
    m_column = 0;
    if (flags & kTableFlag) {
        m_local.present = true;
        m_state = State::LocalTable;
        m_need = TableBytes(flags);
    } else {
        m_state = State::CodeSize;
        m_need = 1;
    }
    return Step::Go;
}

void CGifDecoder::ReadTable(ColourTable& table, const uint8_t* in)
{
    table.entries = static_cast<int>(m_need / 3);
    for (int i = 0; i < table.entries; ++i) {
        table.quads[4 * i] = in[3 * i + 2];
        table.quads[4 * i + 1] = in[3 * i + 1];
        table.quads[4 * i + 2] = in[3 * i];
        table.quads[4 * i + 3] = 0;
    }
}

CGifDecoder::Step CGifDecoder::OnCodeSize(int minimum)
{
    const ColourTable* table = m_local.present ? &m_local : m_global.present ? &m_global : nullptr;
    if (table == nullptr || minimum < 1 || minimum > kMaxMinimumCodeSize)
        return Step::Fail;
    const size_t bytes = static_cast<size_t>(DibBytes(m_stride, m_height));
    m_dib.reset(static_cast<uint8_t*>(AllocDibMemory(bytes)));
    if (!m_dib)
        return Step::Fail;
    // The black palette entries and the rows the data does not reach both rely on this fill, since
    // later code writes neither.
    std::memset(m_dib.get(), 0, bytes);
    // BITMAPINFOHEADER; every index names an entry, those past the file's
    // table black.
    uint8_t* const dib = m_dib.get();
    PutU32(dib, kHeaderBytes);
    PutU32(dib + 4, static_cast<uint32_t>(m_width));
    // A positive height marks the rows as bottom-up, which matches the flipped row order in
    // StoreRow.
    PutU32(dib + 8, static_cast<uint32_t>(m_height));
    PutU16(dib + 12, 1);
    PutU16(dib + 14, 8);
    PutU32(dib + 16, 0);   // BI_RGB
    PutU32(dib + 20, static_cast<uint32_t>(m_stride * size_t(m_height)));
    PutU32(dib + 24, kPixelsPerMetre);
    PutU32(dib + 28, kPixelsPerMetre);
    PutU32(dib + 32, kColourEntries);
    PutU32(dib + 36, 0);
    std::memcpy(dib + kHeaderBytes, table->quads, size_t(table->entries) * 4);
    m_pixels = dib + kHeaderBytes + kColourEntries * 4;

    if (!m_prefix) {
        m_prefix.reset(new (std::nothrow) uint16_t[kTableSize]());
        m_suffix.reset(new (std::nothrow) uint8_t[kTableSize]());
        m_stack.reset(new (std::nothrow) uint8_t[kTableSize]());
        if (!m_prefix || !m_suffix || !m_stack)
            return Step::Fail;
    }
    m_minimumCodeSize = minimum;
    m_clearCode = 1 << minimum;
    m_endCode = m_clearCode + 1;
    for (int i = 0; i < m_clearCode; ++i)
        m_suffix[i] = static_cast<uint8_t>(i);
    // Starting as if just after a clear lets data without a leading clear code decode too.
    ResetCodes(minimum, m_codeSize, m_codeMask, m_nextCode, m_previousCode);
    m_bits = 0;
    m_bitCount = 0;
    m_codesEnded = false;
    m_state = State::DataSize;
    m_need = 1;
    return Step::Go;
}

// The LZW decoder over one sub-block. Its state lives in locals for the
// loop and goes back to the members at the end: the byte stores into the
// tables and the row could otherwise alias every member, which the
// compiler would then reload after each pixel.
CGifDecoder::Step CGifDecoder::OnDataBlock(const uint8_t* in, size_t size)
{
    m_state = State::DataSize;
    m_need = 1;
    // After the last row or the end code the image's blocks are only
    // passed over to its terminator.
    if (m_rowsLeft == 0 || m_codesEnded)
        return Step::Go;
    const int clear = m_clearCode;
    const int end = m_endCode;
    const int width = m_width;
    uint16_t* const prefix = m_prefix.get();
    uint8_t* const suffix = m_suffix.get();
    uint8_t* const stack = m_stack.get();
    uint8_t* const row = m_rowBuffer.get();
    uint32_t bits = m_bits;
    int bitCount = m_bitCount;
    int codeSize = m_codeSize;
    int codeMask = m_codeMask;
    int next = m_nextCode;
    int previous = m_previousCode;
    int first = m_firstCharacter;
    int column = m_column;
    Step step = Step::Go;

    for (size_t i = 0; i < size && step == Step::Go && !m_codesEnded && m_rowsLeft > 0; ++i) {
        // Fewer than codeSize bits remain here, so at most 11, and another byte makes 19: the
        // 32-bit accumulator cannot overflow.
        bits |= uint32_t{in[i]} << bitCount;
        bitCount += 8;
        while (bitCount >= codeSize) {
            const int code = static_cast<int>(bits & uint32_t(codeMask));
            bits >>= codeSize;
            bitCount -= codeSize;
            if (code == clear) {
                ResetCodes(m_minimumCodeSize, codeSize, codeMask, next, previous);
                continue;
            }
            if (code == end) {
                m_codesEnded = true;
                break;
            }
            // A colour index must name one of the DIB's 256 entries; the
            // first code after a clear must be one.
            if ((code < clear && code >= int(kColourEntries)) || code > next ||
                (previous < 0 && code > clear)) {
                step = Step::Fail;
                break;
            }
            // The string, unwound from its last character, fills the stack
            // from the top down so that it reads forwards.
            int top = kTableSize;
            if (previous < 0) {
                stack[--top] = static_cast<uint8_t>(code);
                first = code;
            } else {
                int link = code;
                // The entry for this code does not exist yet. If the previous string is AB, this
                // one is ABA: the first character A goes to the end of the stack, then AB is
                // unwound in front of it.
                if (code == next) {
                    stack[--top] = static_cast<uint8_t>(first);
                    link = previous;
                }
                while (link > end && top > 1) {
                    stack[--top] = suffix[link];
                    link = prefix[link];
                }
                // A chain longer than the table (never built here) or a
                // full table that no clear emptied.
                if (link > end || next >= kTableSize - 1) {
                    step = Step::Fail;
                    break;
                }
                stack[--top] = static_cast<uint8_t>(link);
                first = link;
                // The new entry is the previous string plus this string's first character, known
                // only once the chain is unwound. The first code after a clear adds no entry, as
                // it has no previous string.
                prefix[next] = static_cast<uint16_t>(previous);
                suffix[next] = static_cast<uint8_t>(link);
                ++next;
                // When next reaches 512 with mask 511, the width goes from 9 to 10 bits. At 4096
                // it stays 12, and a further code other than clear or end fails above.
                if ((next & codeMask) == 0 && next < (1 << kMaxCodeBits)) {
                    ++codeSize;
                    codeMask = (codeMask << 1) | 1;
                }
            }
            previous = code;
            // Into the row buffer; each full row to the DIB. Most strings
            // are a few pixels and fit in the row: a call would cost more
            // than their copy.
            const uint8_t* pixels = stack + top;
            int count = kTableSize - top;
            // Strictly less: a string that exactly fills the row must go through the loop below,
            // which stores the row and resets column. That keeps column below width for the next
            // code.
            if (count < width - column) {
                uint8_t* to = row + column;
                column += count;
                if (count > 16) {
                    std::memcpy(to, pixels, size_t(count));
                } else {
                    while (count-- > 0)
                        *to++ = *pixels++;
                }
                continue;
            }
            while (count > 0) {
                // A string may cross rows: with width 10, column 8 and 15 pixels, the pieces are
                // 2, 10 and 3. Pixels left over after the last row are dropped.
                const int n = std::min(count, width - column);
                std::memcpy(row + column, pixels, size_t(n));
                column += n;
                pixels += n;
                count -= n;
                if (column == width) {
                    StoreRow();
                    column = 0;
                    if (m_rowsLeft == 0)
                        break;
                }
            }
            if (m_rowsLeft == 0)
                break;
        }
    }
    // Codes may straddle sub-blocks, so leftover bits and table state must survive to the next
    // call. m_codesEnded and m_rowsLeft are changed directly in the members and need no copying
    // back.
    m_bits = bits;
    m_bitCount = bitCount;
    m_codeSize = codeSize;
    m_codeMask = codeMask;
    m_nextCode = next;
    m_previousCode = previous;
    m_firstCharacter = first;
    m_column = column;
    return step;
}

void CGifDecoder::StoreRow()
{
    // m_row counts from the top and the DIB from the bottom: with height 10, row 0 goes to DIB row
    // 9.
    std::memcpy(m_pixels + size_t(m_height - 1 - m_row) * m_stride, m_rowBuffer.get(), m_stride);
    --m_rowsLeft;
    if (!m_interlaced) {
        ++m_row;
        return;
    }
    m_row += kPassStep[m_pass - 1];
    // Passes without rows are stepped over: with height 3, row 0 leads to 8, then 4, both too
    // large, then to row 2. After the last row m_row may lie past the end, so callers stop on
    // m_rowsLeft.
    while (m_row >= m_height && m_pass < 4) {
        ++m_pass;
        m_row = kPassStart[m_pass - 1];
    }
}

void CGifDecoder::Release()
{
    // The facts read from the file are left alone, so the getters still work after Decode has
    // returned.
    m_dib.reset();
    m_pixels = nullptr;
    m_rowBuffer.reset();
    m_prefix.reset();
    m_suffix.reset();
    m_stack.reset();
}
