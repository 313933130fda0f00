// The compressor's tally, Huffman trees and block flushing.
//
// Every literal and match of a block is kept (a literal, or length - 3 with
// its distance) and counted. A block ends when the symbol buffer is full, or
// early, for levels above 2, when a check every 4,096 symbols finds few
// matches and an estimate below half the input (its statistics then differ
// enough to pay for a new block). Flushing a block builds the literal/length
// and distance trees, compares the dynamic, fixed and stored sizes, and sends
// the cheapest.
//
// Code lengths come from the in-place minimum-redundancy method of Moffat and
// Katajainen over the frequencies in ascending order. Lengths beyond the
// limit are then cut: the deepest leaves move up to the limit and, while the
// code is over-full, a leaf above the limit is split into two one level
// deeper, one of them taken from the limit level; each such step removes
// exactly one unit (of 2^-limit) of excess, so the code ends complete.
#include "engine/compressor/Compressor.h"

#include "engine/compressor/CompressorTree.h"
#include "zipformat/ZipRecords.h"

#include <algorithm>
#include <cstring>

using namespace deflate_codes;

namespace {

// Code lengths of the minimum-redundancy code for a[0..n-1], sorted ascending;
// a[i] is replaced by the length for the i-th weight.
void MinimumRedundancyLengths(uint32_t* a, int n)
{
    if (n == 1)
    {
        a[0] = 1;
        return;
    }
    // Left to right: combine pairs; a[] holds sums and parent pointers.
    a[0] += a[1];
    int root = 0;
    int leaf = 2;
    for (int next = 1; next < n - 1; ++next)
    {
        if (leaf >= n || a[root] < a[leaf])
        {
            a[next] = a[root];
            a[root++] = next;
        }
        else
            a[next] = a[leaf++];
        if (leaf >= n || (root < next && a[root] < a[leaf]))
        {
            a[next] += a[root];
            a[root++] = next;
        }
        else
            a[next] += a[leaf++];
    }
    // Right to left: depths of the internal nodes.
    a[n - 2] = 0;
    for (int next = n - 3; next >= 0; --next)
        a[next] = a[a[next]] + 1;
    // Right to left: depths of the leaves.
    int available = 1;
    int used = 0;
    uint32_t depth = 0;
    root = n - 2;
    int next = n - 1;
    while (available > 0)
    {
        while (root >= 0 && a[root] == depth)
        {
            ++used;
            --root;
        }
        while (available > used)
        {
            a[next--] = depth;
            --available;
        }
        available = 2 * used;
        ++depth;
        used = 0;
    }
}

} // namespace

int CCompressor::Tree::Build()
{
    // Symbols with a frequency, by frequency then symbol.
    uint32_t sorted[kMaxSymbols];
    int n = 0;
    for (int s = 0; s < symbols; ++s)
    {
        length[s] = 0;
        if (freq[s] != 0)
            sorted[n++] = (freq[s] << 9) | static_cast<uint32_t>(s);
    }
    // Every code gets at least two symbols, so that no decoder meets a code
    // of one symbol or of none.
    for (int s = 0; n < 2; ++s)
        if (freq[s] == 0)
            sorted[n++] = static_cast<uint32_t>(s);
    std::sort(sorted, sorted + n);

    uint32_t weights[kMaxSymbols];
    for (int i = 0; i < n; ++i)
        weights[i] = sorted[i] >> 9;
    MinimumRedundancyLengths(weights, n);

    unsigned counts[kMaxSymbols + 1] = {};
    for (int i = 0; i < n; ++i)
        ++counts[weights[i]];
    unsigned deepest = weights[0];
    if (deepest > static_cast<unsigned>(maxBits))
    {
        for (unsigned l = maxBits + 1; l <= deepest; ++l)
        {
            counts[maxBits] += counts[l];
            counts[l] = 0;
        }
        uint64_t kraft = 0;
        for (int l = 1; l <= maxBits; ++l)
            kraft += static_cast<uint64_t>(counts[l]) << (maxBits - l);
        for (uint64_t excess = kraft - (1ull << maxBits); excess > 0; --excess)
        {
            int l = maxBits - 1;
            while (counts[l] == 0)
                --l;
            --counts[l];
            counts[l + 1] += 2;
            --counts[maxBits];
        }
    }
    // The rarest symbols take the longest codes.
    int i = 0;
    for (int l = maxBits; l >= 1; --l)
        for (unsigned c = 0; c < counts[l]; ++c)
            length[sorted[i++] & 511] = static_cast<uint8_t>(l);
    MakeCodes();
    return maxCode;
}

void CCompressor::Tree::MakeCodes()
{
    // Canonical codes (RFC 1951 3.2.2), reversed for sending.
    unsigned counts[kMaxBits + 1] = {};
    for (int s = 0; s < symbols; ++s)
        ++counts[length[s]];
    counts[0] = 0;
    unsigned next[kMaxBits + 2] = {};
    unsigned codeValue = 0;
    for (int l = 1; l <= kMaxBits; ++l)
    {
        codeValue = (codeValue + counts[l - 1]) << 1;
        next[l] = codeValue;
    }
    maxCode = 0;
    for (int s = 0; s < symbols; ++s)
    {
        if (length[s] == 0)
            continue;
        code[s] = static_cast<uint16_t>(CCompressor::ReverseBits(next[length[s]]++, length[s]));
        maxCode = s;
    }
}

namespace {

// The fixed trees of RFC 1951 3.2.6, made on first use.
struct FixedTrees
{
    CCompressor::Tree literals{kFixedLiteralSymbols, kMaxBits};
    CCompressor::Tree distances{kDistanceSymbols, kMaxBits};

    FixedTrees()
    {
        for (int s = 0; s < kFixedLiteralSymbols; ++s)
            literals.length[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        literals.MakeCodes();
        for (int s = 0; s < kDistanceSymbols; ++s)
            distances.length[s] = 5;
        distances.MakeCodes();
    }
};

const FixedTrees& Fixed()
{
    static const FixedTrees trees;
    return trees;
}

// The symbol buffer holds this many symbols; a block ends one before.
constexpr unsigned kSymbolLimit = 32768;
// How often the early end of a block is considered, in symbols.
constexpr unsigned kEarlyCheckInterval = 4096;

// Bits of the data of a block with these code lengths (extra bits apart).
uint64_t DataBits(const uint32_t* literalFreq, const uint8_t* literalLength, const uint32_t* distanceFreq,
                  const uint8_t* distanceLength)
{
    uint64_t bits = 0;
    for (int s = 0; s < kLiteralSymbols; ++s)
        bits += static_cast<uint64_t>(literalFreq[s]) * literalLength[s];
    for (int d = 0; d < kDistanceSymbols; ++d)
        bits += static_cast<uint64_t>(distanceFreq[d]) * distanceLength[d];
    return bits;
}

} // namespace

void CCompressor::InitTrees(uint16_t* method)
{
    m_method = method;
    Fixed();
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_outCount = 0;
    m_bytesWritten = 0;
    m_outputFailed = false;
    ResetBlock();
}

void CCompressor::ResetBlock()
{
    std::memset(m_literalTree->freq, 0, sizeof m_literalTree->freq);
    std::memset(m_distanceTree->freq, 0, sizeof m_distanceTree->freq);
    m_symbolCount = 0;
    m_matchCount = 0;
}

bool CCompressor::TallyLiteral(uint8_t literal)
{
    m_symbolLiteral[m_symbolCount] = literal;
    m_symbolDistance[m_symbolCount] = 0;
    ++m_symbolCount;
    ++m_literalTree->freq[literal];
    return BlockFull();
}

bool CCompressor::TallyMatch(unsigned distance, unsigned length)
{
    unsigned lengthIndex = length - kMinMatch;
    m_symbolLiteral[m_symbolCount] = static_cast<uint8_t>(lengthIndex);
    m_symbolDistance[m_symbolCount] = static_cast<uint16_t>(distance);
    ++m_symbolCount;
    ++m_matchCount;
    ++m_literalTree->freq[kFirstLengthSymbol + kLengthCodes.code[lengthIndex]];
    ++m_distanceTree->freq[DistanceCode(distance - 1)];
    return BlockFull();
}

bool CCompressor::BlockFull()
{
    if (m_level > 2 && (m_symbolCount % kEarlyCheckInterval) == 0)
    {
        // Estimate: a byte a symbol, and five bits plus the extra bits a distance.
        uint64_t estimate = static_cast<uint64_t>(m_symbolCount) * 8;
        for (int d = 0; d < kDistanceSymbols; ++d)
            estimate += static_cast<uint64_t>(m_distanceTree->freq[d]) * (5 + kDistanceExtra[d]);
        estimate >>= 3;
        uint64_t input = static_cast<uint64_t>(static_cast<int64_t>(m_strStart) - m_blockStart);
        if (m_matchCount < m_symbolCount / 2 && estimate < input / 2)
            return true;
    }
    return m_symbolCount == kSymbolLimit - 1;
}

uint64_t CCompressor::TreeHeaderBits()
{
    Tree& bl = *m_bitLengthTree;
    std::memset(bl.freq, 0, sizeof bl.freq);
    m_tokenCount = 0;
    auto token = [&](unsigned symbol, unsigned extra) {
        m_tokenSymbol[m_tokenCount] = static_cast<uint8_t>(symbol);
        m_tokenExtra[m_tokenCount] = static_cast<uint8_t>(extra);
        ++m_tokenCount;
        ++bl.freq[symbol];
    };
    // Runs of one length: zeros by 17 (3-10) and 18 (11-138); other lengths
    // sent once and then repeated by 16 (3-6 more).
    auto code = [&](const uint8_t* lengths, int count) {
        for (int i = 0; i < count;)
        {
            uint8_t value = lengths[i];
            int run = 1;
            while (i + run < count && lengths[i + run] == value)
                ++run;
            i += run;
            if (value == 0)
            {
                for (; run >= 11; run -= std::min(run, 138))
                    token(18, std::min(run, 138) - 11);
                if (run >= 3)
                {
                    token(17, run - 3);
                    run = 0;
                }
            }
            else
            {
                token(value, 0);
                --run;
                for (; run >= 3; run -= std::min(run, 6))
                    token(16, std::min(run, 6) - 3);
            }
            for (; run > 0; --run)
                token(value, 0);
        }
    };
    code(m_literalTree->length, m_literalCodes);
    code(m_distanceTree->length, m_distanceCodes);
    bl.Build();
    m_bitLengthCodes = kBitLengthSymbols;
    while (m_bitLengthCodes > 4 && bl.length[kBitLengthOrder[m_bitLengthCodes - 1]] == 0)
        --m_bitLengthCodes;

    uint64_t bits = 5 + 5 + 4 + 3 * static_cast<uint64_t>(m_bitLengthCodes);
    for (int s = 0; s < kBitLengthSymbols; ++s)
        bits += static_cast<uint64_t>(bl.freq[s]) * bl.length[s];
    bits += 2 * static_cast<uint64_t>(bl.freq[16]) + 3 * static_cast<uint64_t>(bl.freq[17]) +
            7 * static_cast<uint64_t>(bl.freq[18]);
    return bits;
}

void CCompressor::FlushBlock(const uint8_t* block, uint64_t storedLength, bool final)
{
    Tree& literals = *m_literalTree;
    Tree& distances = *m_distanceTree;
    literals.freq[kEndOfBlock] = 1;
    m_literalCodes = std::max(literals.Build() + 1, kFirstLengthSymbol);
    m_distanceCodes = distances.Build() + 1;

    uint64_t extraBits = 0;
    for (int c = 0; c < 29; ++c)
        extraBits += static_cast<uint64_t>(literals.freq[kFirstLengthSymbol + c]) * kLengthExtra[c];
    for (int d = 0; d < kDistanceSymbols; ++d)
        extraBits += static_cast<uint64_t>(distances.freq[d]) * kDistanceExtra[d];
    const FixedTrees& fixed = Fixed();
    uint64_t dynamicBits =
        DataBits(literals.freq, literals.length, distances.freq, distances.length) + extraBits + TreeHeaderBits();
    uint64_t fixedBits =
        DataBits(literals.freq, fixed.literals.length, distances.freq, fixed.distances.length) + extraBits;
    // In bytes, with the 3-bit block header.
    uint64_t dynamicBytes = (dynamicBits + 3 + 7) >> 3;
    uint64_t fixedBytes = (fixedBits + 3 + 7) >> 3;
    uint64_t bestBytes = std::min(dynamicBytes, fixedBytes);
    // Stored blocks hold at most 65,535 bytes; each costs 4 bytes of lengths
    // and a byte for its header and padding, the first one's byte aside.
    uint64_t storedBlocks = storedLength == 0 ? 1 : (storedLength + 0xFFFE) / 0xFFFF;
    uint64_t storedBytes = storedLength + 4 + 5 * (storedBlocks - 1);

    if (final && block != nullptr && m_mayStore && GetCompressedLength() == 0 && m_bitCount == 0 &&
        storedLength <= bestBytes)
    {
        // The whole member in one piece that would not shrink: its own bytes.
        CopyBlock(block, static_cast<size_t>(storedLength), false);
        if (m_method != nullptr)
            *m_method = 0;
        if (m_flags != nullptr)
            *m_flags &= static_cast<uint16_t>(~(kFlagFast | kFlagMaximum));
    }
    else if (block != nullptr && storedBytes <= bestBytes)
        SendStoredBlocks(block, storedLength, final);
    else if (fixedBytes <= dynamicBytes)
    {
        SendBits((1u << 1) | (final ? 1u : 0u), 3);
        CompressBlock(fixed.literals, fixed.distances);
    }
    else
    {
        SendBits((2u << 1) | (final ? 1u : 0u), 3);
        SendTrees();
        CompressBlock(literals, distances);
    }
    ResetBlock();
    if (final)
    {
        FlushBits();
        FlushOutput();
    }
}

void CCompressor::SendStoredBlocks(const uint8_t* block, uint64_t storedLength, bool final)
{
    do
    {
        size_t piece = static_cast<size_t>(std::min<uint64_t>(storedLength, 0xFFFF));
        storedLength -= piece;
        SendBits(final && storedLength == 0 ? 1u : 0u, 3);
        CopyBlock(block, piece, true);
        block += piece;
    } while (storedLength > 0);
}

void CCompressor::SendTrees()
{
    SendBits(static_cast<uint32_t>(m_literalCodes - kFirstLengthSymbol), 5);
    SendBits(static_cast<uint32_t>(m_distanceCodes - 1), 5);
    SendBits(static_cast<uint32_t>(m_bitLengthCodes - 4), 4);
    const Tree& bl = *m_bitLengthTree;
    for (int i = 0; i < m_bitLengthCodes; ++i)
        SendBits(bl.length[kBitLengthOrder[i]], 3);
    static constexpr uint8_t kTokenExtraBits[3] = {2, 3, 7};
    for (unsigned i = 0; i < m_tokenCount; ++i)
    {
        unsigned symbol = m_tokenSymbol[i];
        uint32_t bits = bl.code[symbol];
        unsigned length = bl.length[symbol];
        if (symbol >= 16)
        {
            bits |= static_cast<uint32_t>(m_tokenExtra[i]) << length;
            length += kTokenExtraBits[symbol - 16];
        }
        SendBits(bits, length);
    }
}

void CCompressor::CompressBlock(const Tree& literals, const Tree& distances)
{
    for (unsigned i = 0; i < m_symbolCount; ++i)
    {
        unsigned value = m_symbolLiteral[i];
        unsigned distance = m_symbolDistance[i];
        if (distance == 0)
        {
            SendBits(literals.code[value], literals.length[value]);
            continue;
        }
        unsigned lengthCode = kLengthCodes.code[value];
        unsigned symbol = kFirstLengthSymbol + lengthCode;
        unsigned bitCount = literals.length[symbol];
        uint32_t bits = literals.code[symbol] |
                        (static_cast<uint32_t>(value + kMinMatch - kLengthBase[lengthCode]) << bitCount);
        SendBits(bits, bitCount + kLengthExtra[lengthCode]);
        unsigned d = distance - 1;
        unsigned distanceCode = DistanceCode(d);
        bitCount = distances.length[distanceCode];
        bits = distances.code[distanceCode] |
               (static_cast<uint32_t>(distance - kDistanceBase[distanceCode]) << bitCount);
        SendBits(bits, bitCount + kDistanceExtra[distanceCode]);
    }
    SendBits(literals.code[kEndOfBlock], literals.length[kEndOfBlock]);
}
