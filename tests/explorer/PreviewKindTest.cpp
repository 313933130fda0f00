// The preview kind of a name, the picture error texts and the bytes a
// preview may show.
#include "views/PreviewKind.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(PreviewKind, ByExtension)
{
    struct Case
    {
        std::string name;
        int kind;
    };
    const Case cases[] = {
        // Every row of the table, in its order.
        {"a.ini", 2}, {"a.htm", 2}, {"a.html", 2}, {"a.cpp", 2}, {"a.c", 2}, {"a.h", 2},
        {"a.cxx", 2}, {"a.hxx", 2}, {"a.rc", 2}, {"a.exe", 3}, {"a.com", 3}, {"a.dll", 3},
        {"a.doc", 4}, {"a.bat", 2}, {"a.sys", 2}, {"a.txt", 2}, {"a.bmp", 5}, {"a.jpg", 6},
        {"a.jpeg", 6}, {"a.gif", 7}, {"a.wav", 8},
        // A name without a dot is its own extension.
        {"readme", 1}, {"txt", 2}, {"GIF", 7},
        // Case does not matter, the length does.
        {"PHOTO.JPEG", 6}, {"x.jpe", 1}, {"x.jp", 1}, {"x.htmlx", 1}, {"x.tx", 1},
        // The last dot counts; a trailing dot leaves nothing to match.
        {"a.", 1}, {"notes.txt.bak", 1}, {"archive.old.txt", 2}, {".gif", 7}, {"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPreviewKind(c.name.c_str()), c.kind) << c.name;
    EXPECT_EQ(GetPreviewKind(nullptr), 1);
    EXPECT_EQ(PreviewKindTable.size(), 21u);
}

TEST(PreviewKind, OnlyTheFirst260CharactersAreSearchedForTheDot)
{
    const std::string padding(256, 'n');
    EXPECT_EQ(GetPreviewKind((padding + ".txt").c_str()), 2);   // the dot is the 257th character
    // The dot is the 261st character: unseen, the whole name is matched.
    EXPECT_EQ(GetPreviewKind((padding + "nnnn.txt").c_str()), 1);
    // Only the 257th is seen: the extension is "gif.txt".
    EXPECT_EQ(GetPreviewKind((padding + ".gif.txt").c_str()), 1);
}

TEST(PreviewKind, PicturesAndTheirErrors)
{
    EXPECT_STREQ(PictureErrorText(5), "Unsupported Bitmap format");
    EXPECT_STREQ(PictureErrorText(6), "Invalid JPEG format");
    EXPECT_STREQ(PictureErrorText(7), "Invalid GIF format");
    for (int kind : {0, 1, 2, 3, 4, 8}) {
        EXPECT_STREQ(PictureErrorText(kind), "") << kind;
        EXPECT_FALSE(IsPictureKind(kind)) << kind;
    }
}

TEST(PreviewKind, APreviewShowsWhatWasReadAtMostItsBuffer)
{
    EXPECT_EQ(PreviewLength(10, 100), 10u);   // the file shrank
    EXPECT_EQ(PreviewLength(100, 100), 100u);
    EXPECT_EQ(PreviewLength(200, 100), 100u);   // the stated size lied
}
}
