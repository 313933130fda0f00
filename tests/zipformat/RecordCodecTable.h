// Every record of the zip codec as one row: its size, a sample with a
// distinct value in every field and the bytes it must make, and a decode of
// whatever bytes it is given that encodes what it took back out. Plain C++,
// shared by the GoogleTest table (mingw) and the record fuzz target (host).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct RecordCodec
{
    const char* name;
    size_t size;
    // The sample's bytes as hex pairs, laid out by hand from the format.
    const char* sampleHex;
    // Encodes the sample into out (size bytes).
    void (*encodeSample)(uint8_t* out);
    // Decodes in (available bytes); when the decoder takes them, encodes the
    // record back into out (size bytes) and returns true.
    bool (*reencode)(const uint8_t* in, size_t available, uint8_t* out);
    // Every byte survives a decode and encode; false for records with
    // reserved bytes the writer fills itself, or an id it writes one way.
    bool keepsEveryByte;
};

const std::vector<RecordCodec>& RecordCodecs();

// "50 4B" -> {0x50, 0x4B}.
std::vector<uint8_t> BytesFromHex(const char* hex);
