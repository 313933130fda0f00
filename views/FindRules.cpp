/*
 * Keeps the decisions about committing criteria free of windows, as functions of the filter state
 * and the edit's text.
 */
#include "views/FindRules.h"

bool IsCommitKey(unsigned key)
{
    return key == 9 || key == 13;
}

// An empty filter with "*.txt" typed gives setFilter; the same text over an existing filter gives
// clearOnly.
CriteriaCommit CommitAction(bool filterEmpty, const std::string& editText)
{
    return filterEmpty && !editText.empty() ? CriteriaCommit::setFilter : CriteriaCommit::clearOnly;
}

bool CommitsOnFocusLoss(bool filterEmpty, const std::string& editText)
{
    return filterEmpty && !editText.empty();
}

std::string NormaliseFindMask(const std::string& mask)
{
    std::string out = mask;
    // ASCII only: a mask's other bytes are the code page's and stay as typed.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string FinderTitle(const std::string& filter)
{
    if (filter.empty())
        return "Finder";
    return "Finder - [ " + filter + " ]";
}
