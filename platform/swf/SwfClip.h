// One playing timeline: the root movie or a sprite placed on it. A clip
// owns its display list (what stands at each depth) and its frame counter;
// moving to a frame applies the display tags of the frames between, or
// rebuilds the list from the first frame when going back (objects that
// stay at their depth with the same character keep their own clips).
// Entering a frame queues its actions; the stage runs them.
#pragma once

#include "SwfClipOwner.h"
#include "SwfMovie.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSwfClip;

enum class SwfButtonState { Idle, OverUp, OverDown, OutDown };

struct SwfDisplayObject {
    uint16_t characterId = 0;
    const SwfCharacter* character = nullptr;
    RasterMatrix matrix;
    RasterColorTransform colorTransform;
    uint16_t ratio = 0;
    std::string name;
    bool mask = false;
    std::unique_ptr<CSwfClip> clip;  // a sprite's own timeline
    SwfButtonState buttonState = SwfButtonState::Idle;
};

class CSwfClip {
public:
    // Sprites nested deeper than this are not instantiated, so a chain of
    // sprites cannot exhaust the stack.
    static constexpr int kMaxNesting = 32;

    CSwfClip(ISwfClipOwner& owner, const SwfMovie& movie, const SwfTimeline& timeline, CSwfClip* parent,
             int nesting, std::string name);
    ~CSwfClip();
    CSwfClip(const CSwfClip&) = delete;
    CSwfClip& operator=(const CSwfClip&) = delete;

    unsigned Serial() const { return m_serial; }
    const std::string& Name() const { return m_name; }
    CSwfClip* Parent() const { return m_parent; }
    int CurrentFrame() const { return m_frame < 0 ? 0 : m_frame; }
    int FrameCount() const { return static_cast<int>(m_timeline.frames.size()); }
    const SwfTimeline& Timeline() const { return m_timeline; }
    bool Playing() const { return m_playing; }
    void SetPlaying(bool playing) { m_playing = playing; }
    std::map<uint16_t, SwfDisplayObject>& DisplayList() { return m_displayList; }
    const std::map<uint16_t, SwfDisplayObject>& DisplayList() const { return m_displayList; }

    // Goes to a frame (clamped to the timeline) and queues its actions;
    // the frame it is on is entered again only when again is set.
    void GotoFrame(int frame, bool again = false);
    // One tick of the frame timer: sprites below first, then this clip
    // when it plays; at the end it loops when loop is set, else stops.
    void Advance(bool loop);
    CSwfClip* FindChild(const std::string& name);

private:
    void ApplyFrame(int frame, std::map<uint16_t, SwfDisplayObject>* reuse);
    void Place(const SwfDisplayTag& tag, std::map<uint16_t, SwfDisplayObject>* reuse);

    ISwfClipOwner& m_owner;
    const SwfMovie& m_movie;
    const SwfTimeline& m_timeline;
    CSwfClip* m_parent;
    int m_nesting;
    std::string m_name;
    unsigned m_serial;
    int m_frame = -1;
    bool m_playing = true;
    std::map<uint16_t, SwfDisplayObject> m_displayList;
};
