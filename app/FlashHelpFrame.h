// The help viewer: a narrow strip with its buttons that plays its own
// movie, and the content pane that slides out to its left to show a topic
// and slides back in. It keeps the history of the topics shown, walked by
// Prev and Next.
#pragma once

#include "app/FlashWnd.h"
#include "app/HelpContentWnd.h"

class CHelpHistoryEntry;

class CFlashHelpFrame : public CFlashWnd
{
    DECLARE_DYNAMIC(CFlashHelpFrame)
public:
    CFlashHelpFrame();
    ~CFlashHelpFrame() override;

    BOOL Create() override;
    void SetShape(int a);
    void Slide(BOOL out);
    BOOL ShowTopic(const char* label);
    BOOL ShowTopicAndPlay(const char* label);
    void AddHistory(const char* topic, int kind);
    void HistoryNext();
    void HistoryPrev();
    void ReshowCurrent();
    void UpdateNavButtons();

    // The frame's own movie; tests give a file of their own.
    static const char* s_pszMovieURL;

    HICON m_hIcon = nullptr;
    HRGN m_hRegion = nullptr;  // the system's once set
    HRGN m_hDragRegion = nullptr;
    BYTE m_bOut = FALSE;
    BYTE m_bNoticeShown = FALSE;
    CHelpContentWnd m_wndContent;
    CHelpHistoryEntry* m_pCurrent = nullptr;
    BYTE m_bNavigating = FALSE;
    // Set while a slide runs: a request that arrives through its message
    // pump is ignored, whichever way it goes.
    BYTE m_bSliding = FALSE;

protected:
    DECLARE_MESSAGE_MAP()
    void OnDestroy();
    LRESULT OnNcHitTest(CPoint point);
    LRESULT OnFSCommand(WPARAM wParam, LPARAM lParam);

    void SlideOut();
    void SlideIn();
    void ShowEntry(const CHelpHistoryEntry& entry);
};
