// What the main frame's menu commands reach through the program's later
// windows: the guides, the options sheet, the Finder and the "Open" dialog
// are filled in by the wiring once they exist. A command whose hook is
// empty is disabled. The font dialog is a hook too, so that tests can
// answer it; empty, it runs the system's ChooseFont.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <string>

class CFrameWnd;

struct MainFrameHooks
{
    std::function<void()> extractGuide;     // 107
    std::function<void()> zipGuide;         // 33040
    std::function<void()> updateDialog;     // 32816
    std::function<void()> options;          // 32784
    // 57671: makes a new Finder; the frame then tells the active child.
    std::function<void()> newFinder;
    // 57601: TRUE with the chosen path on OK.
    std::function<BOOL(std::string& path)> openDialog;
    std::function<BOOL(CHOOSEFONTA& choose)> chooseFont;
};

// Replaces the hooks; returns the ones replaced.
MainFrameHooks SetMainFrameHooks(MainFrameHooks hooks);
const MainFrameHooks& GetMainFrameHooks();
