/*
 * Decides by name whether a member is stored and by size whether it still fits in the archive.
 * MemberFits adds the worst-case size to the start position, so the answer is known before any
 * data is compressed.
 */
#include "engine/archive/WriterLimits.h"

#include "engine/compressor/ZipCrypto.h"
#include "zipformat/ZipRecords.h"

#include <cctype>
#include <cstring>

const char kStoredExtensions[] = ".Z:.zip:.zoo:.arc:.lzh:.arj";

bool HasStoredExtension(const char* name, const char* list)
{
    const size_t nameLength = std::strlen(name);
    const char* entry = list;
    while (*entry != 0) {
        size_t length = std::strcspn(entry, ":;");
        // An empty entry, as "::" gives, is skipped; it would otherwise match every name.
        if (length != 0 && length <= nameLength) {
            const char* tail = name + nameLength - length;
            size_t i = 0;
            while (i < length && std::tolower(static_cast<unsigned char>(tail[i])) ==
                                     std::tolower(static_cast<unsigned char>(entry[i])))
                ++i;
            if (i == length)
                return true;
        }
        entry += length;
        if (*entry != 0)
            ++entry;
    }
    return false;
}

uint64_t WorstCaseMemberSize(uint64_t sourceSize, uint64_t nameLength, uint64_t extraLength)
{
    // Rounds up generously: 100,000 bytes give 2 blocks, so 3 * 5 = 15 bytes of block overhead; an
    // empty source still counts 10.
    const uint64_t blocks = sourceSize / 65535 + 1;
    return kLocalHeaderSize + nameLength + extraLength + kEncryptionHeaderSize + sourceSize + 5 * (blocks + 1) +
           kDataDescriptorSize;
}

bool MemberFits(uint64_t position, uint64_t sourceSize, uint64_t nameLength, uint64_t extraLength)
{
    // Tested first, which also keeps the sum below from wrapping on a huge source size.
    if (sourceSize >= kMaxSourceSize)
        return false;
    return position + WorstCaseMemberSize(sourceSize, nameLength, extraLength) < kMaxArchiveOffset;
}
