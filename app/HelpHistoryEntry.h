// One topic of the help viewer's history, in a list oldest first. A new
// entry after an older one drops that one's newer entries; an entry takes
// its newer ones with it when it goes.
#pragma once

#include <string>

class CHelpHistoryEntry
{
public:
    // kind 1: shown by jumping to the label and playing; 0: by label only.
    CHelpHistoryEntry(CHelpHistoryEntry* previous, const char* topic, int kind);
    ~CHelpHistoryEntry();
    CHelpHistoryEntry(const CHelpHistoryEntry&) = delete;
    CHelpHistoryEntry& operator=(const CHelpHistoryEntry&) = delete;

    bool Plays() const { return (m_nKind & 0xFF) == 1; }

    std::string m_strTopic;
    CHelpHistoryEntry* m_pNext = nullptr;
    CHelpHistoryEntry* m_pPrev = nullptr;
    int m_nKind = 0;
};
