// An Explorer window: a top-level frame over one archive document. A
// stand-in until its panes are written: one archive view, the location it
// was moved to, and the window-option record it was given.
#pragma once

#include "app/base/WindowOptionRecord.h"
#include "framework/FrameWnd.h"

#include <string>

class CZipView;

class CZipExplorer : public CFrameWnd
{
    DECLARE_DYNCREATE(CZipExplorer)
public:
    CZipExplorer();
    ~CZipExplorer() override;

    // The window's archive view; nullptr before its panes exist.
    CZipView* GetArchiveView() const;
    // Moves to a location: a path, its catalogue folder node (-1 none) and
    // file record (-1 none).
    void ShowLocation(const char* path, int folderNode, int fileRecord);
    // The "Open Views" record: what the window writes and restores from.
    void SaveViewState(WindowOptionRecord& record) const;
    void RestoreViewState(const WindowOptionRecord& record);
    // Lays the window out by one of the three window-option settings.
    void ApplyWindowOptions(const WindowOptionRecord& record);
    // Before its archive leaves the catalogue: the window shows no location.
    void LeaveArchive();

    const std::string& LocationPath() const { return m_strLocation; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnClose();
    // The registry hears of the window's end once, from its close or its
    // destruction, whichever comes first.
    void ReportClosed();

    bool m_bClosedReported = false;

    std::string m_strLocation;
    WindowOptionRecord m_state;
};
