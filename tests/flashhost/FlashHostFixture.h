// What the host tests share: a host window built on CFlashWnd, the small
// movies they play, and the WM_FSCOMMAND copies waiting for a window.
#pragma once

#include "SwfFixtureWriter.h"
#include "app/FlashWnd.h"
#include "app/PlayerWindow.h"
#include "app/base/ProgramMessages.h"

#include <windows.h>

#include <string>
#include <vector>

class CTestFlashWnd : public CFlashWnd
{
public:
    BOOL Create() override
    {
        return CreateEx(0, nullptr, "Flash Host Test", WS_POPUP, 10, 10, 200, 150, nullptr, m_hMenu);
    }
    HMENU m_hMenu = nullptr;
};

// The arguments of the WM_FSCOMMAND messages waiting for the window, freed.
inline std::vector<std::string> TakeFSCommands(HWND hWnd)
{
    std::vector<std::string> taken;
    MSG msg;
    while (::PeekMessageA(&msg, hWnd, WM_FSCOMMAND, WM_FSCOMMAND, PM_REMOVE))
        taken.push_back(CFlashWnd::TakeFSCommand(msg.wParam).get());
    return taken;
}

// width x height with one red square, frames frames, looping; each frame
// in sends gives its actions.
inline std::vector<uint8_t> FixtureMovie(int width, int height, int frames = 1,
                                         const std::vector<std::pair<int, CSwfActionWriter>>& actions = {},
                                         uint16_t rate = 12 << 8)
{
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(200, 200, 600, 600, {255, 0, 0}));
    w.Place(1, 1);
    for (int frame = 0; frame < frames; ++frame) {
        for (const auto& [at, writer] : actions) {
            if (at == frame)
                w.Actions(writer);
        }
        w.ShowFrame();
    }
    w.End();
    return w.Movie(width, height, rate, static_cast<uint16_t>(frames));
}

inline std::string AsText(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}
