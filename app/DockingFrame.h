// The docking frame: the pane at the main frame's right edge that holds the
// docked Vaz Evedudavi list. A stand-in until its issue: it is a child of
// the main frame with a docked width, and the key target that start-up's
// message translation reads.
#pragma once

#include "framework/FrameWnd.h"

class CDockingFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CDockingFrame)
public:
    CDockingFrame();
    ~CDockingFrame() override;

    // Loaded from its resource as a child of the main frame, hidden.
    BOOL Create(CWnd* mainFrame);
    void SetDockedWidth(int width);
    int GetDockedWidth() const { return m_nDockedWidth; }
    // The docked list that holds the keyboard, nullptr when none.
    CWnd* GetKeyTarget() const { return m_pKeyTarget; }
    void SetKeyTarget(CWnd* target) { m_pKeyTarget = target; }
    HACCEL GetAccelerator() const { return m_hAccelTable; }

protected:
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
    // The main frame's layout: while shown, the strip of the docked width at
    // the right of the room that is left; hidden, no room at all.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam);

    int m_nDockedWidth = 200;
    CWnd* m_pKeyTarget = nullptr;
};

// The one docking frame, nullptr when there is none.
extern CDockingFrame* g_pDockingFrame;
