/*
 * Pins down the behaviour of CString at its edges: positions outside the string, edits in place,
 * formatted text longer than usual and direct access to the buffer. Searches return zero-based
 * positions or -1. The editing tests apply several calls to one string in sequence, so each
 * expected value depends on the steps before it.
 */
#include "framework/framework.h"

#include <gtest/gtest.h>

namespace
{
TEST(String, SubstringsClampToTheString)
{
    CString s = "Archive.zip";
    // Counts beyond the end are cut and a negative count gives nothing. Mid(-2, 3) moves its start
    // to 0 but keeps the count of 3, hence "Arc".
    struct
    {
        CString got;
        const char* want;
    } cases[] = {
        {s.Left(7), "Archive"},   {s.Left(50), "Archive.zip"}, {s.Left(-1), ""},
        {s.Right(3), "zip"},      {s.Right(50), "Archive.zip"}, {s.Mid(8), "zip"},
        {s.Mid(8, 50), "zip"},    {s.Mid(50), ""},              {s.Mid(-2, 3), "Arc"},
        {s.SpanExcluding("."), "Archive"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(String, Searches)
{
    CString s = "C:\\Dir\\Sub\\file.txt";
    EXPECT_EQ(s.Find('\\'), 2);
    // The search starts at 3, past the first backslash, but the result still counts from the start
    // of the string.
    EXPECT_EQ(s.Find('\\', 3), 6);
    EXPECT_EQ(s.Find("Sub"), 7);
    EXPECT_EQ(s.Find("sub"), -1);
    EXPECT_EQ(s.Find('x', 100), -1);
    EXPECT_EQ(s.ReverseFind('\\'), 10);
    EXPECT_EQ(s.ReverseFind('?'), -1);
    // Finds the earliest character from the set: the colon at 1 comes before the dot.
    EXPECT_EQ(s.FindOneOf(".:"), 1);
}

TEST(String, CaseTrimAndEdits)
{
    CString s = "  Mixed Case\t\r\n";
    s.TrimRight();
    EXPECT_EQ(s, "  Mixed Case");
    s.TrimLeft();
    EXPECT_EQ(s, "Mixed Case");
    // Works on a copy because MakeUpper changes the string it is called on.
    EXPECT_EQ(CString(s).MakeUpper(), "MIXED CASE");
    EXPECT_EQ(CString(s).MakeLower(), "mixed case");
    EXPECT_EQ(s.CompareNoCase("MIXED case"), 0);
    EXPECT_LT(s.CompareNoCase("mixed cases"), 0);
    EXPECT_GT(s.Compare("Mixed"), 0);

    CString path = "\\\\a\\b\\\\";
    // Strips the whole run of trailing backslashes, not just one.
    path.TrimRight('\\');
    EXPECT_EQ(path, "\\\\a\\b");
    path.TrimLeft("\\");
    EXPECT_EQ(path, "a\\b");

    CString edit = "one two one";
    EXPECT_EQ(edit.Replace("one", "three"), 2);
    EXPECT_EQ(edit, "three two three");
    EXPECT_EQ(edit.Remove('e'), 4);
    EXPECT_EQ(edit, "thr two thr");
    edit.Insert(0, '[');
    // A position past the end is taken as the end, so this appends.
    edit.Insert(100, "]");
    EXPECT_EQ(edit, "[thr two thr]");
    // Removes indexes 1 to 4, "thr " with its space.
    edit.Delete(1, 4);
    EXPECT_EQ(edit, "[two thr]");
}

TEST(String, FormatAndBuffers)
{
    CString s;
    s.Format("%s has %d members (%05.1f%%)", "a.zip", 12, 7.25);
    // 7.25 lies exactly between two tenths and is rounded to the even 7.2; the width of 5 is
    // filled with zeros.
    EXPECT_EQ(s, "a.zip has 12 members (007.2%)");
    std::string long_text(5000, 'L');
    s.Format("%s!", long_text.c_str());
    EXPECT_EQ(s.GetLength(), 5001);
    s.AppendFormat("%c", '?');
    EXPECT_EQ(s.Right(2), "!?");

    CString buffer;
    char* p = buffer.GetBuffer(260);
    strcpy(p, "C:\\Temp");
    // Without a length, the new one is found from the terminator that strcpy wrote, not from the
    // 260 requested.
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer, "C:\\Temp");
    EXPECT_EQ(buffer.GetLength(), 7);
    p = buffer.GetBuffer(0);
    p[2] = '/';
    // An explicit length cuts the text to three characters, whatever follows in the buffer.
    buffer.ReleaseBuffer(3);
    EXPECT_EQ(buffer, "C:/");
}

TEST(String, ConcatenationAndComparison)
{
    CString a = "abc";
    CString b = a + '\\' + "def" + CString("!");
    EXPECT_EQ(b, "abc\\def!");
    // A string sorts before a longer one that starts with it.
    EXPECT_TRUE(a < b);
    EXPECT_TRUE("abc" == a);
    EXPECT_TRUE(a != "ABC");
    const char* raw = a;
    EXPECT_STREQ(raw, "abc");
    EXPECT_EQ(CString('-', 3), "---");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    // The cast selects the character pointer constructor, which turns null into an empty string.
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
}
}
