/*
 * Pairs zip and Keenpack records with hand-written bytes and two functions: one fills a sample and
 * encodes it, the other decodes given bytes and encodes the result again through Reencode.
 * RecordCodecs hands out the rows so that callers can loop over them, and BytesFromHex turns a
 * row's hex text into bytes for comparison. The output buffer belongs to the caller and must hold
 * the row's size.
 */
#include "RecordCodecTable.h"

#include "zipformat/ZipRecords.h"

#include <cctype>
#include <cstdlib>
#include <iterator>

namespace {

// Shared by the local and central rows. Differing bytes within the wider values expose a wrong
// byte order: the crc 0xDEADBEEF must come out as EF BE AD DE.
HeaderFields SampleHeaderFields()
{
    HeaderFields h;
    h.versionNeeded = 20;
    h.flags = 0x0809;
    h.method = 8;
    h.time = 0x6B5A;
    h.date = 0x5A21;
    h.crc = 0xDEADBEEF;
    h.compressedSize = 0x01020304;
    h.uncompressedSize = 0x0A0B0C0D;
    h.nameLength = 0x0107;
    h.extraLength = 0x0210;
    return h;
}

// Decode into a fresh record, then encode it again.
template <class Record, class Decode, class Encode>
bool Reencode(const uint8_t* in, size_t available, uint8_t* out, Decode decode, Encode encode)
{
    // A new record for each call keeps values of an earlier decode from hiding a field the decoder
    // failed to set. On refusal out is left unwritten.
    Record r;
    if (!decode(in, available, r))
        return false;
    encode(r, out);
    return true;
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// RecordCodec.
const RecordCodec kCodecs[] = {
    {"local header", kLocalHeaderSize,
     "50 4B 03 04 14 00 09 08 08 00 5A 6B 21 5A EF BE "
     "AD DE 04 03 02 01 0D 0C 0B 0A 07 01 10 02",
     [](uint8_t* out) {
         LocalHeader h;
         static_cast<HeaderFields&>(h) = SampleHeaderFields();
         EncodeLocalHeader(h, out);
     },
     [](const uint8_t* in, size_t n, uint8_t* out) {
         return Reencode<LocalHeader>(in, n, out, DecodeLocalHeader, EncodeLocalHeader);
     },
     true},
    {"central header", kCentralHeaderSize,
     "50 4B 01 02 14 03 14 00 09 08 08 00 5A 6B 21 5A "
     "EF BE AD DE 04 03 02 01 0D 0C 0B 0A 07 01 10 02 "
     "05 03 02 04 01 00 20 00 ED 81 56 34 12 F0",
     [](uint8_t* out) {
         CentralHeader h;
         // Assigns only the shared base part; the fields that just the central header has follow
         // one by one.
         static_cast<HeaderFields&>(h) = SampleHeaderFields();
         h.versionMadeBy = 0x0314;
         h.commentLength = 0x0305;
         h.diskNumber = 0x0402;
         h.internalAttributes = 1;
         h.externalAttributes = 0x81ED0020;
         h.localHeaderOffset = 0xF0123456;
         EncodeCentralHeader(h, out);
     },
     [](const uint8_t* in, size_t n, uint8_t* out) {
         return Reencode<CentralHeader>(in, n, out, DecodeCentralHeader, EncodeCentralHeader);
     },
     true},
    {"data descriptor", kDataDescriptorSize, "50 4B 07 08 44 33 22 11 88 77 66 55 CC BB AA 99",
     [](uint8_t* out) { EncodeDataDescriptor({0x11223344, 0x55667788, 0x99AABBCC}, out); },
     [](const uint8_t* in, size_t n, uint8_t* out) {
         return Reencode<DataDescriptor>(in, n, out, DecodeDataDescriptor, EncodeDataDescriptor);
     },
     true},
    {"end record", kEndRecordSize,
     "50 4B 05 06 01 00 02 00 04 03 06 05 0A 09 08 07 "
     "0E 0D 0C 0B FF FF",
     [](uint8_t* out) { EncodeEndRecord({1, 2, 0x0304, 0x0506, 0x0708090A, 0x0B0C0D0E, 0xFFFF}, out); },
     [](const uint8_t* in, size_t n, uint8_t* out) {
         return Reencode<EndRecord>(in, n, out, DecodeEndRecord, EncodeEndRecord);
     },
     true},
    {"Keenpack extra field", kKeenpackExtraSize, "51 58 0C 00 04 03 02 01 06 05 25 80 00 00 00 00",
     [](uint8_t* out) { EncodeKeenpackExtra({0x01020304, 0x0506, 0x8025}, out); },
     [](const uint8_t* in, size_t n, uint8_t* out) {
         return Reencode<KeenpackExtraField>(in, n, out, DecodeKeenpackExtra, EncodeKeenpackExtra);
     },
     false},
    {"Keenpack source body", kKeenpackSourceBodySize,
     "01 23 C1 00 00 00 04 03 02 01 FF FF FF FF FF FF "
     "FF FF 05 01 00 00 00 00 00 00 00 00 00 00 00 00 "
     "00 00 00 00 00 00 00 FF FF FF FF",
     [](uint8_t* out) { EncodeKeenpackSourceBody({0xC123, 0x01020304, -1, 0x0105}, out); },
     [](const uint8_t* in, size_t n, uint8_t* out) {
         // The base serial -1 fills bytes 10 to 13 with FF. The FF bytes at 14 to 17 are written
         // by the encoder and not kept by the decoder, one reason this row is marked false.
         return Reencode<KeenpackSourceBody>(in, n, out, DecodeKeenpackSourceBody, EncodeKeenpackSourceBody);
     },
     false},
    {"Keenpack trailer", kKeenpackTrailerSize,
     "51 58 02 01 00 00 01 00 21 5A 22 88 00 00 00 00 "
     "00 00 00 00 33 22 11 00 00 00 00 00 03 00 03 00 "
     "96 00 00 00 F2 12 00 00 C8 00 0A 00 02 01 49 22 "
     "11 00 04 03 00 00 00 00 00 00 00 00 02 00 00 00 "
     "53 22 11 00 01 00 00 00 65 22 11 00 BE 00 00 00",
     [](uint8_t* out) {
         KeenpackTrailer t;
         t.jobKind = 1;
         t.archiveDate = 0x5A21;
         t.optionWord = 0x8822;
         // The offsets follow on from each other: 0x112233 plus the 22-byte end record gives the
         // user comment at 0x112249, and its 10 bytes lead to the block at 0x112253. The comment
         // length of 200 in the end record is those 10 plus the Keenpack length of 190.
         t.endRecordOffset = 0x00112233;
         t.end = {0, 0, 3, 3, 150, 4850, 200};
         t.userCommentLength = 10;
         t.userCommentDisk = 0x0102;
         t.userCommentOffset = 0x00112249;
         t.keenpackDisk = 0x0304;
         t.folderCount = 2;
         t.blockOffset = 0x00112253;
         t.sourceRecordCount = 1;
         t.sourceRecordOffset = 0x00112265;
         t.keenpackLength = 190;
         EncodeKeenpackTrailer(t, out);
     },
     [](const uint8_t* in, size_t n, uint8_t* out) {
         return Reencode<KeenpackTrailer>(in, n, out, DecodeKeenpackTrailer, EncodeKeenpackTrailer);
     },
     false},
};

} // namespace

const std::vector<RecordCodec>& RecordCodecs()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<RecordCodec> codecs(std::begin(kCodecs), std::end(kCodecs));
    return codecs;
}

std::vector<uint8_t> BytesFromHex(const char* hex)
{
    std::vector<uint8_t> bytes;
    while (*hex != '\0')
    {
        // The cast matters because isspace is undefined for negative char values.
        if (std::isspace(static_cast<unsigned char>(*hex)))
        {
            ++hex;
            continue;
        }
        // Digits must come in unbroken pairs, since two characters are taken and skipped at a
        // time: "4B" becomes 75.
        char pair[3] = {hex[0], hex[1], '\0'};
        bytes.push_back(static_cast<uint8_t>(std::strtoul(pair, nullptr, 16)));
        hex += 2;
    }
    return bytes;
}
