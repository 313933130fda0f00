// The engine's abstract player. A host derives from it, answers the eleven
// operations below (the timers, the window, the streams, the movie's
// commands, the menu and the cursor, declared in that order) and drives the
// movie through the engine operations after them.
//
// Streams are fed synchronously: a host's StreamGetURL opens a stream with
// StreamInNew, feeds it with StreamInData in pieces of any size and closes
// it with StreamInDestroy before it returns. ResizeWindow is called once,
// as soon as the header's bytes are there; the movie is shown when the
// stream closes, or refused, which leaves the player empty.
//
// What the movie asks for (FSCommands, URLs) and the cursor it wants are
// passed on after the engine's step, never from inside it; a host may
// delete the player from ProcessFSCommand.
#pragma once

#include "BitBuffer.h"
#include "SwfLayout.h"
#include "SwfStage.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// The player's rectangle as the engine asks for it.
struct SRECT {
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// A stream the host opens for a URL; the engine keeps its movie in it
// until the stream closes. StreamClosed clears movie.
struct SStream {
    void* movie = nullptr;
};

// What a host menu for the player would show.
struct SMenuState {
    BOOL movieLoaded = FALSE;
    BOOL playing = FALSE;
    BOOL looping = FALSE;
    BOOL showMenu = TRUE;
    int currentFrame = 0;
    int frameCount = 0;
};

class SPlayer {
public:
    static constexpr int kCaretInterval = 400;

    SPlayer();
    virtual ~SPlayer();
    SPlayer(const SPlayer&) = delete;
    SPlayer& operator=(const SPlayer&) = delete;

    // Starts the frame timer and the caret timer; 0 when none started.
    virtual int StartTimers(int frameInterval, int caretInterval) = 0;
    virtual void StopTimers() = 0;
    virtual void InvalidateWindow(const RECT* rect) = 0;
    virtual void GetPlayerRect(SRECT* rect) = 0;
    virtual void ResizeWindow(int width, int height) = 0;
    virtual void PostURL(const char* url, const char* target, int bodyLength, const char* body,
                         void* notifyData) = 0;
    virtual void StreamGetURL(const char* url, const char* target, void* notifyData) = 0;
    virtual void StreamClosed(SStream* stream) = 0;
    virtual void ProcessFSCommand(const char* command, const char* argument) = 0;
    virtual void UpdateMenuState(const SMenuState* state) = 0;
    virtual BOOL UpdateCursor() = 0;

    // Called when drawing finds no drawing buffer: this one creates it for
    // the player rectangle, lays the movie out, marks it all dirty and,
    // with update, draws the dirty areas. 0 when the buffer cannot be made.
    virtual int RebuildBuffers(BOOL update);

    // The movie.
    void OpenURL(const char* url);
    void CloseMovie();
    bool HasMovie() const { return m_stage.HasMovie(); }
    void Play();
    void StopPlay();
    void GotoFrame(int frame);
    void SetLooping(bool loop) { m_stage.SetLooping(loop); }
    bool Looping() const { return m_stage.Looping(); }
    bool Playing() const { return m_stage.Playing(); }
    int GetCurrentFrame() const { return m_stage.CurrentFrame(); }
    int GetClipFrame(const char* clip) { return m_stage.ClipFrame(clip); }
    bool ClipPlaying(const char* clip) { return m_stage.ClipPlaying(clip); }
    // "label" or "clip:label": the clip and the frame, or false.
    bool ResolveLabel(const char* path, CSwfClip** clip, int* frame);
    // Stops the clip at the frame and runs the pending actions.
    void GotoClipFrame(CSwfClip* clip, int frame);
    void DoActionsAndUpdate();
    void FrameAdvance();
    void BlinkCaret() { m_caretOn = !m_caretOn; }

    // Input, in the window's client pixels.
    void MouseMove(int x, int y, BOOL leftDown);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    void Key(int code, int modifiers);
    int CursorKind() const { return m_stage.CursorKind(); }

    // Drawing and layout.
    void Draw(HDC dc, const RECT& rect);
    void DrawDirty();
    void LayoutAgain();
    void MarkAllDirty() { m_stage.MarkAllDirty(); }
    void SetBackgroundColor(uint32_t color, int level);
    void ResetBackgroundColor();
    uint32_t BackgroundColor() const { return m_stage.BackgroundColor(); }
    void SetScaleMode(int mode);
    int ScaleMode() const { return m_stage.ScaleMode(); }
    // No scale, the alignment kept (there is no zoom to clear).
    void ShowActualSize() { SetScaleMode((ScaleMode() & ~0x0F) | SwfNoScale); }
    void GetMenuState(SMenuState* state) const;
    void SetShowMenu(bool show) { m_showMenu = show; }
    bool ShowMenu() const { return m_showMenu; }

    // Streams.
    void StreamInNew(SStream* stream, const char* name, void* notifyData);
    void StreamInData(SStream* stream, const void* data, size_t count);
    void StreamInDestroy(SStream* stream);

    // The buffers: the engine's drawing buffer, and the host's image of
    // what lies under the window, restored where the background is 0.
    CBitBuffer* DrawingBuffer() { return m_drawBuffer.get(); }
    bool CreateDrawingBuffer(const RECT& rect);
    void FreeDrawingBuffer() { m_drawBuffer.reset(); }
    void SetBackgroundImage(const CBitBuffer* image) { m_backgroundImage = image; }
    CSwfStage& Stage() { return m_stage; }

private:
    struct Load {
        SStream* stream = nullptr;
        std::vector<uint8_t> bytes;
        bool resized = false;
        bool refused = false;
    };

    void AfterStep();
    void CloseStream();
    RasterRect PlayerRect();

    CSwfStage m_stage;
    std::unique_ptr<Load> m_load;
    std::unique_ptr<CBitBuffer> m_drawBuffer;
    const CBitBuffer* m_backgroundImage = nullptr;
    std::shared_ptr<bool> m_alive;
    int m_originX = 0, m_originY = 0;
    bool m_timers = false;
    bool m_caretOn = false;
    bool m_showMenu = true;
    int m_lastCursor = SwfCursorArrow;
};
