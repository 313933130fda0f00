// What a clip needs from the stage that plays it: a serial of its own,
// a queue for the actions of the frames it enters, and the root's
// background colour.
#pragma once

#include "SwfMovie.h"

class CSwfClip;

// Actions waiting to run: the clip they act on is named by its serial, so
// a clip removed meanwhile is simply not found.
struct SwfPendingActions {
    unsigned clip = 0;
    const SwfActionList* actions = nullptr;
};

// What a clip needs from the stage while its timeline moves.
class ISwfClipOwner {
public:
    // False once the stage holds as many clips as it allows.
    virtual bool CanAddClip() const = 0;
    virtual unsigned RegisterClip(CSwfClip* clip) = 0;
    virtual void UnregisterClip(unsigned serial) = 0;
    virtual void QueueActions(const SwfPendingActions& actions) = 0;
    virtual void FrameBackground(const CSwfClip& clip, RasterColor color) = 0;

protected:
    ~ISwfClipOwner() = default;
};
