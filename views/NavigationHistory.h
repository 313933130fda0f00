// CNavigationHistory: the Back/Forward ring of an Explorer or Navigator
// window. Forty paths in a ring with the indexes of the oldest, the newest
// and the current entry (-1 before the first visit). A visit stores its path
// one step ahead of the current entry, forgetting what lay ahead; when the
// ring is full the oldest entry gives way. While a history entry is being
// opened the window adds nothing, so stepping never grows the ring.
#pragma once

#include <array>
#include <string>
#include <vector>

enum HistoryCommand : unsigned
{
    ID_HISTORY_FORWARD = 33189,
    ID_HISTORY_BACK = 33190,
    ID_HISTORY_BACK_FIRST = 33193,     // + n: the entry n+1 steps back
    ID_HISTORY_FORWARD_FIRST = 33202,  // + n: the entry n+1 steps forward
};

enum class HistoryDirection { back, forward };

// One entry of a hold menu: its command and the ring entry it opens.
struct HistoryMenuEntry
{
    unsigned command;
    int index;
    std::string path;
};

class CNavigationHistory
{
public:
    static constexpr int kCapacity = 40;
    // Entries a hold menu offers in each direction.
    static constexpr int kMenuEntries = 9;

    // Stores a visited path, unless a history entry is being opened.
    void Add(const std::string& path);

    // One step from index i; -1 when there is none.
    int StepBack(int i) const;
    int StepForward(int i) const;
    // n steps from i; -1 when the ring ends before.
    int Step(int i, HistoryDirection direction, int n) const;

    bool CanGoBack() const;
    bool CanGoForward() const;

    // Up to nine entries from the current one in a direction, nearest first.
    std::vector<HistoryMenuEntry> MenuEntries(HistoryDirection direction) const;

    // The direction and step count of a history command (Back, Forward or a
    // hold-menu entry); false for any other command.
    static bool DecodeCommand(unsigned command, HistoryDirection& direction, int& steps);

    // Whether a history command has an entry to open (its command UI).
    bool IsCommandEnabled(unsigned command) const;
    // The path a history command opens, made current with the opening flag
    // set (see BeginOpen); "" for another command or no entry.
    std::string BeginCommand(unsigned command);

    // Opening entry(i, direction, n): makes the entry n steps away current and
    // sets the opening flag; gives its path, or "" (and changes nothing) when
    // there is no such entry. EndOpen clears the flag.
    std::string BeginOpen(HistoryDirection direction, int steps);
    void EndOpen() { m_bOpening = false; }
    // An entry that opened nothing (its place is gone): the current entry
    // goes back to the one the window still shows.
    void CancelOpen(int current)
    {
        if (current >= -1 && current < kCapacity)
            m_nCurrent = current;
        m_bOpening = false;
    }
    bool IsOpeningEntry() const { return m_bOpening; }

    int Oldest() const { return m_nOldest; }
    int Newest() const { return m_nNewest; }
    int Current() const { return m_nCurrent; }
    const std::string& PathAt(int i) const { return m_paths[i]; }

private:
    int Advance(int i);

    int m_nOldest = 0;
    int m_nNewest = -1;
    int m_nCurrent = -1;
    bool m_bOpening = false;
    std::array<std::string, kCapacity> m_paths;
};
