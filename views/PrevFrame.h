// CPrevFrame: the preview frame of the Explorer and Navigator windows, in
// the beside or below splitter's second pane. It holds the three preview
// views the window hands it, a tool bar for text, one for pictures and one
// for the slide show, and runs the slide show: each step is a Next or
// Previous Preview sent to the owning window, which previews the next
// selected item and tells the frame when the selection has no more.
// Full screen lifts the frame out of its pane onto the desktop and puts it
// back.
#pragma once

#include "views/SlideShow.h"

#include "app/controls/SplitterSubFrame.h"
#include "framework/Edit.h"
#include "framework/SpinButtonCtrl.h"
#include "framework/ToolBar.h"

class CView;

class CPrevFrame : public CSplitterSubFrame
{
    DECLARE_DYNCREATE(CPrevFrame)
public:
    CPrevFrame();
    ~CPrevFrame() override;

    static constexpr int kViewCount = 3;
    enum Bar { textBar = 0, pictureBar = 1, slideBar = 2 };
    // The tool bar resources, by bar.
    static constexpr UINT kBarResources[3] = {3, 649, 647};

    // The statistics, text and picture views, by kind.
    void SetViews(CView* const views[kViewCount]);
    // The kind (0 statistics, 1 text, 2 picture) about to be shown.
    void SetKind(int kind) { SetViewKind(kind); }
    int Kind() const { return m_nViewKind; }

    // What the owning window calls.
    void StopSlides();
    void SetViewKind(int kind);
    void SetupSlides(int count);
    // flag 0: no selected item after the current one, 1: none before it.
    void EndReached(int flag);

    CToolBar& GetBar(Bar bar) { return m_wndBars[bar]; }
    const SlideShow& Slides() const { return m_show; }
    BOOL IsFullScreen() const { return m_bFullScreen; }
    // Where the slide steps and Update Preview go.
    CWnd* OwningWindow() const;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTA cs);
    void OnTimer(UINT_PTR id);

    void OnForward();
    void OnBackwards();
    void OnStop();
    void OnSlideShow();
    void OnNextSlide();
    void OnEnableSlides();
    void OnLoopSlides();
    void OnUpdateStop(CCmdUI* ui);
    void OnUpdateForward(CCmdUI* ui);
    void OnUpdateBackwards(CCmdUI* ui);
    void OnUpdateEnableSlides(CCmdUI* ui);
    void OnUpdateLoopSlides(CCmdUI* ui);
    void OnUpdateFullScreen(CCmdUI* ui);

    void OnNormalSize();
    void OnFitToWindow();
    void OnZoomIn();
    void OnZoomOut();
    void OnIncreaseFont();
    void OnDecreaseFont();
    void OnBinaryText();
    void OnOpenForEditing() {}
    void OnFullScreen();

private:
    BOOL CreateBar(Bar bar);
    BOOL CreateDelayControls();
    void SetCheckStyle(Bar bar, UINT id, bool checked);
    bool IsChecked(Bar bar, UINT id) const;
    void Press(SlideShow::Direction direction);
    void KillSlideTimer();
    void StartSlideTimer(int id);
    // The delay the edit box holds now, clamped.
    void ReadDelay();
    // The bars a stopped show leaves: the kind's bar and the slide bar.
    void ShowBarsAgain();
    void HideAllBars();
    void SendToOwner(UINT command);
    void EnterFullScreen();
    void LeaveFullScreen();

    SlideShow m_show;
    int m_nViewKind = 0;
    CEdit m_wndDelay;
    CSpinButtonCtrl m_wndSpin;
    // Full screen: where the frame came from.
    BOOL m_bFullScreen = FALSE;
    HWND m_hSavedParent = nullptr;
    HWND m_hSavedOwner = nullptr;
    CRect m_rcSaved;
    int m_nSavedId = 0;
    CFrameWnd* m_pFullScreenOwner = nullptr;
    CToolBar m_wndBars[3];
    CView* m_pViews[kViewCount] = {};
};
