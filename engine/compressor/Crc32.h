// The CRC-32 of zip (PKWARE's application note): reflected polynomial
// 0xEDB88320, pre- and post-inverted, so that it equals zlib's crc32().
#pragma once

#include <cstddef>
#include <cstdint>

// The CRC of length bytes continued from crc (start with 0). A call without
// bytes returns 0, the starting value.
uint32_t UpdateCrc(uint32_t crc, const void* bytes, size_t length);

// One step of the table without the inversions: the key schedule of
// traditional encryption is built on it.
uint32_t CrcStep(uint32_t crc, uint8_t byte);
