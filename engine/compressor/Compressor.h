// The deflate compressor: one source in, one raw deflate stream (RFC 1951)
// out, with a hash-chain match finder, greedy or lazy matching by level, and
// Huffman blocks chosen per block between stored, fixed and dynamic codes.
// A member that would not shrink and fits in one block is emitted as its own
// bytes and becomes a stored member.
//
// The writer calls, for every deflated member and in this order,
// InitBitWriter, InitTrees, InitMatcher and Deflate; the buffers are taken
// once per job (AllocateCompressorBuffers), so compressing allocates nothing.
//
// Files:
//   Compressor.cpp        buffers, level table, window refill, matching loops
//   CompressorTrees.cpp   tally, Huffman trees, block flushing
//   CompressorBits.cpp    bit and output buffers
//
// References: RFC 1951 (the format); the in-place minimum-redundancy code
// lengths of Moffat and Katajainen (the Huffman code lengths).
#pragma once

#include "engine/compressor/ByteSink.h"
#include "engine/compressor/ByteSource.h"
#include "engine/job/JobProgress.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CCompressor
{
public:
    // The sizes of the matcher (RFC 1951's window and match lengths).
    static constexpr unsigned kWindowSize = 32768;
    static constexpr unsigned kMinMatch = 3;
    static constexpr unsigned kMaxMatch = 258;
    // Enough lookahead for one longest match and the next string's hash.
    static constexpr unsigned kMinLookahead = kMaxMatch + kMinMatch + 1;
    // Farther matches would reach bytes about to slide out of the window.
    static constexpr unsigned kMaxDistance = kWindowSize - kMinLookahead;
    // The running hash of the next three bytes: 15 bits, each new byte
    // shifted in by 5 so that three shifts move a byte out.
    static constexpr unsigned kHashBits = 15;
    static constexpr unsigned kHashSize = 1u << kHashBits;
    static constexpr unsigned kHashShift = 5;

    CCompressor();
    ~CCompressor();
    CCompressor(const CCompressor&) = delete;
    CCompressor& operator=(const CCompressor&) = delete;

    // Takes the tables for a job; false (and result code 100) when the memory
    // cannot be had.
    bool AllocateCompressorBuffers();
    void FreeCompressorBuffers();
    bool HasBuffers() const { return m_memory != nullptr; }

    // The member's output; the bit buffer and the output buffer start empty.
    void InitBitWriter(ByteSink* output);
    // Resets the block statistics and output counters. method is the member's
    // compression method: set to stored (0) when the whole member is emitted
    // as its own bytes.
    void InitTrees(uint16_t* method);
    // deflateLevel 1-9. Sets flag bit 2 for levels up to 2 and bit 1 for
    // levels above 7 in flags (cleared again when the member becomes stored).
    // Reads the first window through input and reports the count to progress
    // (which may be null). mayStore: the member may be turned into a stored
    // one (not on a spanned archive, whose headers cannot be rewritten).
    void InitMatcher(int deflateLevel, uint16_t* flags, ByteSource* input, JobProgress* progress,
                     bool mayStore);
    // Compresses to the end of the input and flushes the final block.
    void Deflate();

    // Bytes emitted for the member (its compressed size).
    uint64_t GetCompressedLength() const { return m_bytesWritten + m_outCount; }
    // Bytes taken from the input for the member.
    uint64_t GetBytesRead() const { return m_bytesRead; }
    // The output refused a write; the rest of the member was not written.
    bool OutputFailed() const { return m_outputFailed; }
    // The progress step asked to stop; the input was not read to its end.
    bool WasStopped() const { return m_stopped; }

    // The deflate level of a compression setting (0 None ... 4 Maximum);
    // settings outside 0-4 are clamped.
    static int LevelForSetting(int setting);

    // One Huffman tree (CompressorTree.h, inside the compressor only).
    struct Tree;

private:

    // Compressor.cpp
    size_t ReadInput(uint8_t* to, size_t size);
    static unsigned NextHash(unsigned hash, uint8_t byte)
    {
        return ((hash << kHashShift) ^ byte) & (kHashSize - 1);
    }
    // Enters the string at the current position into its hash chain; returns
    // the chain's previous head (0: none).
    unsigned InsertString()
    {
        m_hash = NextHash(m_hash, m_window[m_strStart + kMinMatch - 1]);
        unsigned head = m_head[m_hash];
        m_prev[m_strStart & (kWindowSize - 1)] = static_cast<uint16_t>(head);
        m_head[m_hash] = static_cast<uint16_t>(m_strStart);
        return head;
    }
    void FillWindow();
    void SlideHashes();
    // Keeps the lookahead filled and enters the current string; false at the
    // end of the input.
    bool NextString(unsigned& chainHead);
    unsigned LongestMatch(unsigned chainHead);
    void DeflateFast();
    void DeflateLazy();
    void FlushWindowBlock(bool final);

    // CompressorTrees.cpp
    void ResetBlock();
    bool TallyLiteral(uint8_t literal);
    bool TallyMatch(unsigned distance, unsigned length);
    bool BlockFull();
    void FlushBlock(const uint8_t* block, uint64_t storedLength, bool final);
    void SendStoredBlocks(const uint8_t* block, uint64_t storedLength, bool final);
    void SendTrees();
    void CompressBlock(const Tree& literals, const Tree& distances);
    uint64_t TreeHeaderBits();

    // CompressorBits.cpp
    void SendBits(uint32_t value, unsigned length)
    {
        m_bitBuffer |= static_cast<uint64_t>(value) << m_bitCount;
        m_bitCount += length;
        if (m_bitCount >= 32)
            SpillBits();
    }
    void SpillBits();
    void FlushBits();
    void FlushOutput();
    void CopyBlock(const uint8_t* bytes, size_t length, bool header);
    static uint32_t ReverseBits(uint32_t code, unsigned length);

    // Tables of the job, one allocation: window (two halves), the chain of
    // earlier positions with the same hash, the hash heads, and the symbols
    // of the current block.
    std::unique_ptr<uint8_t[]> m_memory;
    uint8_t* m_window = nullptr;
    uint16_t* m_prev = nullptr;
    uint16_t* m_head = nullptr;
    uint8_t* m_symbolLiteral = nullptr;    // literal, or match length - 3
    uint16_t* m_symbolDistance = nullptr;  // match distance, 0 for a literal

    // Matcher state.
    ByteSource* m_input = nullptr;
    JobProgress* m_progress = nullptr;
    uint16_t* m_flags = nullptr;
    uint16_t* m_method = nullptr;
    int m_level = 0;
    bool m_mayStore = false;
    unsigned m_goodLength = 0;
    unsigned m_maxLazy = 0;
    unsigned m_niceLength = 0;
    unsigned m_maxChain = 0;
    unsigned m_hash = 0;
    unsigned m_strStart = 0;
    unsigned m_lookahead = 0;
    unsigned m_matchStart = 0;
    unsigned m_matchLength = 0;
    unsigned m_prevLength = 0;
    int64_t m_blockStart = 0;              // negative once the block's start slid out
    bool m_endOfInput = false;
    bool m_stopped = false;
    uint64_t m_bytesRead = 0;

    // Block statistics.
    unsigned m_symbolCount = 0;
    unsigned m_matchCount = 0;
    std::unique_ptr<Tree> m_literalTree;
    std::unique_ptr<Tree> m_distanceTree;
    std::unique_ptr<Tree> m_bitLengthTree;
    // The dynamic tree header: codes sent of each tree, and the code lengths
    // of both trees run-length coded (bit-length symbol and its extra bits).
    static constexpr int kMaxTreeTokens = 286 + 30;
    int m_literalCodes = 0;
    int m_distanceCodes = 0;
    int m_bitLengthCodes = 0;
    unsigned m_tokenCount = 0;
    uint8_t m_tokenSymbol[kMaxTreeTokens];
    uint8_t m_tokenExtra[kMaxTreeTokens];

    // Bit writer.
    ByteSink* m_output = nullptr;
    uint64_t m_bitBuffer = 0;
    unsigned m_bitCount = 0;
    static constexpr size_t kOutSize = 1024;
    uint8_t m_out[kOutSize];
    size_t m_outCount = 0;
    uint64_t m_bytesWritten = 0;
    bool m_outputFailed = false;
};

// The compressor of the program's jobs: one member is compressed at a time.
extern CCompressor g_Compressor;
