// The folders that calls of the current run have made or found, so that
// extracting item after item into the same folders does not ask the file
// system about each one again (under Wine each question is a path lookup of
// several system calls, a fifth of the cost of making a small file).
// Cleared when a run begins or ends; a folder removed during the run shows
// when a file cannot be made in it, and the caller then clears and asks anew.
#pragma once

#include <string>
#include <unordered_set>

class KnownFolders
{
public:
    bool Contains(const std::string& folder) const { return m_folders.count(folder) != 0; }
    void Add(const std::string& folder) { m_folders.insert(folder); }
    void Clear() { m_folders.clear(); }

private:
    std::unordered_set<std::string> m_folders; // as the paths were spelt
};
