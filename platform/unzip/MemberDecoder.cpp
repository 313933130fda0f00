/*
 * Decodes one member piece by piece, hands the bytes to a sink and checks them against the
 * recorded size and CRC. LocateMemberData fills in the MemberData that Decode works from. Decode
 * is a state machine: CheckPassword reads the encryption header, Fill reads and decrypts input,
 * Produce turns it into output, Deliver counts and writes that output, and Verify compares the
 * totals. ReadPiece moves m_position and m_remaining forward for both reading states. Buffers and
 * the zlib stream stay in the object, so later members reuse them.
 */
#include "MemberDecoder.h"

#include "TraditionalCipher.h"
#include "dunzip.h"

#include "zipformat/ZipRecords.h"

#include <algorithm>
#include <new>
#include <optional>

MemberDecoder::~MemberDecoder()
{
    if (m_streamReady)
        inflateEnd(&m_stream);
}

int MemberDecoder::Prepare(uint16_t method)
{
    try {
        if (!m_in)
            m_in.reset(new uint8_t[kPieceSize]);
        if (!m_out && method == kMethodDeflated)
            m_out.reset(new uint8_t[kPieceSize]);
    } catch (const std::bad_alloc&) {
        return UNZIP_NO_MEMORY;
    }
    m_stream.next_in = nullptr;
    m_stream.avail_in = 0;
    if (method != kMethodDeflated)
        return UNZIP_OK;
    // Negative window bits select raw deflate, since ZIP members carry no zlib header. A stream
    // that is already set up is only reset, which keeps its memory.
    int z = m_streamReady ? inflateReset(&m_stream) : inflateInit2(&m_stream, -MAX_WBITS);
    if (z == Z_MEM_ERROR)
        return UNZIP_NO_MEMORY;
    if (z != Z_OK)
        return UNZIP_BAD_CRC;
    m_streamReady = true;
    return UNZIP_OK;
}

int MemberDecoder::ReadPiece(ArchiveSource& source, uint8_t* into, size_t length)
{
    int64_t got = source.ReadAt(m_position, into, length);
    if (got < 0)
        return UNZIP_OPEN_ARCHIVE;
    // A short read means that the source ended inside the member; the position moves only after a
    // full read.
    if (static_cast<size_t>(got) != length)
        return UNZIP_UNEXPECTED_END;
    m_position += length;
    m_remaining -= length;
    return UNZIP_OK;
}

int MemberDecoder::Decode(ArchiveSource& source, const MemberData& member, const char* password, ItemSink* sink,
                          const Progress& progress)
{
    if (member.method != kMethodStored && member.method != kMethodDeflated)
        return UNZIP_UNKNOWN_METHOD;
    if (member.encrypted && (!password || !*password))
        return UNZIP_BAD_PASSWORD;
    uint64_t dataLength = member.length;
    if (member.encrypted) {
        if (dataLength < kEncryptionHeaderSize)
            return UNZIP_BAD_STRUCTURE;
        // The member's length includes the encryption header: 100 stored bytes behind the 12-byte
        // header have a length of 112, and 100 is what must equal the size.
        dataLength -= kEncryptionHeaderSize;
    }
    if (member.method == kMethodStored && dataLength != member.size)
        return UNZIP_BAD_STRUCTURE;

    int result = Prepare(member.method);
    if (result != UNZIP_OK)
        return result;
    z_stream& z = m_stream;
    std::optional<TraditionalCipher> cipher;
    if (member.encrypted)
        cipher.emplace(password);

    m_position = member.offset;
    m_remaining = member.length;
    uint64_t done = 0;
    uint32_t crc = crc32(0, Z_NULL, 0);
    const uint8_t* piece = nullptr; // output in hand for Deliver
    size_t pieceLength = 0;
    int inflateResult = Z_OK;
    // A nonzero return from progress cancels, here before anything has been read.
    result = progress(0) ? UNZIP_CANCELLED : UNZIP_OK;
    State state = member.encrypted ? State::CheckPassword : State::Fill;

    while (result == UNZIP_OK && state != State::Done) {
        switch (state) {
        case State::CheckPassword: {
            uint8_t header[kEncryptionHeaderSize];
            // The header has to pass through the cipher before any data, because the traditional
            // cipher's keys depend on every byte before.
            result = ReadPiece(source, header, sizeof header);
            if (result == UNZIP_OK && !cipher->CheckHeader(header, member.checkByte))
                result = UNZIP_BAD_PASSWORD;
            state = State::Fill;
            break;
        }
        case State::Fill: {
            // An empty stored member comes through here with length 0, delivers an empty piece and
            // goes on to Verify.
            size_t length = static_cast<size_t>(std::min<uint64_t>(m_remaining, kPieceSize));
            result = ReadPiece(source, m_in.get(), length);
            if (result != UNZIP_OK)
                break;
            if (cipher)
                cipher->Decrypt(m_in.get(), length);
            z.next_in = m_in.get();
            z.avail_in = static_cast<uInt>(length);
            state = State::Produce;
            break;
        }
        case State::Produce:
            if (member.method == kMethodStored) {
                // Stored bytes are delivered straight from the input buffer, which holds them
                // until the next Fill.
                piece = z.next_in;
                pieceLength = z.avail_in;
                z.avail_in = 0;
            } else {
                z.next_out = m_out.get();
                z.avail_out = static_cast<uInt>(kPieceSize);
                inflateResult = inflate(&z, Z_NO_FLUSH);
                if (inflateResult == Z_MEM_ERROR) {
                    result = UNZIP_NO_MEMORY;
                    break;
                }
                // Z_BUF_ERROR only says that inflate could make no progress; Deliver then fetches
                // more input, or fails when none is left.
                if (inflateResult != Z_OK && inflateResult != Z_STREAM_END && inflateResult != Z_BUF_ERROR) {
                    result = UNZIP_BAD_CRC;
                    break;
                }
                piece = m_out.get();
                pieceLength = kPieceSize - z.avail_out;
            }
            state = State::Deliver;
            break;
        case State::Deliver:
            // Checked before the sink sees the piece: with size 100 and 90 done, a piece of 11 is
            // refused. As done never passes the size, the subtraction cannot wrap.
            if (pieceLength > member.size - done) {
                result = UNZIP_BAD_CRC;
                break;
            }
            crc = crc32_z(crc, piece, pieceLength);
            done += pieceLength;
            if (sink && pieceLength > 0)
                result = sink->Write(piece, pieceLength);
            if (result == UNZIP_OK && progress(done))
                result = UNZIP_CANCELLED;
            if (result != UNZIP_OK)
                break;
            // A full output buffer can leave inflate holding more output though its input is used
            // up, so Produce runs again before Fill. If nothing was held back, that extra round
            // yields an empty piece with avail_out above 0, and the choice falls to Fill.
            if (member.method == kMethodStored)
                state = m_remaining == 0 ? State::Verify : State::Fill;
            else if (inflateResult == Z_STREAM_END)
                state = State::Verify;
            else if (z.avail_in > 0 || z.avail_out == 0)
                state = State::Produce;
            else if (m_remaining > 0)
                state = State::Fill;
            else
                result = UNZIP_BAD_CRC; // the stream wants more than the member holds
            break;
        case State::Verify:
            if (done != member.size || crc != member.crc)
                result = UNZIP_BAD_CRC;
            else if (progress(done))
                result = UNZIP_CANCELLED;
            state = State::Done;
            break;
        case State::Done:
            break;
        }
    }
    return result;
}

int LocateMemberData(ArchiveSource& source, uint64_t position, const CentralHeader& h, MemberData& member)
{
    uint64_t size = source.Size();
    if (position >= size)
        return UNZIP_BAD_STRUCTURE;
    // The test above ensures that position is below size, so this subtraction cannot wrap.
    if (size - position < kLocalHeaderSize)
        return UNZIP_UNEXPECTED_END;
    uint8_t fixed[kLocalHeaderSize];
    int64_t got = source.ReadAt(position, fixed, sizeof fixed);
    if (got < 0)
        return UNZIP_OPEN_ARCHIVE;
    LocalHeader local;
    if (got != static_cast<int64_t>(sizeof fixed) || !DecodeLocalHeader(fixed, sizeof fixed, local))
        return UNZIP_BAD_STRUCTURE;
    // The local header's own name and extra lengths place the data; they may
    // differ from the central header's.
    uint64_t dataOffset = position + kLocalHeaderSize + local.nameLength + local.extraLength;
    if (dataOffset > size || size - dataOffset < h.compressedSize)
        return UNZIP_UNEXPECTED_END;

    member.offset = dataOffset;
    member.length = h.compressedSize;
    // Method, sizes and CRC come from the central header, as the local header may hold zeros for
    // sizes and CRC when a data descriptor follows the data.
    member.method = h.method;
    member.encrypted = (h.flags & kFlagEncrypted) != 0;
    // With a descriptor the CRC was not known when the encryption header was written, so the check
    // byte is the high byte of the local DOS time; otherwise it is the top byte of the CRC, 0xA1
    // for 0xA1B2C3D4.
    member.checkByte = ((h.flags | local.flags) & kFlagDescriptor) ? static_cast<uint8_t>(local.time >> 8)
                                                                   : static_cast<uint8_t>(h.crc >> 24);
    member.crc = h.crc;
    member.size = h.uncompressedSize;
    return UNZIP_OK;
}
