// The window records of the environment file over any bytes, read as the
// reader takes the rest of the file after the settings block.
//
// Properties: every record handed over is usable (known type, terminated
// path, placement length 44), each the next usable one of the input, no more than whole records fit;
// each whole record's bytes come back unchanged through decode and encode.
#include "FuzzCheck.h"

#include "app/base/FrameStateRecord.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> bytes(data, size);
    for (size_t at = 0; at + FrameStateRecord::kSize <= size; at += FrameStateRecord::kSize) {
        auto chunk = bytes.subspan(at).first<FrameStateRecord::kSize>();
        auto again = EncodeFrameStateRecord(DecodeFrameStateRecord(chunk));
        FUZZ_CHECK(std::memcmp(again.data(), chunk.data(), chunk.size()) == 0);
    }
    size_t seen = 0;
    size_t searched = 0;
    size_t handed = ReadFrameStateRecords(bytes, [&](const FrameStateRecord& record) {
        FUZZ_CHECK(IsUsableFrameStateRecord(record));
        FUZZ_CHECK(std::memchr(record.path.data(), 0, record.path.size()) != nullptr);
        // The record is the next usable one of the input: the ones passed
        // over on the way to it are unusable.
        bool found = false;
        while (!found && searched + FrameStateRecord::kSize <= size) {
            FrameStateRecord next = DecodeFrameStateRecord(bytes.subspan(searched).first<FrameStateRecord::kSize>());
            searched += FrameStateRecord::kSize;
            found = next == record;
            FUZZ_CHECK(found || !IsUsableFrameStateRecord(next));
        }
        FUZZ_CHECK(found);
        ++seen;
    });
    FUZZ_CHECK(handed == seen);
    FUZZ_CHECK(handed <= size / FrameStateRecord::kSize);
    return 0;
}
