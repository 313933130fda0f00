/*
 * Checks that a system error code yields text without a trailing newline.
 */
#include "framework/Win32Error.h"

#include <gtest/gtest.h>

TEST(Win32ErrorText, SystemTextWithoutLineBreak)
{
    std::string text = Win32ErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
}
