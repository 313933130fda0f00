// The splash window, played once at start-up. A stand-in until the movie
// player is written: it counts frames on a timer and reports frame 44 as
// the end of its movie.
#pragma once

#include "app/FlashFrame.h"

class CSplashFrame : public CFlashFrame
{
    DECLARE_DYNCREATE(CSplashFrame)
public:
    CSplashFrame();
    ~CSplashFrame() override;

    BOOL Create() override;
    // The movie's current frame; -1 when the player failed.
    int CurrentFrame() const { return m_nFrame; }

protected:
    DECLARE_MESSAGE_MAP()
    void OnTimer(UINT_PTR id);
    void PostNcDestroy() override;

    int m_nFrame = 0;
};
