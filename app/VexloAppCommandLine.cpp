// The first pass over the command line.
#include "app/FirstSwitch.h"
#include "app/VexloApp.h"

#include <cstring>

BOOL CVexloApp::ParseFirstSwitch(char* path)
{
    m_bNoUI = m_bSilent = m_bDownload = FALSE;
    m_bExplorerSwitch = m_bNavigatorSwitch = m_bControlSwitch = FALSE;
    path[0] = '\0';
    FirstSwitch found = ScanFirstSwitch(m_lpCmdLine != nullptr ? m_lpCmdLine : "", MAX_PATH);
    switch (found.letter) {
    case 'c':
        m_bControlSwitch = TRUE;
        break;
    case 'e':
        m_bExplorerSwitch = TRUE;
        break;
    case 'v':
        m_bNavigatorSwitch = TRUE;
        break;
    case 'n':
        m_bNoUI = TRUE;
        break;
    case 's':
        m_bSilent = TRUE;
        break;
    default:
        break;
    }
    lstrcpynA(path, found.path.c_str(), MAX_PATH);
    // Downloads handed over by a browser and "/q" come with the DDE client.
    return FALSE;
}
