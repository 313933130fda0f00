/*
 * Builds zip archives byte by byte from a fixture, including ones whose headers contradict their
 * data. BuildZip makes two passes over the members: the first writes local headers and bodies and
 * records sizes, sums and offsets, the second writes the directory from those records. The end
 * record comes last. Values overridden in the fixture replace only the stated numbers, not the
 * bytes, which is how the tests obtain false sizes.
 */
#include "ZipBuilder.h"

#include "unzip/TraditionalCipher.h"

#include <zlib.h>

namespace {

// Zip numbers are stored low byte first: 0x0403 becomes 03 04. Put32 builds on this, low half
// first.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutBytes(std::vector<uint8_t>& out, const std::string& bytes)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Puts the 12-byte encryption header in front of the data: eleven fixed characters and the check
// byte. The result is thus 12 bytes longer than data, and the same input gives the same bytes.
std::string Encrypt(const std::string& password, uint8_t checkByte, const std::string& data)
{
    TraditionalCipher cipher(password.c_str());
    std::string plain = "0123456789A";
    plain += char(checkByte);
    plain += data;
    std::string out(plain.size(), '\0');
    for (size_t i = 0; i < plain.size(); ++i) {
        uint8_t p = uint8_t(plain[i]);
        // The key stream byte must be taken before the keys are updated, and the update uses the
        // plain byte, not the encrypted one.
        out[i] = char(p ^ cipher.KeyStream());
        cipher.UpdateKeys(p);
    }
    return out;
}

}  // namespace

FixtureMember Member(const std::string& name, const std::string& data, uint16_t method)
{
    FixtureMember m;
    m.name = name;
    m.data = data;
    m.method = method;
    return m;
}

std::string Deflate(const std::string& data)
{
    z_stream z = {};
    // Negative window bits select raw deflate without zlib's own header and trailer, as zip
    // members require.
    deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // With room for the worst case, a single call with Z_FINISH completes the stream; the string
    // is then cut to the real length.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = (Bytef*)data.data();
    z.avail_in = uInt(data.size());
    z.next_out = (Bytef*)out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

uint32_t Crc32(const std::string& data)
{
    return uint32_t(crc32(0, (const Bytef*)data.data(), uInt(data.size())));
}

std::vector<uint8_t> BuildZip(const ZipFixture& fixture, ZipLayout* layout)
{
    std::vector<uint8_t> out(fixture.prefix.begin(), fixture.prefix.end());
    // Recorded offsets are positions minus base. With a prefix of 3002 bytes left out of the
    // offsets, a member at 3002 is recorded at 0.
    uint32_t base = fixture.prefixInOffsets ? 0 : uint32_t(fixture.prefix.size());
    // Holds real positions in the output, prefix included, so tests can change bytes through it
    // directly.
    ZipLayout where;
    struct Written { uint32_t crc, compressed, uncompressed, offset; uint16_t flags; };
    std::vector<Written> written;

    for (const FixtureMember& m : fixture.members) {
        std::string body = m.raw ? *m.raw : (m.method == 8 ? Deflate(m.data) : m.data);
        // The sum is taken over the plain data even if raw replaces the body, so a raw body need
        // not agree with it.
        uint32_t crc = m.crc.value_or(Crc32(m.data));
        uint16_t flags = (m.password.empty() ? 0 : 1) | (m.descriptor ? 8 : 0) | m.extraFlags;
        // Encryption follows compression, so the compressed size below counts the 12 header bytes
        // too.
        if (!m.password.empty())
            body = Encrypt(m.password, m.descriptor ? uint8_t(m.dosTime >> 8) : uint8_t(crc >> 24), body);
        Written w{crc, m.compressedSize.value_or(uint32_t(body.size())),
                  m.uncompressedSize.value_or(uint32_t(m.data.size())), uint32_t(out.size()) - base, flags};
        if (m.localOffset)
            w.offset = *m.localOffset;
        where.localOffsets.push_back(out.size());
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, flags);
        Put16(out, m.method);
        Put16(out, m.dosTime);
        Put16(out, m.dosDate);
        // With a descriptor the local header states zeros, and the true values follow the body.
        Put32(out, m.descriptor ? 0 : w.crc);
        Put32(out, m.descriptor ? 0 : w.compressed);
        Put32(out, m.descriptor ? 0 : w.uncompressed);
        Put16(out, uint32_t(m.name.size()));
        Put16(out, uint32_t(m.localExtra.size()));
        PutBytes(out, m.name);
        PutBytes(out, m.localExtra);
        where.dataOffsets.push_back(out.size());
        PutBytes(out, body);
        if (m.descriptor) {
            Put32(out, 0x08074b50);
            Put32(out, w.crc);
            Put32(out, w.compressed);
            Put32(out, w.uncompressed);
        }
        written.push_back(w);
    }

    where.directoryOffset = out.size();
    for (size_t i = 0; i < fixture.members.size(); ++i) {
        const FixtureMember& m = fixture.members[i];
        const Written& w = written[i];
        Put32(out, 0x02014b50);
        Put16(out, m.versionMadeBy);
        Put16(out, 20);
        Put16(out, w.flags);
        Put16(out, m.method);
        Put16(out, m.dosTime);
        Put16(out, m.dosDate);
        Put32(out, w.crc);
        Put32(out, w.compressed);
        Put32(out, w.uncompressed);
        Put16(out, uint32_t(m.name.size()));
        // No extra field and no comment in the directory, even for members with a local extra.
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, m.disk);
        Put16(out, m.internalAttributes);
        Put32(out, m.externalAttributes);
        Put32(out, w.offset);
        PutBytes(out, m.name);
    }
    uint32_t directorySize = uint32_t(out.size() - where.directoryOffset);
    where.endRecordOffset = out.size();
    // Stated separately from the entries written, so a fixture can claim a different count.
    uint16_t entries = fixture.totalEntries.value_or(uint16_t(fixture.members.size()));
    Put32(out, 0x06054b50);
    Put16(out, fixture.thisDisk);
    Put16(out, fixture.thisDisk);
    Put16(out, entries);
    Put16(out, entries);
    Put32(out, fixture.directorySize.value_or(directorySize));
    Put32(out, fixture.directoryOffset.value_or(uint32_t(where.directoryOffset) - base));
    Put16(out, uint32_t(fixture.comment.size()));
    PutBytes(out, fixture.comment);
    if (layout)
        *layout = where;
    return out;
}
