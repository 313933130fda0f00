// Decodes one member's data: reads it from the source in pieces, decrypts,
// inflates (zlib's raw inflate) or copies, checks size and CRC-32, and hands
// the plain bytes to a sink (none when testing).
//
// It is a state machine:
//   CheckPassword  read the 12-byte encryption header, decrypt it, compare its
//                  check byte (wrong or no password: 44)                → Fill
//   Fill           take the next input piece, at most kPieceSize bytes and
//                  never past the member's data; decrypt it (the source
//                  ending first: 2)                                     → Produce
//   Produce        stored: the input piece is the output; deflated: one
//                  inflate() call into the output buffer (bad stream: 39) → Deliver
//   Deliver        refuse output past the stated size (39), add it to the
//                  CRC, give it to the sink, report progress (non-zero: 48);
//                  then → Verify at the stream's end or when a stored
//                  member's data is used up, → Produce while inflate has
//                  input or output pending, → Fill when it needs input, and
//                  fail (39) when it needs input that the member no longer has
//   Verify         the sizes and the CRC must match (39)               → Done
// So the work is bounded twice: by the member's compressed size (input) and
// by its stated size (output). A stream that never ends, or one that inflates
// to more than it claims, stops there. Memory is fixed: two pieces and zlib's
// window, whatever the member claims.
//
// One decoder serves many members: its pieces and zlib's state are made once
// and reset for each member. (Under Wine a fresh 64 KiB block costs a mapping
// and page faults; made anew per item they took a sixth of an extraction.)
#pragma once

#include "ArchiveSource.h"
#include "ItemSink.h"

#include "zipformat/ZipRecords.h"

#include <zlib.h>

#include <functional>
#include <memory>

struct MemberData
{
    uint64_t offset = 0; // first byte after the local header
    uint64_t length = 0; // bytes there, encryption header included
    uint16_t method = 0; // stored or deflated
    bool encrypted = false;
    uint8_t checkByte = 0;
    uint32_t crc = 0;
    uint64_t size = 0; // uncompressed size
};

// Places the data of the member that central header h describes from its
// local header at position: 0, or an UnzipResult (3 no local header there or
// it begins past the end, 2 the header or the data run past the end of the
// source, 29 a read fault).
int LocateMemberData(ArchiveSource& source, uint64_t position, const CentralHeader& h, MemberData& member);

class MemberDecoder
{
public:
    MemberDecoder() = default;
    ~MemberDecoder();
    MemberDecoder(const MemberDecoder&) = delete;
    MemberDecoder& operator=(const MemberDecoder&) = delete;

    // Told the bytes done so far; a non-zero return cancels.
    using Progress = std::function<int(uint64_t done)>;

    // Returns 0 or an UnzipResult. sink may be null (test only); password is
    // used for encrypted members and may be null.
    int Decode(ArchiveSource& source, const MemberData& member, const char* password, ItemSink* sink,
               const Progress& progress);

    // 64 KiB: progress is reported at least once per 64 KiB of output, and a
    // piece this size keeps the calls into zlib and the file system few.
    static constexpr size_t kPieceSize = 64 * 1024;

private:
    enum class State
    {
        CheckPassword,
        Fill,
        Produce,
        Deliver,
        Verify,
        Done
    };

    int ReadPiece(ArchiveSource& source, uint8_t* into, size_t length);
    int Prepare(uint16_t method);

    std::unique_ptr<uint8_t[]> m_in;
    std::unique_ptr<uint8_t[]> m_out;
    z_stream m_stream = {};
    bool m_streamReady = false; // inflateInit2 done; inflateReset before each member
    uint64_t m_position = 0;    // next source byte of the member's data
    uint64_t m_remaining = 0;   // member data bytes not yet read
};
