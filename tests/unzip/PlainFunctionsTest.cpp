// The library's plain functions: member names to paths, the overwrite rule,
// end-of-line translation, volume labels, record fields.
#include "unzip/dunzip.h"
#include "unzip/EolTranslator.h"
#include "unzip/MemberNames.h"
#include "unzip/OverwriteRule.h"
#include "zipformat/ZipRecords.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The path in relative is compared only when result is UNZIP_OK; refused rows leave it empty.
struct NameCase {
    const char* name;
    bool noFolders;
    int result;
    const char* relative;
};

// Device names count as whole stems: "com1.txt" is refused in spite of its extension, while
// "console.txt" merely begins like one. Parts such as "..." and ".. " are refused because Windows
// drops trailing dots and spaces. Refusal also holds with noFolders set, but "dir/" is then
// accepted with an empty path, as no file name remains.
const NameCase kNameCases[] = {
    {"a.txt", false, UNZIP_OK, "a.txt"},
    {"dir/sub/a.txt", false, UNZIP_OK, "dir\\sub\\a.txt"},
    {"dir/sub/a.txt", true, UNZIP_OK, "a.txt"},
    {"dir\\win\\a.txt", false, UNZIP_OK, "dir\\win\\a.txt"},
    {"dir/", false, UNZIP_OK, "dir"},
    {"dir/", true, UNZIP_OK, ""},
    {"./dir//a.txt", false, UNZIP_OK, "dir\\a.txt"},
    {"what?<is>|\"this\"*.txt", false, UNZIP_OK, "what__is___this__.txt"},
    {"tab\there.txt", false, UNZIP_OK, "tab_here.txt"},
    {"..a/b..c.txt", false, UNZIP_OK, "..a\\b..c.txt"},
    {"console.txt", false, UNZIP_OK, "console.txt"},
    // Refused: they would lead outside the target or to a device.
    {"", false, UNZIP_OUTPUT_FILE, ""},
    {"../evil.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"../evil.txt", true, UNZIP_OUTPUT_FILE, ""},
    {"dir/../../evil.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"dir\\..\\evil.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"/etc/passwd", false, UNZIP_OUTPUT_FILE, ""},
    {"\\windows\\evil.dll", false, UNZIP_OUTPUT_FILE, ""},
    {"C:/evil.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"C:evil.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"file.txt:stream", false, UNZIP_OUTPUT_FILE, ""},
    {"dir/.../evil.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"dir/.. /evil.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"dir/NUL", false, UNZIP_OUTPUT_FILE, ""},
    {"com1.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"Aux", true, UNZIP_OUTPUT_FILE, ""},
    {"./", false, UNZIP_OUTPUT_FILE, ""},
};

// Names from an archive made where ':' is a plain character (Unix): it
// becomes '_' like the other characters Windows refuses, and the rules that
// keep names inside the target hold as before.
const NameCase kUnixNameCases[] = {
    {"a:b.txt", false, UNZIP_OK, "a_b.txt"},
    {"dir:x/c.txt", false, UNZIP_OK, "dir_x\\c.txt"},
    {"C:evil.txt", false, UNZIP_OK, "C_evil.txt"},
    {"C:/evil.txt", false, UNZIP_OK, "C_\\evil.txt"},
    {"file.txt:stream", true, UNZIP_OK, "file.txt_stream"},
    {"..:/x", false, UNZIP_OK, ".._\\x"},
    {"/etc/pass:wd", false, UNZIP_OUTPUT_FILE, ""},
    {"a:b/../../evil.txt", false, UNZIP_OUTPUT_FILE, ""},
    {"dir/.. /a:b", false, UNZIP_OUTPUT_FILE, ""},
    {"nul:/x", false, UNZIP_OK, "nul_\\x"},
    {"dir/nul", false, UNZIP_OUTPUT_FILE, ""},
};

// Walks the half-open range from begin to end. With colonIsPlain false a ':' gets the name
// refused; with true it is an ordinary character that is replaced.
void CheckNames(const NameCase* begin, const NameCase* end, bool colonIsPlain)
{
    for (const NameCase* c = begin; c != end; ++c) {
        // A new path for each row, so nothing from the previous name can make a comparison pass.
        MemberPath path;
        EXPECT_EQ(MemberOutputPath(c->name, c->noFolders, path, colonIsPlain), c->result) << c->name;
        if (c->result == UNZIP_OK) {
            EXPECT_EQ(path.relative, c->relative) << c->name;
        }
    }
}

}  // namespace

TEST(MemberOutputPath, TableOfNames)
{
    CheckNames(std::begin(kNameCases), std::end(kNameCases), false);
}

TEST(MemberOutputPath, ColonIsPlainInNamesFromUnix)
{
    CheckNames(std::begin(kUnixNameCases), std::end(kUnixNameCases), true);
    // Everything the DOS table accepts reads the same from Unix.
    for (const NameCase& c : kNameCases) {
        // Rows refused under DOS rules are left out here, since some are rightly accepted from
        // Unix: "C:evil.txt" becomes "C_evil.txt".
        MemberPath path;
        if (c.result == UNZIP_OK && MemberOutputPath(c.name, c.noFolders, path, true) == UNZIP_OK) {
            EXPECT_EQ(path.relative, c.relative) << c.name;
        }
    }
}

// Replacement is one for one, so the length stays the same: five refused characters give five
// underscores. The upper half needs care where char is signed: 0xe9 then reads as -23, and a bare
// comparison with 0x20 would take it for a control character.
TEST(WindowsNamePart, EachRefusedCharacterBecomesAnUnderscore)
{
    const struct {
        const char* part;
        const char* mapped;
    } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"a:b.txt", "a_b.txt"},
        {"q?.txt", "q_.txt"},
        {"*<>|\"", "_____"},
        {"tab\there\x01\x1f", "tab_here__"},
        {"\x7f\x80\xe9~#%&", "\x7f\x80\xe9~#%&"},  // allowed: DEL and the upper half stay
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowsNamePart(c.part), c.mapped) << c.part;
    }
}

TEST(OverwriteRule, ModesAgainstTargets)
{
    // Stamps compare as plain numbers, so member - 1 stands for an older target and member + 1 for
    // a newer one, each by the smallest step.
    const uint32_t member = DosStamp(0x5a21, 0x6000);
    // Add ignores the stamp. Update and Freshen write only over an older target, so an equal stamp
    // means no write. They differ when the target is missing: Update creates it, Freshen does not.
    struct Case {
        OverwriteMode mode;
        bool exists;
        uint32_t target;
        bool write;
    } cases[] = {
        {OverwriteMode::Add, false, 0, true},
        {OverwriteMode::Add, true, member - 1, true},
        {OverwriteMode::Add, true, member + 1, true},
        {OverwriteMode::Update, false, 0, true},
        {OverwriteMode::Update, true, member - 1, true},
        {OverwriteMode::Update, true, member, false},
        {OverwriteMode::Update, true, member + 1, false},
        {OverwriteMode::Freshen, false, 0, false},
        {OverwriteMode::Freshen, true, member - 1, true},
        {OverwriteMode::Freshen, true, member, false},
        {OverwriteMode::Freshen, true, member + 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldWrite(c.mode, c.exists, member, c.target), c.write)
            << int(c.mode) << " exists " << c.exists << " target " << c.target;
    // With both switches set the first one decides, giving Freshen rather than Update.
    EXPECT_EQ(OverwriteModeOf(1, 1), OverwriteMode::Freshen);
    EXPECT_EQ(OverwriteModeOf(0, 1), OverwriteMode::Update);
    EXPECT_EQ(OverwriteModeOf(0, 0), OverwriteMode::Add);
}

TEST(EolTranslator, KeepsLineEndsWhole)
{
    // A line feed gets a carriage return in front unless the byte before it already was one. That
    // byte can be in the previous piece: after "a\r" the piece "\nb" is left as it is, while in
    // "a\n" followed by "\n" both line feeds are expanded.
    struct Case {
        std::vector<std::string> pieces;
        std::string expected;
    } cases[] = {
        {{"a\nb\n"}, "a\r\nb\r\n"},
        {{"a\r\nb"}, "a\r\nb"},
        {{"a\r", "\nb"}, "a\r\nb"},            // CR LF split between pieces
        {{"a\n", "\n"}, "a\r\n\r\n"},
        {{"\r\r\n"}, "\r\r\n"},
        {{"end\x1a"}, "end\x1a"},              // Ctrl-Z kept
        {{"", "\n"}, "\r\n"},
    };
    for (const Case& c : cases) {
        // One translator serves all pieces of a case, because it must remember how the last piece
        // ended; a new one per case keeps that memory from leaking into the next.
        EolTranslator translator;
        std::string out;
        for (const std::string& piece : c.pieces) {
            // In the worst case each byte is a line feed and the output doubles. The extra byte
            // keeps the buffer from being empty when the piece is.
            std::vector<uint8_t> buffer(2 * piece.size() + 1);
            size_t n = translator.Translate(reinterpret_cast<const uint8_t*>(piece.data()), piece.size(),
                                            buffer.data());
            out.append(reinterpret_cast<char*>(buffer.data()), n);
        }
        EXPECT_EQ(out, c.expected);
    }
}

TEST(EolTranslator, TellsTextFromBinary)
{
    // The length is passed along with the pointer, so a zero byte in the middle is examined and
    // does not end the sample.
    auto text = [](const std::string& s) { return LooksLikeText(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
    EXPECT_TRUE(text("plain\ttext\r\nwith\fform feed\x1a"));
    // Bytes of the upper half and the escape character still count as text; the zero byte and the
    // bell below do not.
    EXPECT_TRUE(text("caf\xe9 \x1b[0m"));
    EXPECT_FALSE(text(std::string("nul\0byte", 8)));
    EXPECT_FALSE(text("bell\x07"));
}

TEST(ZipRecords, VolumeLabels)
{
    // Labels number the disks from one and the result counts from zero, so "001" gives 0 and "003"
    // gives 2. The -1 stands for a label that was not recognised.
    EXPECT_EQ(SetDiskFromVolumeLabel("PKBACK# 001").value_or(-1), 0);
    EXPECT_EQ(SetDiskFromVolumeLabel("PKBACK# 003").value_or(-1), 2);
    EXPECT_EQ(SetDiskFromVolumeLabel("PKBACK# 00").value_or(-1), -1);   // ten characters
    EXPECT_EQ(SetDiskFromVolumeLabel("BACKUP# 003").value_or(-1), -1);
    EXPECT_EQ(SetDiskFromVolumeLabel("PKBACK# 000").value_or(-1), -1);
    EXPECT_EQ(SetDiskFromVolumeLabel("").value_or(-1), -1);
}

TEST(ZipRecords, FieldsAreLittleEndian)
{
    // The fixed part of a central header, 46 bytes with the low byte of each field first: 0x34,
    // 0x12 reads as 0x1234. The stated name, extra and comment lengths add up to 18 bytes that are
    // not in the array, so decoding must not require them.
    const uint8_t central[46] = {0x50, 0x4b, 0x01, 0x02, 0x14, 0x03, 0x0a, 0x00, 0x09, 0x00, 0x08, 0x00,
                                 0x34, 0x12, 0x21, 0x5a, 0x78, 0x56, 0x34, 0x12, 0x10, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x02, 0x00,
                                 0x01, 0x00, 0x20, 0x00, 0x00, 0x81, 0xff, 0xff, 0xff, 0xf0};
    CentralHeader h;
    // The checks below read h, which means something only after a successful decode, so the test
    // stops here otherwise.
    ASSERT_TRUE(DecodeCentralHeader(central, sizeof central, h));
    EXPECT_EQ(h.versionMadeBy, 0x0314);
    EXPECT_EQ(h.versionNeeded, 10);
    EXPECT_EQ(h.flags, 9);
    EXPECT_EQ(h.method, 8);
    EXPECT_EQ(h.time, 0x1234);
    EXPECT_EQ(h.date, 0x5a21);
    EXPECT_EQ(h.crc, 0x12345678u);
    EXPECT_EQ(h.compressedSize, 16u);
    EXPECT_EQ(h.uncompressedSize, 0x10000u);
    EXPECT_EQ(h.nameLength, 5);
    EXPECT_EQ(h.extraLength, 6);
    EXPECT_EQ(h.commentLength, 7);
    EXPECT_EQ(h.diskNumber, 2);
    EXPECT_EQ(h.internalAttributes, 1);
    // The top bit is set here and in the offset below, so these fields have to be put together and
    // kept as unsigned values.
    EXPECT_EQ(h.externalAttributes, 0x81000020u);
    EXPECT_EQ(h.localHeaderOffset, 0xf0ffffffu);
    uint8_t wrong[46];
    std::copy(central, central + 46, wrong);
    // One wrong signature byte is enough for the header to be refused, even though the other 45
    // are still valid.
    wrong[2] = 0x03;
    EXPECT_FALSE(DecodeCentralHeader(wrong, sizeof wrong, h));
}
