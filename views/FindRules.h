// The Finder's plain rules: which keys commit the criteria, what a commit
// does, when leaving the edit commits, the mask as it becomes the filter,
// and the document title over a filter.
#pragma once

#include <string>

// What committing the criteria does besides emptying the list.
enum class CriteriaCommit
{
    clearOnly,   // the list is emptied, the filter stays
    setFilter,   // the edit's text becomes the filter
};

// Tab (9) and Enter (13) commit; other keys do nothing.
bool IsCommitKey(unsigned key);
CriteriaCommit CommitAction(bool filterEmpty, const std::string& editText);
// Leaving the edit commits only text that is not yet the filter: once the
// filter is set, leaving must not empty the results.
bool CommitsOnFocusLoss(bool filterEmpty, const std::string& editText);
// Letters become lower case ("*.ZIP" -> "*.zip"); the rest stays.
std::string NormaliseFindMask(const std::string& mask);
// "Finder" without a filter, else "Finder - [ filter ]".
std::string FinderTitle(const std::string& filter);
