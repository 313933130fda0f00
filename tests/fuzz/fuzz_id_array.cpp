// A "Shell IDList Array" over any bytes, read as a receiver of the program's
// blocks reads one.
//
// Properties: no read past the input; every accepted list lies inside the
// block, after the offset table, and ends in its terminator.
#include "FuzzCheck.h"

#include "operations/TransferBlocks.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> block(data, data + size);
    std::vector<CidaList> lists;
    if (!ReadCida(block.data(), block.size(), lists)) {
        FUZZ_CHECK(lists.empty());
        return 0;
    }
    const uint32_t count = GetLe32(block.data());
    FUZZ_CHECK(lists.size() == size_t(count) + 1);
    for (const CidaList& list : lists) {
        FUZZ_CHECK(list.offset >= CidaHeaderSize(count));
        FUZZ_CHECK(list.size >= 2 && list.offset + size_t(list.size) <= size);
        FUZZ_CHECK(block[list.offset + list.size - 1] == 0 && block[list.offset + list.size - 2] == 0);
    }
    return 0;
}
