// A window that plays one movie: it makes its player on creation, deletes
// it on destruction, and passes its paint, timers, mouse, keys, size and
// palette messages to it. The windows built on it override Create and
// answer WM_FSCOMMAND; CFlashWnd itself is never created.
#pragma once

#include "framework/Wnd.h"

#include <memory>

class CSwfClip;
class PlayerWindow;

// The engine code of each virtual key is its index here plus 1.
extern const BYTE PlayerKeyTable[19];
// The engine code of a virtual key, 0 for none.
int PlayerKeyCode(UINT virtualKey);

class CFlashWnd : public CWnd
{
    DECLARE_DYNAMIC(CFlashWnd)
public:
    CFlashWnd();
    ~CFlashWnd() override;

    using CWnd::Create;
    virtual BOOL Create();
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    // "label" of the main movie or "clip:label": the clip stopped at that
    // frame, or null.
    CSwfClip* GotoLabel(const char* label);
    BOOL GotoLabelAndPlay(const char* label);
    // Runs the messages while the main movie plays. Ends when it stops,
    // without a player or movie, when the window goes, or after the
    // movie's length plus a few seconds; a WM_QUIT is posted again.
    void WaitWhilePlaying();
    int GetCurrentFrame() const;
    // The same pump, ending also once the main movie reaches untilFrame
    // (none when negative); the time-out is frameCount frames at the
    // movie's rate plus a few seconds.
    void PumpWhilePlaying(size_t frameCount, int untilFrame);

    PlayerWindow* Player() const { return m_pPlayer; }
    // The copy a WM_FSCOMMAND carries, owned by the handler.
    static std::unique_ptr<char[]> TakeFSCommand(WPARAM wParam)
    {
        return std::unique_ptr<char[]>(reinterpret_cast<char*>(wParam));
    }

    PlayerWindow* m_pPlayer = nullptr;
    int m_bSlidePaint = 0;

protected:
    DECLARE_MESSAGE_MAP()
    int OnCreate(LPCREATESTRUCTA cs);
    void OnDestroy();
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT key, UINT repeat, UINT flags);
    void OnSize(UINT type, int cx, int cy);
    void OnActivateApp(BOOL active, DWORD threadId);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* focusWnd);
    LRESULT OnFSCommand(WPARAM wParam, LPARAM lParam);

    // Runs an engine call with the window's device context as the current one.
    template <class Call>
    void WithWindowDC(Call call);
    // Realises the engine's halftone palette; the colours it changed.
    UINT RealizeHalftonePalette();
};
