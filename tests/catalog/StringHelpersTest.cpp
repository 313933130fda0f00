/*
 * Pins down the text helpers of the catalogue with tables of inputs and expected results: paths,
 * extensions, dates, number grouping, file kinds, wildcards and name order. Many helpers edit a
 * caller's buffer, so the tests copy literals into local arrays and often size or prefill these to
 * show clipping, a lost terminator or a write past the end. Results of comparisons are reduced to
 * their sign, since only that is promised.
 */
#include "engine/catalogue/ItemKind.h"
#include "engine/catalogue/NameOrder.h"
#include "engine/catalogue/StringHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
std::string Apply(void (*fn)(char*), const char* text)
{
    // The functions edit in place, so the text is copied out of its literal first; it must stay
    // under 64 characters.
    char buffer[64];
    std::strcpy(buffer, text);
    fn(buffer);
    return buffer;
}

TEST(StringHelpers, CharacterClasses)
{
    EXPECT_TRUE(IsAsciiLetter('a') && IsAsciiLetter('Z'));
    EXPECT_FALSE(IsAsciiLetter('1') || IsAsciiLetter('\xE9'));
    EXPECT_TRUE(IsAsciiDigit('0') && IsAsciiDigit('9'));
    EXPECT_FALSE(IsAsciiDigit('a'));
    EXPECT_TRUE(IsNonAlnum('\\') && IsNonAlnum('"'));
    // The terminator is neither letter nor digit, yet it does not count as a non-alphanumeric
    // character.
    EXPECT_FALSE(IsNonAlnum(0) || IsNonAlnum('c') || IsNonAlnum('7'));
}

TEST(StringHelpers, StripToFolder)
{
    // The cut falls at the last backslash, but a drive root keeps its own. A name without a
    // backslash is cut to its first character.
    struct { const char* in; const char* out; } cases[] = {
        {"C:\\FILE", "C:\\"}, {"C:\\DIR\\FILE", "C:\\DIR"}, {"C:\\", "C:\\"},
        {"NAME", "N"},        {"\\FILE", ""},                {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Apply(StripToFolder, c.in), c.out) << c.in;
}

TEST(StringHelpers, Extensions)
{
    // extResult is the length with the terminator, so .TXT gives 5 and a lone dot 2; 0 means no
    // extension. A dot at the very start does not begin an extension.
    struct { const char* name; const char* stripped; const char* ext; int extResult; } cases[] = {
        {"FILE.TXT", "FILE", ".TXT", 5},  {"A.B.ZIP", "A.B", ".ZIP", 5},
        {".profile", ".profile", "", 0},  {"README", "README", "", 0},
        {"TRAIL.", "TRAIL", ".", 2},
    };
    for (const auto& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.name);
        EXPECT_EQ(StripExtensionInPlace(buffer), 0);
        EXPECT_STREQ(buffer, c.stripped) << c.name;
        CString s = c.name;
        StripExtension(s);
        EXPECT_EQ(s, c.stripped) << c.name;
        // The buffer still holds the stripped name, so the cases without an extension also show
        // that it is emptied.
        EXPECT_EQ(GetExtensionWithDot(buffer, sizeof buffer, c.name), c.extResult) << c.name;
        EXPECT_STREQ(buffer, c.ext) << c.name;
    }
    char small[3];
    // Three bytes take two characters and the terminator, and the result counts what was written,
    // not the full length of .LONG.
    EXPECT_EQ(GetExtensionWithDot(small, sizeof small, "A.LONG"), 3);
    EXPECT_STREQ(small, ".L");
}

TEST(StringHelpers, FileNamePartAndSegments)
{
    EXPECT_STREQ(FindFileNamePart("C:\\DIR\\FILE.TXT"), "FILE.TXT");
    EXPECT_STREQ(FindFileNamePart("dir/sub/name"), "name");
    EXPECT_STREQ(FindFileNamePart("plain"), "plain");

    // Segments count from 0. A trailing backslash opens one more segment that is empty but exists,
    // so it gives 1; an index past the end gives 0.
    struct { const char* path; int index; int result; const char* segment; } cases[] = {
        {"C:\\A\\B", 0, 1, "C:"}, {"C:\\A\\B", 2, 1, "B"}, {"C:\\A\\B", 3, 0, ""},
        {nullptr, 0, 0, ""},      {"ONE", 0, 1, "ONE"},     {"C:\\A\\", 2, 1, ""},
    };
    for (const auto& c : cases) {
        // Old text in the output must be cleared even when there is no such segment.
        CString segment = "junk";
        EXPECT_EQ(GetPathSegment(segment, c.path, c.index), c.result);
        EXPECT_EQ(segment, c.segment);
    }
    EXPECT_TRUE(PathContainsFolder("temporary internet files",
                                   "C:\\WINDOWS\\Temporary Internet Files\\X.ZIP"));
    // A folder has to match a whole path segment, not just the start of one.
    EXPECT_FALSE(PathContainsFolder("Temporary", "C:\\WINDOWS\\Temporary Internet Files"));
}

TEST(StringHelpers, EllipsizePathNeverWritesPastTheLimit)
{
    // With limit 8 and head 3, three characters and three dots leave room for the last two. Head 7
    // is lowered to 5 so that the dots still fit, and a limit of 2 leaves only two dots.
    struct { const char* in; int limit; int head; const char* out; } cases[] = {
        {"0123456789", 8, 3, "012...89"},  {"0123456789", 10, 3, "0123456789"},
        {"0123456789", 8, 5, "01234..."},  {"0123456789", 8, 7, "01234..."},
        {"0123456789", 2, 1, ".."},         {"0123456789", 0, 0, ""},
    };
    for (const auto& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EllipsizePath(buffer, c.in, c.limit, c.head);
        EXPECT_STREQ(buffer, c.out) << c.limit << "/" << c.head;
        // The text and its terminator may fill indexes 0 to limit, so the next byte must still
        // hold the filler.
        EXPECT_EQ(buffer[c.limit + 1], '#');
    }
}

TEST(StringHelpers, NamesWithoutTags)
{
    struct { const char* path; bool drop; const char* out; } cases[] = {
        {"C:\\DIR\\Setup[1].zip", true, "Setup.zip"},
        {"C:\\DIR\\Setup[1].zip", false, "Setup[1].zip"},
        {"a[x]b[y]c", true, "abc"},
        {"open[end", true, "open[end"},
    };
    for (const auto& c : cases) {
        CString name;
        GetNameWithoutTags(name, c.path, c.drop);
        EXPECT_EQ(name, c.out);
        // Five characters and the terminator fit, so Setup.zip is cut to Setup.
        char buffer[6];
        ExtractCleanName(buffer, sizeof buffer, c.path, c.drop);
        EXPECT_EQ(std::string(buffer), std::string(c.out).substr(0, 5));
    }
}

TEST(StringHelpers, BufferEdits)
{
    char row[12];
    std::memset(row, '.', sizeof row);
    // The field covers indexes 3 to 7 and the two digits land on 6 and 7. No terminator is
    // written, so the filler after them survives.
    EXPECT_EQ(PlaceRightAligned(row, "42", 5, 3), 2);
    EXPECT_EQ(std::string(row, 10), "......42..");  // ends at offset + width
    EXPECT_EQ(PlaceRightAligned(row, "1234567", 3, 0), 3);
    EXPECT_EQ(std::string(row, 3), "123");

    char path[6] = "C:";
    EXPECT_TRUE(AddTrailingBackslash(path, sizeof path));
    EXPECT_STREQ(path, "C:\\");
    EXPECT_TRUE(AddTrailingBackslash(path, sizeof path));
    EXPECT_STREQ(path, "C:\\");
    char full[4] = "ABC";
    // Three characters and the terminator fill the array; the call fails and leaves the text as it
    // was.
    EXPECT_FALSE(AddTrailingBackslash(full, sizeof full));
    EXPECT_STREQ(full, "ABC");
    char empty[2] = "";
    // An empty path counts as success but gets no backslash, which would turn it into the root.
    EXPECT_TRUE(AddTrailingBackslash(empty, sizeof empty));
    EXPECT_STREQ(empty, "");
}

TEST(StringHelpers, BasicRoutines)
{
    EXPECT_EQ(StrLength("abc"), 3);
    EXPECT_EQ(StrLength(""), 0);
    char buffer[16];
    StrCopy(buffer, "ab");
    StrAppend(buffer, "cd");
    EXPECT_STREQ(buffer, "abcd");

    // The comparison ends with the second string, so ABCDEF against ABC gives 0 while the reverse
    // gives -1. The order of the arguments therefore matters, and 0 does not prove the strings
    // equal.
    struct { const char* a; const char* b; int sign; int signNoCase; } cases[] = {
        {"ABCDEF", "ABC", 0, 0}, {"ABC", "ABCDEF", -1, -1}, {"ABC", "ABC", 0, 0},
        {"abc", "ABC", 1, 0},    {"ABD", "ABC", 1, 1},
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(StrCompare(c.a, c.b)), c.sign) << c.a << " " << c.b;
        EXPECT_EQ(sign(StrCompareNoCase(c.a, c.b)), c.signNoCase) << c.a << " " << c.b;
    }

    CString s;
    std::string longText(1000, 'x');
    CopyToCString(s, longText.c_str());
    EXPECT_EQ(s.GetLength(), 1000);
}

TEST(StringHelpers, FormatDosDate)
{
    auto date = [](unsigned year, unsigned month, unsigned day) {
        return static_cast<unsigned short>((year << 9) | (month << 5) | day);
    };
    // Years count from 1980, so 18 is 1998 and the seven-bit maximum 127 is 2107. Months outside 1
    // to 12 are shown as Jan, and day 0 as 01.
    struct { unsigned short date; const char* text; } cases[] = {
        {date(18, 7, 4), "Jul-04-1998"}, {date(0, 1, 1), "Jan-01-1980"},
        {date(44, 12, 31), "Dec-31-2024"}, {date(20, 0, 0), "Jan-01-2000"},
        {date(127, 13, 15), "Jan-15-2107"},
    };
    for (const auto& c : cases) {
        // Eleven characters and the terminator fill this exactly.
        char buffer[12];
        std::memset(buffer, '#', sizeof buffer);
        FormatDosDate(buffer, c.date);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(StringHelpers, ThousandsSeparators)
{
    struct { const char* in; const char* out; } cases[] = {
        {"1234567", "1,234,567"}, {"123", "123"}, {"1234", "1,234"},
        {"", ""},                 {"123456", "123,456"}, {"1000000000", "1,000,000,000"},
    };
    for (const auto& c : cases) {
        char buffer[20];
        std::strcpy(buffer, c.in);
        EXPECT_TRUE(InsertThousandsSeparators(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, c.out);
    }
    // The grouped text needs ten bytes with its terminator; with only eight the digits must stay
    // unchanged.
    char tight[8] = "1234567";
    EXPECT_FALSE(InsertThousandsSeparators(tight, sizeof tight));
    EXPECT_STREQ(tight, "1234567");
}

TEST(StringHelpers, KindsAndIcons)
{
    // Kind and icon are looked up separately: x.lha shares its icon with zip files but not their
    // kind. The last extension decides, and a name without a dot is looked up whole, so plain zip
    // gives 7.
    struct { const char* name; int kind; int icon; } cases[] = {
        {"README", 5, 0},     {"SETUP.EXE", 6, 40}, {"OLD.ZIP", 7, 100}, {"NOTES.Z", 5, 0},
        {"run.Bat", 6, 40},   {"a.b.com", 6, 40},   {"page.HTM", 5, 880}, {"x.lha", 5, 100},
        {"zip", 7, 100},      {"", 5, 0},            {"tail.", 5, 0},      {"c.ini", 5, 20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileKind(c.name), c.kind) << c.name;
        EXPECT_EQ(GetFileIconOffset(c.name), c.icon) << c.name;
    }
    EXPECT_EQ(KindOfExtension(""), 5);
    EXPECT_EQ(KindOfExtension("ZiP"), 7);
    EXPECT_EQ(KindOfExtension("zipx"), 5);
}

TEST(StringHelpers, MatchWildcard)
{
    struct { const char* mask; const char* name; int match; } cases[] = {
        {"*.*", "A.TXT", 1}, {"*.*", "A.", 1},       {"*.*", "A", 0},
        {"*", "ANY.NAME", 1}, {"*", "X", 1},          {"*.ZIP", "X.zip", 1},
        {"*.ZIP", "X.Y.ZIP", 0}, {"A?C", "A.C", 0},   {"A?C", "abc", 1},
        {"", "", 1},         {"", "A", 0},            {"?.TXT", "A.TXT", 1},
        {"??.TXT", "A.TXT", 1}, {"A*.T?T", "ABC.TXT", 1}, {"A*.T?T", "B.TXT", 0},
        {"NAME", "name", 1}, {"NAME", "NAMES", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchWildcard(c.mask, c.name), c.match) << c.mask << " ~ " << c.name;
}

TEST(NameOrder, OneCaseInsensitiveOrder)
{
    // The underscore (0x5F) comes before a letter, which fits folding to lower case (a is 0x61);
    // folded to upper case, A (0x41) would come first.
    struct { const char* a; const char* b; int sign; } cases[] = {
        {"abc", "ABC", 0}, {"a", "B", -1}, {"B", "a", 1}, {"ab", "abc", -1},
        {"_x", "ax", -1},  {"\xC9t\xE9", "\xE9T\xC9", 0},  // accented letters fold like ASCII
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(CompareNames(c.a, c.b)), c.sign) << c.a << " " << c.b;
        // Both functions must agree, or a name could be found equal in one place and sorted apart
        // in another.
        EXPECT_EQ(NamesEqual(c.a, c.b), c.sign == 0);
    }
    EXPECT_EQ(CompareNamesN("abcX", "ABCy", 3), 0);
}
}
