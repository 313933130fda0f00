/*
 * Moves indexes round a fixed ring of paths, so that no entry is ever shifted. Add writes one
 * place after the current entry, and the oldest and newest indexes bound every step. BeginOpen
 * makes an entry current before the window has opened it, and Add then does nothing until EndOpen
 * or CancelOpen; a caller that may have to cancel must read Current beforehand.
 */
#include "views/NavigationHistory.h"

int CNavigationHistory::Advance(int i)
{
    const int next = i + 1 == kCapacity ? 0 : i + 1;
    // Running into the oldest entry means the ring is full: from 39 with the oldest at 0, next is
    // 0 and the oldest moves to 1. The test for -1 exempts the first visit, whose next is also 0
    // though nothing is stored yet.
    if (i != -1 && next == m_nOldest)
        m_nOldest = m_nOldest + 1 == kCapacity ? 0 : m_nOldest + 1;
    // Entries that lay ahead keep their text in the array, but StepForward now stops here.
    m_nNewest = next;
    return next;
}

void CNavigationHistory::Add(const std::string& path)
{
    if (m_bOpening)
        return;
    m_nCurrent = Advance(m_nCurrent);
    m_paths[m_nCurrent] = path;
}

int CNavigationHistory::StepBack(int i) const
{
    if (i < 0 || i == m_nOldest)
        return -1;
    return i == 0 ? kCapacity - 1 : i - 1;
}

int CNavigationHistory::StepForward(int i) const
{
    if (i < 0 || i == m_nNewest)
        return -1;
    return i + 1 == kCapacity ? 0 : i + 1;
}

int CNavigationHistory::Step(int i, HistoryDirection direction, int n) const
{
    // An n of 0 or less gives i back unchanged, which is why BeginOpen also rejects step counts
    // below 1.
    for (; n > 0 && i != -1; --n)
        i = direction == HistoryDirection::back ? StepBack(i) : StepForward(i);
    return i;
}

bool CNavigationHistory::CanGoBack() const
{
    return StepBack(m_nCurrent) != -1;
}

bool CNavigationHistory::CanGoForward() const
{
    return StepForward(m_nCurrent) != -1;
}

std::vector<HistoryMenuEntry> CNavigationHistory::MenuEntries(HistoryDirection direction) const
{
    const unsigned first = direction == HistoryDirection::back ? ID_HISTORY_BACK_FIRST : ID_HISTORY_FORWARD_FIRST;
    std::vector<HistoryMenuEntry> entries;
    int i = m_nCurrent;
    for (int n = 0; n < kMenuEntries; ++n) {
        i = Step(i, direction, 1);
        if (i == -1)
            break;
        entries.push_back({first + n, i, m_paths[i]});
    }
    return entries;
}

bool CNavigationHistory::DecodeCommand(unsigned command, HistoryDirection& direction, int& steps)
{
    if (command == ID_HISTORY_BACK || command == ID_HISTORY_FORWARD) {
        direction = command == ID_HISTORY_BACK ? HistoryDirection::back : HistoryDirection::forward;
        steps = 1;
        return true;
    }
    // The nine back commands run from 33193 to 33201, right up to the first forward one at 33202,
    // so a larger kMenuEntries would make the ranges overlap. Command 33195 decodes to 3 steps
    // back.
    if (command >= ID_HISTORY_BACK_FIRST && command < ID_HISTORY_BACK_FIRST + kMenuEntries) {
        direction = HistoryDirection::back;
        steps = static_cast<int>(command - ID_HISTORY_BACK_FIRST) + 1;
        return true;
    }
    if (command >= ID_HISTORY_FORWARD_FIRST && command < ID_HISTORY_FORWARD_FIRST + kMenuEntries) {
        direction = HistoryDirection::forward;
        steps = static_cast<int>(command - ID_HISTORY_FORWARD_FIRST) + 1;
        return true;
    }
    return false;
}

std::string CNavigationHistory::BeginOpen(HistoryDirection direction, int steps)
{
    const int target = Step(m_nCurrent, direction, steps);
    if (target == -1 || steps < 1)
        return {};
    m_nCurrent = target;
    m_bOpening = true;
    return m_paths[target];
}

bool CNavigationHistory::IsCommandEnabled(unsigned command) const
{
    HistoryDirection direction;
    int steps;
    return DecodeCommand(command, direction, steps) && Step(m_nCurrent, direction, steps) != -1;
}

std::string CNavigationHistory::BeginCommand(unsigned command)
{
    HistoryDirection direction;
    int steps;
    if (!DecodeCommand(command, direction, steps))
        return {};
    return BeginOpen(direction, steps);
}
