// The engine's core over bytes and pixels: one movie, its clips, its
// buttons, its layout in the player's rectangle, its background and the
// areas that need drawing again. No window is involved; SPlayer binds a
// stage to the host's callbacks, its timers and its DIB sections.
//
// Every call that changes what is shown ends with Update(), which compares
// what is drawn now (one entry per shape, keyed by its place in the
// display lists) with what was drawn before and adds the old and new
// bounds of each entry that changed to the dirty areas.
//
// Requests the movie makes (FSCommands and other URLs) are collected in
// order and taken by the caller afterwards, so no host code runs while the
// stage is in the middle of a step.
#pragma once

#include "SwfClip.h"
#include "SwfMovie.h"
#include "SwfParser.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SwfRequest {
    bool fsCommand = false;
    std::string url;     // the command, for an FSCommand
    std::string target;  // the argument, for an FSCommand
};

struct SwfDrawItem {
    std::string key;
    const RasterShape* shape = nullptr;
    RasterMatrix toPixels;
    RasterColorTransform colorTransform;
    RasterRect bounds;
};

enum SwfCursorKind { SwfCursorArrow = 0, SwfCursorZoom = 1, SwfCursorButton = 2, SwfCursorText = 3 };

// Background colours: 0 is no fill (what the buffer holds, or the
// background image, shows through); a colour is 0xFFRRGGBB, so black is
// 0xFF000000 and never 0.
constexpr uint32_t kSwfNoBackground = 0;

class CSwfStage final : private ISwfClipOwner {
public:
    // Actions run in one step at most: a GotoFrame/Play cycle between two
    // frames ends here instead of spinning.
    static constexpr int kMaxActionsPerStep = 4096;
    // Sprites placing sprites multiply: a few bytes can ask for billions of
    // clips. Past these counts, further sprites are not instantiated and
    // further shapes not drawn.
    static constexpr size_t kMaxClips = 4096;
    static constexpr size_t kMaxDrawItems = 16 * 1024;

    CSwfStage();
    ~CSwfStage();
    CSwfStage(const CSwfStage&) = delete;
    CSwfStage& operator=(const CSwfStage&) = delete;

    // Parses and shows the movie at its first frame, playing and looping.
    // Anything but Ok leaves the stage empty.
    SwfParseResult Load(const uint8_t* data, size_t size);
    void Clear();
    bool HasMovie() const { return m_root != nullptr; }
    const SwfMovie* Movie() const { return m_movie.get(); }
    CSwfClip* Root() { return m_root.get(); }

    void Play();
    void Stop();
    bool Playing() const;
    int CurrentFrame() const;
    void GotoFrame(int frame);
    bool Looping() const { return m_loop; }
    void SetLooping(bool loop) { m_loop = loop; }

    // A clip by path: names from the root with "/" between levels; a path
    // beginning with "/" starts at the root, "" is from itself, ".." its
    // parent, "_root" and "_level0" the root.
    CSwfClip* FindClip(const std::string& path, CSwfClip* from = nullptr);
    // "label" on the root, or "clip:label"; false when either is unknown.
    bool ResolveLabel(const std::string& path, CSwfClip*& clip, int& frame);
    // Stops the clip at the label's frame and runs its actions.
    bool GotoLabel(const std::string& path);
    int ClipFrame(const std::string& path);  // -1 for an unknown clip
    bool ClipPlaying(const std::string& path);

    void RunPendingActions();
    void FrameAdvance();

    void MouseMove(int x, int y, bool buttonDown);
    void MouseDown(int x, int y);
    void MouseUp(int x, int y);
    // Engine key codes 1..19, ASCII from 32.
    void Key(int code, int modifiers);
    int CursorKind() const { return m_cursor; }
    std::vector<SwfRequest> TakeRequests();

    void SetPlayerRect(const RasterRect& rect);
    const RasterRect& PlayerRect() const { return m_playerRect; }
    void SetScaleMode(int mode);
    int ScaleMode() const { return m_scaleMode; }
    void Layout();
    const RasterMatrix& ToPixels() const { return m_toPixels; }

    // The movie's own colour (a SetBackgroundColor tag, else white) stands
    // at level 0; a colour set at a level above 0 and at least the current
    // one replaces it until the reset.
    void SetBackgroundColor(uint32_t color, int level);
    void ResetBackgroundColor();
    uint32_t BackgroundColor() const;

    void Update();
    void MarkAllDirty();
    const std::vector<RasterRect>& DirtyAreas() const { return m_dirty; }
    RasterRect DirtyBounds() const;
    void ClearDirty() { m_dirty.clear(); }
    // Draws one area: the background (or the background image, for no
    // fill), then every shape that reaches into it.
    void Draw(RasterTarget& target, const RasterRect& area, const RasterTarget* background) const;
    // Draws the dirty areas and clears them.
    void DrawDirty(RasterTarget& target, const RasterTarget* background);
    const std::vector<SwfDrawItem>& DrawList() const { return m_drawn; }

private:
    struct ButtonRef {
        SwfDisplayObject* object;
        CSwfClip* owner;
        RasterMatrix toPixels;
    };
    enum class MouseEvent { Move, Press, Release };

    bool CanAddClip() const override { return m_clips.size() < kMaxClips; }
    unsigned RegisterClip(CSwfClip* clip) override;
    void UnregisterClip(unsigned serial) override;
    void QueueActions(const SwfPendingActions& actions) override;
    void FrameBackground(const CSwfClip& clip, RasterColor color) override;

    void Execute(const SwfActionList& actions, CSwfClip* clip, int& budget);
    void BuildDrawList(const CSwfClip& clip, const RasterMatrix& matrix, const RasterColorTransform& cxform,
                       const std::string& key, std::vector<SwfDrawItem>& out) const;
    void CollectButtons(CSwfClip& clip, const RasterMatrix& matrix, std::vector<ButtonRef>& out);
    bool ButtonContains(const ButtonRef& button, int x, int y) const;
    void Mouse(int x, int y, bool down, MouseEvent event);
    void StepButton(const ButtonRef& button, bool over, bool down, MouseEvent event);
    void Fire(const ButtonRef& button, uint16_t transition, SwfButtonState next);
    void AddDirty(const RasterRect& rect);

    std::unique_ptr<SwfMovie> m_movie;
    std::unique_ptr<CSwfClip> m_root;
    std::map<unsigned, CSwfClip*> m_clips;
    unsigned m_nextSerial = 1;
    std::deque<SwfPendingActions> m_pending;
    std::vector<SwfRequest> m_requests;
    bool m_loop = true;
    int m_cursor = SwfCursorArrow;

    RasterRect m_playerRect;
    int m_scaleMode = 0;
    RasterMatrix m_toPixels;

    uint32_t m_movieBackground = 0xFFFFFFFF;
    uint32_t m_overrideBackground = 0;
    int m_backgroundLevel = 0;

    std::vector<SwfDrawItem> m_drawn;
    std::vector<RasterRect> m_dirty;
};
