#include "app/HelpHistoryEntry.h"

CHelpHistoryEntry::CHelpHistoryEntry(CHelpHistoryEntry* previous, const char* topic, int kind)
    : m_strTopic(topic != nullptr ? topic : ""), m_nKind(kind)
{
    if (previous == nullptr)
        return;
    delete previous->m_pNext;
    previous->m_pNext = this;
    m_pPrev = previous;
}

CHelpHistoryEntry::~CHelpHistoryEntry()
{
    // Newest first, so that a long history is not freed by deep recursion.
    while (m_pNext != nullptr) {
        CHelpHistoryEntry* newest = m_pNext;
        while (newest->m_pNext != nullptr)
            newest = newest->m_pNext;
        delete newest;
    }
    if (m_pPrev != nullptr)
        m_pPrev->m_pNext = nullptr;
}
