/*
 * Records each help request in plain members and opens no window, so creation has nothing that can
 * fail.
 */
#include "app/HelpFrameStandIn.h"

BOOL CHelpFrameStandIn::Create()
{
    return TRUE;
}

void CHelpFrameStandIn::Show(int)
{
    ++m_nShown;
}

void CHelpFrameStandIn::ShowTopic(const char* topic)
{
    m_strTopic = topic != nullptr ? topic : "";
    m_bPlay = FALSE;
    ++m_nTopics;
}

void CHelpFrameStandIn::ShowTopicAndPlay(const char* topic)
{
    ShowTopic(topic);
    m_bPlay = TRUE;
}
