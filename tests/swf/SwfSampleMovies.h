// A few movies that between them hold every tag the engine reads: the
// seeds of the malformed-movie runs and of the fuzz target's corpus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleMovie {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<SampleMovie> SampleMovies();
