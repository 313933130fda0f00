// The program's player: the engine's SPlayer bound to one host window. It
// answers the engine's calls (timers, the window's rectangle, the movie
// loader, the movie's commands, the cursor) and keeps the image of the
// screen under the window that the movie is drawn over.
#pragma once

#include "platform/swf/SPlayer.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

class PlayerWindow : public SPlayer
{
public:
    PlayerWindow();
    ~PlayerWindow() override;

    void AttachWindow(HINSTANCE hInstance, HWND hWnd);
    void SetCurrentDC(HDC dc) { m_hCurrentDC = dc; }
    HDC CurrentDC() const { return m_hCurrentDC; }
    void CaptureBackground();
    void DropBuffers();
    int RebuildBuffers(BOOL update) override;
    void CopyBackground();

    // The clipboard's Unicode text without its line feeds; null when the
    // clipboard cannot be opened or holds none.
    std::unique_ptr<wchar_t[]> GetClipboardText();
    // Puts the text on the clipboard for the host window; nothing for an empty one.
    void SetClipboardText(const wchar_t* text);

    int StartTimers(int frameInterval, int caretInterval) override;
    void StopTimers() override;
    void InvalidateWindow(const RECT* rect) override;
    void GetPlayerRect(SRECT* rect) override;
    void ResizeWindow(int width, int height) override;
    void PostURL(const char* url, const char* target, int bodyLength, const char* body,
                 void* notifyData) override;
    void StreamGetURL(const char* url, const char* target, void* notifyData) override;
    void StreamClosed(SStream* stream) override;
    void ProcessFSCommand(const char* command, const char* argument) override;
    void UpdateMenuState(const SMenuState* state) override;
    BOOL UpdateCursor() override;

    HWND HostWindow() const { return m_hWnd; }

    CBitBuffer m_background;     // the screen under the host window
    BYTE m_bFixedLayout = FALSE; // report m_rcFixed, ignore the engine's resizes
    RECT m_rcFixed{};
    POINT m_ptSlide{};           // source point of the slide painting
    HCURSOR m_hArrow = nullptr;
    HCURSOR m_hZoomHand = nullptr;
    HCURSOR m_hButtonHand = nullptr;
    HCURSOR m_hIBeam = nullptr;

private:
    void LoadResource(const char* name, void* notifyData);
    void LoadFile(const char* url, const char* path, void* notifyData);

    HWND m_hWnd = nullptr;
    UINT_PTR m_nFrameTimer = 0;
    UINT_PTR m_nCaretTimer = 0;
    HDC m_hCurrentDC = nullptr;
    HMENU m_hSavedMenu = nullptr;
    std::string m_strName;
};

constexpr int kPlayerZoomHandCursor = 735;
constexpr int kPlayerButtonHandCursor = 734;

// Whether text starts with prefix, letters a to z compared without case.
bool PlayerPrefixIs(const char* text, const char* prefix);
// Whole words compared the same way.
bool PlayerWordIs(const char* text, const char* word);
// A movie's truth value: a number other than 0, "true" or "yes".
bool PlayerTruthValue(const char* argument);
// The text without its line feeds (10).
std::wstring PlayerWithoutLineFeeds(const wchar_t* text);
// Reads the file to its end in chunks of 256 bytes, passing each non-empty one on.
void PlayerReadChunks(FILE* file, const std::function<void(const void*, size_t)>& chunk);
