// CHelpFrameStandIn: what the application keeps as its help frame until the
// movie help window exists. It has the help frame's operations (made once,
// shown again, a topic shown or played) and records what it was asked, so
// that the help commands can be followed end to end.
#pragma once

#include <windows.h>

#include <string>

class CHelpFrameStandIn
{
public:
    BOOL Create();
    void Show(int mode);
    void ShowTopic(const char* topic);
    void ShowTopicAndPlay(const char* topic);

    std::string m_strTopic;   // the last topic asked for
    BOOL m_bPlay = FALSE;     // whether it was played
    int m_nShown = 0;         // times shown again after its creation
    int m_nTopics = 0;        // topics asked for
};
