// The GIF decoder of the picture preview: GIF87a and GIF89a held in memory
// become one packed DIB (a 40-byte BITMAPINFOHEADER, 256 RGBQUAD entries,
// 8-bit rows bottom row first, each padded to 4 bytes) of the file's first
// image. Written field by field in standard C++, so that the host-native
// fuzz build compiles it as it is.
//
// It is a state machine over the bytes; each state first takes the bytes it
// needs and fails when fewer are left:
//   Signature        6: "GIF" and "87a" or "89a"                  → Screen
//   Screen           7: screen width, height, flags, background, aspect
//                    → GlobalTable when flags bit 7, else          → BlockStart
//   GlobalTable      3 x (2 << (flags & 7)): red, green, blue      → BlockStart
//   BlockStart       1: ';' ends the file (with the picture, if any);
//                    '!' → Extension; ',' → Descriptor; anything else fails
//   Extension        2: label and first sub-block size; 0          → BlockStart,
//                    else                                          → ExtensionBlock
//   ExtensionBlock   the sub-block: graphic control (transparency, disposal,
//                    delay) and NETSCAPE2.0 / ANIMEXTS1.0 (loop count) are
//                    read, everything else skipped                 → ExtensionSize
//   ExtensionSize    1: the next sub-block size; 0 → BlockStart, else → ExtensionBlock
//   Descriptor       9: left, top, width, height, flags; an image of width
//                    or height 0 takes the screen's size, and fails when that
//                    is 0 too; the picture's size in 64 bits against
//                    kMaxPictureBytes
//                    → LocalTable when flags bit 7, else           → CodeSize
//   LocalTable       as GlobalTable, for this image only           → CodeSize
//   CodeSize         1: the LZW minimum code size, 1 to 11, and a colour
//                    table must be there; the DIB is allocated     → DataSize
//   DataSize         1: the next data sub-block size; 0 returns the picture,
//                    else                                          → DataBlock
//   DataBlock        the sub-block, fed to the LZW decoder until the last
//                    row is stored and skipped after it            → DataSize
// The data may end only where a DataSize would be read: the picture is then
// returned with the rows decoded so far (as after an early end code; the
// rows not reached keep index 0). Ending anywhere else fails.
//
// LZW (variable-length codes, least significant bit first): the clear code
// (1 << minimum) resets the code size to minimum + 1 and the next free code
// to clear + 2; the end code (clear + 1) ends the image's codes. The first
// code after a clear must be a colour index. A later code may be at most the
// next free code (which stands for the previous string and its own first
// character); each adds the entry previous string + first character, and
// the code size grows when the next free code reaches a power of two below
// 4096. A code past the next free one, a colour index that the 8-bit DIB
// cannot hold (256 and up) and a code that would add entry 4096 (the table
// is full and no clear came) fail. As the minimum is at most 11, every code
// is below 4096 and the three 4097-entry tables are never indexed outside.
//
// Interlaced rows come in four passes: every 8th row from 0, every 8th
// from 4, every 4th from 2, every 2nd from 1.
//
// Work is bounded by the input (every state consumes at least one byte, and
// one code yields at most 4096 pixels) and memory by kMaxPictureBytes.
#pragma once

#include "views/DibBlock.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// What the file says of its animation: read and kept, never applied (the
// preview shows the first image as it is).
struct GifAnimation
{
    bool transparent = false;
    int transparentIndex = 0;
    int disposal = 0;    // (flags >> 2) & 7 of the graphic control
    int delay = 0;       // milliseconds
    int loopCount = 0;   // 0 none read; -1 for ever (the file's 0)
};

class CGifDecoder
{
public:
    CGifDecoder() = default;
    ~CGifDecoder();
    CGifDecoder(const CGifDecoder&) = delete;
    CGifDecoder& operator=(const CGifDecoder&) = delete;

    // The first image as a packed DIB from AllocDibMemory (the caller frees
    // it with FreeDibMemory), or nullptr for anything the header comment
    // says fails and when memory cannot be had.
    void* Decode(const void* data, size_t length);

    int GetVersion() const { return m_version; }
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    const GifAnimation& GetAnimation() const { return m_animation; }

    // Codes 0 to 4096: 4095 is the last entry a 12-bit code names, 4096 the
    // one a full table would add.
    static constexpr int kTableSize = 4097;
    static constexpr int kMaxCodeBits = 12;
    static constexpr int kMaxMinimumCodeSize = 11;
    static constexpr size_t kHeaderBytes = 40;
    static constexpr size_t kColourEntries = 256;

private:
    enum class State
    {
        Signature,
        Screen,
        GlobalTable,
        BlockStart,
        Extension,
        ExtensionBlock,
        ExtensionSize,
        Descriptor,
        LocalTable,
        CodeSize,
        DataSize,
        DataBlock,
    };
    // What an extension's sub-blocks are read as.
    enum class ExtensionKind
    {
        Skip,
        GraphicControl,
        Application,   // the identifier block
        Looping,       // after a NETSCAPE2.0 or ANIMEXTS1.0 identifier
    };
    // What happens after a state.
    enum class Step
    {
        Go,
        Fail,
        Picture,
    };
    struct ColourTable
    {
        bool present = false;
        int entries = 0;
        uint8_t quads[kColourEntries * 4] = {};   // blue, green, red, 0
    };

    Step Run(const uint8_t* in);
    Step OnBlockStart(uint8_t introducer);
    Step OnExtensionSize(uint8_t size);
    void OnExtensionBlock(const uint8_t* in);
    Step OnDescriptor(const uint8_t* in);
    Step OnCodeSize(int minimum);
    Step OnDataBlock(const uint8_t* in, size_t size);
    void ReadTable(ColourTable& table, const uint8_t* in);
    void StoreRow();
    void Release();

    // Input: the state that takes the next m_need bytes.
    State m_state = State::Signature;
    size_t m_need = 0;
    // File.
    int m_version = 0;   // 87 or 89
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    ColourTable m_global;
    ExtensionKind m_extension = ExtensionKind::Skip;
    GifAnimation m_animation;
    // Image.
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_interlaced = false;
    int m_pass = 1;        // 1 to 4
    int m_row = 0;         // the current output row, top row 0
    int m_rowsLeft = 0;
    int m_column = 0;      // pixels in the row buffer
    size_t m_stride = 0;   // bytes per padded row
    std::unique_ptr<uint8_t[]> m_rowBuffer;
    ColourTable m_local;
    // LZW.
    int m_minimumCodeSize = 0;
    int m_clearCode = 0;
    int m_endCode = 0;
    int m_nextCode = 0;
    int m_codeSize = 0;
    int m_codeMask = 0;
    int m_previousCode = -1;   // -1 after a clear
    int m_firstCharacter = 0;
    uint32_t m_bits = 0;       // the accumulator, least significant bit first
    int m_bitCount = 0;
    bool m_codesEnded = false;
    std::unique_ptr<uint16_t[]> m_prefix;
    std::unique_ptr<uint8_t[]> m_suffix;
    std::unique_ptr<uint8_t[]> m_stack;
    // Output.
    DibBlock m_dib;
    uint8_t* m_pixels = nullptr;   // the DIB's first (bottom) row
};
