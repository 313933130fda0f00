// The layout of a packed DIB (a bitmap resource) over any bytes.
//
// Properties: an accepted layout lies inside the bytes: the header before
// the table, the table before the pixels, every row of stride bytes before
// the end; the table is no larger than the depth can index (256 beyond 8
// bits), the sides within 1 to 32767, and the rows the height's size.
#include "FuzzCheck.h"

#include "app/controls/PackedDib.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PackedDibLayout layout;
    if (!ReadPackedDib(data, size, layout))
        return 0;
    FUZZ_CHECK(layout.headerSize >= PackedDibLayout::kHeaderSize);
    FUZZ_CHECK(layout.tableOffset == layout.headerSize);
    FUZZ_CHECK(layout.bitsOffset == layout.tableOffset + 4 * layout.tableEntries);
    FUZZ_CHECK(layout.bitsOffset <= size);
    FUZZ_CHECK(layout.width >= 1 && layout.width <= 0x7FFF);
    FUZZ_CHECK(layout.rows >= 1 && layout.rows <= 0x7FFF);
    FUZZ_CHECK(static_cast<int64_t>(layout.rows) == std::llabs(static_cast<long long>(layout.height)));
    FUZZ_CHECK(layout.tableEntries <= (layout.bitCount <= 8 ? (size_t{1} << layout.bitCount) : 256));
    FUZZ_CHECK(layout.stride * 8 >= static_cast<size_t>(layout.width) * layout.bitCount);
    FUZZ_CHECK(layout.stride % 4 == 0);
    FUZZ_CHECK(layout.stride * static_cast<size_t>(layout.rows) <= size - layout.bitsOffset);
    // Every byte the drawing reads is there.
    volatile uint8_t last = data[layout.bitsOffset + layout.stride * layout.rows - 1];
    (void)last;
    return 0;
}
