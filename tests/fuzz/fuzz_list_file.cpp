// The folder tree of a list file over any bytes, read as the list document
// reads it after the version and the filter text.
//
// Properties: the reader takes no byte past the input; every path it reports
// fits the path buffer with its NUL and ends in a separator.
#include "FuzzCheck.h"

#include "engine/catalogue/ListFileReader.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t position = 0;
    auto read = [&](void* buffer, size_t count) {
        size_t n = count < size - position ? count : size - position;
        std::memcpy(buffer, data + position, n);
        position += n;
        return n;
    };
    auto entry = [&](const char* path, uint16_t) {
        size_t length = std::strlen(path);
        FUZZ_CHECK(length > 0 && length < kListPathBuffer && path[length - 1] == '\\');
    };
    ReadListFileTree(read, entry);
    FUZZ_CHECK(position <= size);
    return 0;
}
