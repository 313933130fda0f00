// The unzip library over an input taken as an archive: the central
// directory read from memory, each member placed by its local header, and
// its data decoded (stored, deflated, traditionally encrypted with the
// password "secret") with no sink and into a buffer.
//
// Properties: every result is one of the library's codes; a member that
// decodes gives exactly its stated size; the buffer is never written past.
#include "FuzzCheck.h"

#include "unzip/BufferSink.h"
#include "unzip/dunzip.h"
#include "unzip/MemberDecoder.h"
#include "unzip/MemorySource.h"
#include "unzip/ZipDirectory.h"

#include <vector>

namespace {

// The members a run decodes at most, and the buffer they go to.
constexpr size_t kMaxMembers = 32;
constexpr size_t kBufferSize = 64 * 1024;

bool IsResult(int r)
{
    switch (r) {
    case UNZIP_OK: case UNZIP_UNEXPECTED_END: case UNZIP_BAD_STRUCTURE: case UNZIP_NO_MEMORY:
    case UNZIP_BUFFER_TOO_SMALL: case UNZIP_OPEN_ARCHIVE: case UNZIP_BAD_CRC: case UNZIP_UNKNOWN_METHOD:
    case UNZIP_BAD_PASSWORD: case UNZIP_CANCELLED:
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemorySource source(std::vector<uint8_t>(data, data + size));
    ZipDirectory directory;
    int read = directory.Read(source);
    FUZZ_CHECK(IsResult(read));
    if (read != UNZIP_OK)
        return 0;
    FUZZ_CHECK(directory.Count() == directory.End().totalEntries);

    MemberDecoder decoder;
    std::vector<uint8_t> buffer(kBufferSize);
    for (size_t i = 0; i < directory.Count() && i < kMaxMembers; ++i) {
        MemberData member;
        int located = LocateMemberData(source, directory.LocalHeaderPosition(directory.Entry(i)),
                                       directory.Entry(i).header, member);
        FUZZ_CHECK(IsResult(located));
        if (located != UNZIP_OK)
            continue;
        FUZZ_CHECK(member.offset + member.length <= size);
        uint64_t reported = 0;
        auto progress = [&](uint64_t done) {
            FUZZ_CHECK(done >= reported && done <= member.size);
            reported = done;
            return 0;
        };
        int tested = decoder.Decode(source, member, "secret", nullptr, progress);
        FUZZ_CHECK(IsResult(tested));
        if (tested == UNZIP_OK)
            FUZZ_CHECK(reported == member.size);

        // The buffer one byte short of what the member says when it could
        // hold it, so that the refusal is reached too.
        size_t room = member.size > 0 && member.size <= kBufferSize ? size_t(member.size) - (i & 1) : kBufferSize;
        BufferSink sink(buffer.data(), room);
        reported = 0;
        int unpacked = decoder.Decode(source, member, "secret", &sink, progress);
        FUZZ_CHECK(IsResult(unpacked));
        FUZZ_CHECK(sink.Written() <= room);
        if (unpacked == UNZIP_OK)
            FUZZ_CHECK(sink.Written() == member.size && tested == UNZIP_OK);
    }
    return 0;
}
