// A Navigator window: an MDI child of the main frame over one archive
// document. A stand-in until its panes are written (see CZipExplorer).
#pragma once

#include "app/base/WindowOptionRecord.h"
#include "framework/MDIChildWnd.h"

#include <string>

class CZipView;

class CZipNavigator : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CZipNavigator)
public:
    CZipNavigator();
    ~CZipNavigator() override;

    CZipView* GetArchiveView() const;
    void ShowLocation(const char* path, int folderNode, int fileRecord);
    void SaveViewState(WindowOptionRecord& record) const;
    void RestoreViewState(const WindowOptionRecord& record);
    void ApplyWindowOptions(const WindowOptionRecord& record);

    const std::string& LocationPath() const { return m_strLocation; }

protected:
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
    DECLARE_MESSAGE_MAP()
    void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
    void OnDestroy();
    LRESULT RouteMDIActivate(WPARAM wParam, LPARAM lParam);

    std::string m_strLocation;
    WindowOptionRecord m_state;
};
