/*
 * Table-driven checks of the Finder's rules, called as plain functions without a window or
 * document: which keys commit the criteria text, what a commit does to the filter, how a mask is
 * lower-cased and how the title is built.
 */
#include "views/FindRules.h"

#include <gtest/gtest.h>

TEST(FindRulesTest, OnlyTabAndEnterCommit)
{
    for (unsigned key : {9u, 13u})
        EXPECT_TRUE(IsCommitKey(key)) << key;
    for (unsigned key : {0u, 27u, 32u, 46u, 65u})
        EXPECT_FALSE(IsCommitKey(key)) << key;
}

TEST(FindRulesTest, CommitSetsTheFilterOnlyFromTextWhileThereIsNone)
{
    // The text counts only while the filter is empty: "*.zip" then sets it, but over an existing
    // filter the same text gives clearOnly.
    struct Case
    {
        bool filterEmpty;
        const char* text;
        CriteriaCommit commit;
        bool onFocusLoss;
    };
    const Case cases[] = {
        {true, "*.zip", CriteriaCommit::setFilter, true},
        {true, "", CriteriaCommit::clearOnly, false},
        {false, "*.zip", CriteriaCommit::clearOnly, false},
        {false, "", CriteriaCommit::clearOnly, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommitAction(c.filterEmpty, c.text), c.commit) << c.filterEmpty << " '" << c.text << "'";
        EXPECT_EQ(CommitsOnFocusLoss(c.filterEmpty, c.text), c.onFocusLoss) << c.filterEmpty << " '" << c.text << "'";
    }
}

TEST(FindRulesTest, MaskLettersBecomeLowerCase)
{
    // The byte 0xC4 comes back unchanged while the ASCII letters after it are folded.
    const std::pair<const char*, const char*> cases[] = {
        {"*.ZIP", "*.zip"}, {"*.zip", "*.zip"}, {"Data?.ZiP", "data?.zip"}, {"", ""}, {"\xC4*.ZIP", "\xC4*.zip"}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(NormaliseFindMask(in), out) << in;
}

TEST(FindRulesTest, TitleShowsTheFilterInBrackets)
{
    EXPECT_EQ(FinderTitle(""), "Finder");
    EXPECT_EQ(FinderTitle("*.zip"), "Finder - [ *.zip ]");
}
