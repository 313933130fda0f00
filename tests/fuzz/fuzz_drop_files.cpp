// A CF_HDROP block over any bytes, counted as the drop target checks a
// dropped list before it lets DragQueryFileA read it.
//
// Properties: the count never reads past the input (AddressSanitizer sees
// the copy's end); an accepted block has its names offset past the header
// and inside the block; a block of the program's own making counts back.
#include "FuzzCheck.h"

#include "operations/TransferBlocks.h"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> block(data, data + size);
    const long count = CountDropFiles(block.data(), block.size());
    if (count >= 0) {
        const uint32_t offset = GetLe32(block.data());
        FUZZ_CHECK(offset >= kDropFilesHeaderSize && offset < size);
    }

    // The input's bytes as names (split at NULs) in a block the program builds.
    std::vector<std::string> names;
    std::string name;
    for (size_t i = 0; i < size && names.size() < 64; ++i) {
        if (data[i] == 0) {
            if (!name.empty())
                names.push_back(name);
            name.clear();
        } else {
            name += static_cast<char>(data[i]);
        }
    }
    std::vector<uint8_t> built(kEmptyDropFilesSize);
    WriteEmptyDropFiles(built.data());
    for (const std::string& n : names) {
        const uint32_t old = static_cast<uint32_t>(built.size());
        built.resize(old + n.size() + 1);
        AppendDropFileName(built.data(), old, n.c_str(), static_cast<uint32_t>(n.size()));
    }
    FUZZ_CHECK(CountDropFiles(built.data(), built.size()) == static_cast<long>(names.size()));
    return 0;
}
