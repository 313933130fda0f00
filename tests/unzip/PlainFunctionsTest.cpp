// The library's plain functions: member names to paths, the overwrite rule,
// end-of-line translation, volume labels, record fields.
#include "unzip/EolTranslator.h"
#include "unzip/MemberNames.h"
#include "unzip/OverwriteRule.h"
#include "unzip/ZipRecords.h"
#include "unzip/dunzip.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

struct NameCase {
    const char* name;
    bool noFolders;
    int result;
    const char* relative;
};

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

void CheckNames(const NameCase* begin, const NameCase* end, bool colonIsPlain)
{
    for (const NameCase* c = begin; c != end; ++c) {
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
        MemberPath path;
        if (c.result == UNZIP_OK && MemberOutputPath(c.name, c.noFolders, path, true) == UNZIP_OK) {
            EXPECT_EQ(path.relative, c.relative) << c.name;
        }
    }
}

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
