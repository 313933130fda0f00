// Both passes over the command line and the hand-over of a second start.
// The text is read by the plain functions of FirstSwitch.h; this file acts
// on what they find.
#include "app/ControlPanelPlacement.h"
#include "app/DdeLink.h"
#include "app/FirstSwitch.h"
#include "app/VexloApp.h"
#include "app/base/WindowOptionRecord.h"
#include "engine/job/ZipObject.h"

#include <string>

namespace
{
// One request to the running instance; false when none answered.
bool SendToRunningInstance(const std::string& command)
{
    const bool answered = CDdeLink::Connect() != FALSE;
    if (answered && !command.empty())
        CDdeLink::Execute(command.c_str());
    CDdeLink::Disconnect();
    return answered;
}
}

BOOL CVexloApp::ParseFirstSwitch(char* path)
{
    m_bNoUI = m_bSilent = m_bDownload = FALSE;
    m_bExplorerSwitch = m_bNavigatorSwitch = m_bControlSwitch = FALSE;
    path[0] = '\0';
    const std::string line = m_lpCmdLine != nullptr ? m_lpCmdLine : "";

    // A zip path that is the whole line is a browser's download.
    if (MoveDownload(path, StripEnclosingQuotes(line).c_str(), TRUE)) {
        if (SendToRunningInstance(DdeOpenCommand("[NSOPEN(", path)))
            return TRUE;
        m_bDownload = TRUE;
        return FALSE;
    }
    if (IsBlankCommandLine(line.c_str()))
        return FALSE;

    const FirstSwitch found = ScanFirstSwitch(line, MAX_PATH);
    switch (found.letter) {
    case 'c': m_bControlSwitch = TRUE; break;
    case 'e': m_bExplorerSwitch = TRUE; break;
    case 'v': m_bNavigatorSwitch = TRUE; break;
    case 'n': m_bNoUI = TRUE; break;
    case 's': m_bSilent = TRUE; break;
    case 'q':
        // The running instance zips onto the target; only a target that
        // arrived is followed by the request. This start ends either way.
        if (CDdeLink::Connect() && CDdeLink::Poke("[TARGET]", found.path.c_str()))
            CDdeLink::Execute("[EXECUTEZIP()]");
        CDdeLink::Disconnect();
        return TRUE;
    default: break;
    }
    lstrcpynA(path, found.path.c_str(), MAX_PATH);
    return FALSE;
}

void CVexloApp::HandOverSecondStart()
{
    const std::string command = HandOverCommand(m_bExplorerSwitch, m_bNavigatorSwitch, m_bControlSwitch,
                                                m_szCommandPath, IsBlankCommandLine(m_lpCmdLine));
    // Anything else ("/n", "/s", a Keenpack switch, a plain path) is dropped.
    if (!command.empty())
        SendToRunningInstance(command);
}

BOOL CVexloApp::ProcessCommandLine()
{
    const CommandLineRequest request = ScanCommandLine(m_lpCmdLine != nullptr ? m_lpCmdLine : "", MAX_PATH);
    g_ZipObject.m_jobKind = request.keenpackMode;
    m_bDownload = request.download;
    m_bExplorerSwitch = request.explorer;
    m_bControlSwitch = request.controlPanel;
    m_bNavigatorSwitch = request.navigator;
    lstrcpynA(m_szCommandPath, request.path.c_str(), MAX_PATH);
    const char* path = m_szCommandPath;
    switch (DecideCommandLine(request)) {
    case CommandLineAction::openDownload:
        // The option as read: values other than 0, 2 and 3 open nothing.
        OpenZipByKind(path, m_nBrowserEnvironment);
        return TRUE;
    case CommandLineAction::openExplorer:
        OpenExplorerView(path, nullptr, &g_ExplorerWindowOptions, m_bReuseWindows, nullptr);
        return TRUE;
    case CommandLineAction::openControlPanel:
        PlaceControlPanel(g_ZipObject.m_controlPanelLeft, g_ZipObject.m_controlPanelTop);
        OpenExplorerView(path, nullptr, &g_ControlPanelWindowOptions, m_bReuseWindows, nullptr);
        return TRUE;
    case CommandLineAction::openNavigator:
        ShowWindowKind(kWindowMainFrame, 1);
        OpenNavigatorView(*path != '\0' ? path : "c:\\", nullptr, m_bReuseWindows, nullptr);
        return TRUE;
    case CommandLineAction::keenpack:
        return CheckKeenpackUpdate(m_szCommandPath);
    case CommandLineAction::refuse:
        break;
    }
    return FALSE;
}
