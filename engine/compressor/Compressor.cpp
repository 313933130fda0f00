// The compressor's buffers, level table, window refill and matching loops.
//
// The window holds two 32 KiB halves of input. Strings of three bytes are
// found through a 15-bit running hash: the hash head holds the last position
// of each hash value and the chain slot of a position (position mod 32 KiB)
// the position before it with the same hash, so a chain walks back through
// earlier candidates. When the current position passes 32 KiB + the largest
// distance, the upper half slides down and every head and chain entry drops
// by 32 KiB (entries that fall below become 0, "none").
#include "engine/compressor/Compressor.h"

#include "engine/compressor/CompressorTree.h"
#include "engine/job/ResultCode.h"
#include "zipformat/ZipRecords.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr unsigned kHashSize = CCompressor::kHashSize;
constexpr unsigned kWindowMask = CCompressor::kWindowSize - 1;
// Both halves of the window.
constexpr unsigned kWindowBytes = 2 * CCompressor::kWindowSize;
// Slack after the window for the matcher's 8-byte compares near its end.
constexpr unsigned kWindowSlack = 512;
// Symbols of one block: the literal buffer's size.
constexpr unsigned kSymbolBufferSize = 32768;
// A match of the minimum length this far back costs more than its literals.
constexpr unsigned kTooFar = 4096;

// The per-level parameters (zlib's configuration table for levels 0-9):
// good: above a previous match this long, only a quarter of the chain is
// searched; lazy: in lazy matching no new match is looked for after one this
// long (in greedy matching: the longest match whose strings are inserted);
// nice: a match this long ends the search; chain: the most candidates looked at.
struct LevelRow
{
    uint16_t good;
    uint16_t lazy;
    uint16_t nice;
    uint16_t chain;
};

constexpr LevelRow kLevelTable[10] = {
    /* 0 */ {0, 0, 0, 0},          // stored: never reaches the compressor
    /* 1 */ {4, 4, 8, 4},          // greedy
    /* 2 */ {4, 5, 16, 8},         // greedy
    /* 3 */ {4, 6, 32, 32},        // greedy
    /* 4 */ {4, 4, 16, 16},        // lazy from here on
    /* 5 */ {8, 16, 32, 32},
    /* 6 */ {8, 16, 128, 128},
    /* 7 */ {8, 32, 128, 256},
    /* 8 */ {32, 128, 258, 1024},
    /* 9 */ {32, 258, 258, 4096},
};

// Deflate levels of the compression settings None, Low, Normal, High, Maximum.
constexpr int kSettingLevels[5] = {0, 2, 5, 7, 9};

constexpr int kLastGreedyLevel = 3;

inline uint64_t Load64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline uint16_t Load16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

CCompressor g_Compressor;

CCompressor::CCompressor()
    : m_literalTree(new Tree(deflate_codes::kLiteralSymbols, deflate_codes::kMaxBits)),
      m_distanceTree(new Tree(deflate_codes::kDistanceSymbols, deflate_codes::kMaxBits)),
      m_bitLengthTree(new Tree(deflate_codes::kBitLengthSymbols, deflate_codes::kMaxBitLengthBits))
{
}

CCompressor::~CCompressor() = default;

int CCompressor::LevelForSetting(int setting)
{
    return kSettingLevels[std::clamp(setting, 0, 4)];
}

bool CCompressor::AllocateCompressorBuffers()
{
    if (m_memory)
        return true;
    size_t windowBytes = kWindowBytes + kWindowSlack;
    size_t total = windowBytes + 2 * kWindowSize * sizeof(uint16_t) + kSymbolBufferSize +
                   kSymbolBufferSize * sizeof(uint16_t);
    m_memory.reset(new (std::nothrow) uint8_t[total]);
    if (!m_memory)
    {
        ResultCode = kResultNoMemory;
        return false;
    }
    std::memset(m_memory.get(), 0, total);
    uint8_t* p = m_memory.get();
    m_window = p;
    p += windowBytes;
    m_prev = reinterpret_cast<uint16_t*>(p);
    p += kWindowSize * sizeof(uint16_t);
    m_head = reinterpret_cast<uint16_t*>(p);
    p += kHashSize * sizeof(uint16_t);
    m_symbolDistance = reinterpret_cast<uint16_t*>(p);
    p += kSymbolBufferSize * sizeof(uint16_t);
    m_symbolLiteral = p;
    return true;
}

void CCompressor::FreeCompressorBuffers()
{
    m_memory.reset();
    m_window = nullptr;
    m_prev = m_head = m_symbolDistance = nullptr;
    m_symbolLiteral = nullptr;
}

void CCompressor::InitMatcher(int deflateLevel, uint16_t* flags, ByteSource* input, JobProgress* progress,
                              bool mayStore)
{
    m_level = std::clamp(deflateLevel, 1, 9);
    m_flags = flags;
    m_input = input;
    m_progress = progress;
    m_mayStore = mayStore;
    const LevelRow& row = kLevelTable[m_level];
    m_goodLength = row.good;
    m_maxLazy = row.lazy;
    m_niceLength = row.nice;
    m_maxChain = row.chain;
    if (m_flags != nullptr)
    {
        if (m_level <= 2)
            *m_flags |= kFlagFast;
        if (m_level > 7)
            *m_flags |= kFlagMaximum;
    }

    std::memset(m_head, 0, kHashSize * sizeof(uint16_t));
    m_strStart = 0;
    m_blockStart = 0;
    m_matchStart = 0;
    m_matchLength = m_prevLength = kMinMatch - 1;
    m_endOfInput = false;
    m_stopped = false;
    m_bytesRead = 0;

    m_lookahead = static_cast<unsigned>(ReadInput(m_window, kWindowBytes));
    if (m_endOfInput && m_lookahead == 0)
        return;
    while (m_lookahead < kMinLookahead && !m_endOfInput)
        FillWindow();
    m_hash = NextHash(m_window[0], m_window[1]);
}

size_t CCompressor::ReadInput(uint8_t* to, size_t size)
{
    if (m_endOfInput)
        return 0;
    int64_t n = m_input != nullptr ? m_input->Read(to, size) : 0;
    if (n <= 0)
    {
        m_endOfInput = true;
        return 0;
    }
    m_bytesRead += static_cast<uint64_t>(n);
    // After a Cancel, or once the output has failed, nothing more is read: the
    // member is finished with what the window holds and then dropped.
    if ((m_progress != nullptr && m_progress->Step(m_bytesRead) != 0) || m_outputFailed)
    {
        m_endOfInput = true;
        m_stopped = true;
    }
    return static_cast<size_t>(n);
}

void CCompressor::SlideHashes()
{
    for (unsigned i = 0; i < kHashSize; ++i)
        m_head[i] = m_head[i] >= kWindowSize ? static_cast<uint16_t>(m_head[i] - kWindowSize) : 0;
    for (unsigned i = 0; i < kWindowSize; ++i)
        m_prev[i] = m_prev[i] >= kWindowSize ? static_cast<uint16_t>(m_prev[i] - kWindowSize) : 0;
}

void CCompressor::FillWindow()
{
    if (m_endOfInput)
        return;
    do
    {
        size_t more = kWindowBytes - m_lookahead - m_strStart;
        if (m_strStart >= kWindowSize + kMaxDistance)
        {
            std::memcpy(m_window, m_window + kWindowSize, kWindowSize);
            m_matchStart -= kWindowSize;
            m_strStart -= kWindowSize;
            m_blockStart -= kWindowSize;
            SlideHashes();
            more += kWindowSize;
        }
        m_lookahead += static_cast<unsigned>(ReadInput(m_window + m_strStart + m_lookahead, more));
    } while (m_lookahead < kMinLookahead && !m_endOfInput);
}

unsigned CCompressor::LongestMatch(unsigned chainHead)
{
    unsigned chain = m_maxChain;
    const uint8_t* scan = m_window + m_strStart;
    unsigned bestLength = m_prevLength;
    unsigned nice = std::min(m_niceLength, m_lookahead);
    unsigned limit = m_strStart > kMaxDistance ? m_strStart - kMaxDistance : 0;
    if (m_prevLength >= m_goodLength)
        chain >>= 2;
    unsigned candidate = chainHead;
    uint16_t scanEnd = Load16(scan + bestLength - 1);
    uint16_t scanStart = Load16(scan);
    do
    {
        const uint8_t* match = m_window + candidate;
        // Only a candidate that agrees at the current best length can beat it.
        if (Load16(match + bestLength - 1) != scanEnd || Load16(match) != scanStart)
            continue;
        unsigned length = 2;
        for (;;)
        {
            uint64_t diff = Load64(scan + length) ^ Load64(match + length);
            if (diff != 0)
            {
                length += static_cast<unsigned>(__builtin_ctzll(diff)) >> 3;
                break;
            }
            length += 8;
            if (length >= kMaxMatch)
                break;
        }
        if (length > kMaxMatch)
            length = kMaxMatch;
        if (length > bestLength)
        {
            m_matchStart = candidate;
            bestLength = length;
            if (length >= nice)
                break;
            scanEnd = Load16(scan + bestLength - 1);
        }
    } while ((candidate = m_prev[candidate & kWindowMask]) > limit && --chain != 0);
    return std::min(bestLength, m_lookahead);
}

void CCompressor::FlushWindowBlock(bool final)
{
    const uint8_t* block = m_blockStart >= 0 ? m_window + m_blockStart : nullptr;
    FlushBlock(block, static_cast<uint64_t>(static_cast<int64_t>(m_strStart) - m_blockStart), final);
    m_blockStart = m_strStart;
}

void CCompressor::Deflate()
{
    if (m_level <= kLastGreedyLevel)
        DeflateFast();
    else
        DeflateLazy();
    FlushWindowBlock(true);
}

bool CCompressor::NextString(unsigned& chainHead)
{
    if (m_lookahead < kMinLookahead)
    {
        FillWindow();
        if (m_lookahead == 0)
            return false;
    }
    chainHead = m_lookahead >= kMinMatch ? InsertString() : 0;
    return true;
}

// Greedy matching: a match found at a position is taken at once.
void CCompressor::DeflateFast()
{
    for (;;)
    {
        unsigned chainHead = 0;
        if (!NextString(chainHead))
            break;
        unsigned matchLength = 0;
        if (chainHead != 0 && m_strStart - chainHead <= kMaxDistance)
            matchLength = LongestMatch(chainHead);
        bool full;
        if (matchLength >= kMinMatch)
        {
            full = TallyMatch(m_strStart - m_matchStart, matchLength);
            m_lookahead -= matchLength;
            if (matchLength <= m_maxLazy && m_lookahead >= kMinMatch)
            {
                // Insert every string of the match, for later matches.
                for (unsigned n = matchLength - 1; n > 0; --n)
                {
                    ++m_strStart;
                    InsertString();
                }
                ++m_strStart;
            }
            else
            {
                m_strStart += matchLength;
                m_hash = NextHash(m_window[m_strStart], m_window[m_strStart + 1]);
            }
        }
        else
        {
            full = TallyLiteral(m_window[m_strStart]);
            --m_lookahead;
            ++m_strStart;
        }
        if (full)
            FlushWindowBlock(false);
    }
}

// Lazy matching: a match is held back for one position, and dropped for a
// literal when the next position starts a longer one.
void CCompressor::DeflateLazy()
{
    bool matchAvailable = false;
    m_matchLength = kMinMatch - 1;
    for (;;)
    {
        unsigned chainHead = 0;
        if (!NextString(chainHead))
            break;
        m_prevLength = m_matchLength;
        unsigned prevMatch = m_matchStart;
        m_matchLength = kMinMatch - 1;
        if (chainHead != 0 && m_prevLength < m_maxLazy && m_strStart - chainHead <= kMaxDistance)
        {
            m_matchLength = LongestMatch(chainHead);
            if (m_matchLength == kMinMatch && m_strStart - m_matchStart > kTooFar)
                m_matchLength = kMinMatch - 1;
        }
        if (m_prevLength >= kMinMatch && m_matchLength <= m_prevLength)
        {
            // The previous match wins: emit it and insert its strings.
            unsigned maxInsert = m_strStart + m_lookahead - kMinMatch;
            bool full = TallyMatch(m_strStart - 1 - prevMatch, m_prevLength);
            m_lookahead -= m_prevLength - 1;
            for (unsigned n = m_prevLength - 2; n > 0; --n)
            {
                if (++m_strStart <= maxInsert)
                    InsertString();
            }
            matchAvailable = false;
            m_matchLength = kMinMatch - 1;
            ++m_strStart;
            if (full)
                FlushWindowBlock(false);
        }
        else if (matchAvailable)
        {
            // A longer match starts here: the previous position is a literal.
            if (TallyLiteral(m_window[m_strStart - 1]))
                FlushWindowBlock(false);
            ++m_strStart;
            --m_lookahead;
        }
        else
        {
            matchAvailable = true;
            ++m_strStart;
            --m_lookahead;
        }
    }
    if (matchAvailable)
        TallyLiteral(m_window[m_strStart - 1]);
    m_prevLength = kMinMatch - 1;
}
