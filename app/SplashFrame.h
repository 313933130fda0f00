// The splash window, played once at start-up: the SPLASHSWF movie drawn
// over the screen under it, without a background of its own.
#pragma once

#include "app/FlashFrame.h"

class CSplashFrame : public CFlashFrame
{
    DECLARE_DYNCREATE(CSplashFrame)
public:
    static constexpr int kLastFrame = 44;
    // The movie it opens; tests name one that is not there.
    static const char* s_pszMovieURL;

    CSplashFrame();
    ~CSplashFrame() override;

    BOOL Create() override;
    // The movie's current frame; -1 without a player.
    int CurrentFrame() const { return GetCurrentFrame(); }
    // Runs the messages until the movie reaches its last frame or stops,
    // without a player or movie, when the window goes, or after the
    // movie's length plus a few seconds. A WM_QUIT seen is posted again.
    void WaitForLastFrame();
};
