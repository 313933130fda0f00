// The archive writer's size rules as plain functions: which names are stored
// rather than deflated, the most bytes a member can take in the archive, and
// whether it still fits below the 32-bit offsets of the records.
#pragma once

#include <cstdint>

// Sources of this size or more cannot be described by 32-bit size fields.
constexpr uint64_t kMaxSourceSize = 0x100000000ull;

// True when the name ends, without regard to case, in one of the extensions
// of list (entries separated by ':' or ';', each with its dot).
bool HasStoredExtension(const char* name, const char* list);
// The extensions of archives and compressed files, which are stored.
extern const char kStoredExtensions[];

// The largest a member can become: its local header, an encryption header,
// the data deflated at worst (stored blocks of up to 65,535 bytes with 5
// bytes each, and one more empty block), and a data descriptor.
uint64_t WorstCaseMemberSize(uint64_t sourceSize, uint64_t nameLength, uint64_t extraLength);
// True when a member starting at position stays below the writer's limit
// at its worst, so that every offset and size of it fits in 32 bits.
bool MemberFits(uint64_t position, uint64_t sourceSize, uint64_t nameLength, uint64_t extraLength);
