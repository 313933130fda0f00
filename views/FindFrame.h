// CFindFrame: the Finder, an MDI child over its own list document. The
// Finder tree on the left shows the folders found, the result list on the
// right their files matching the criteria, which the tool bar's edit holds.
// Committing the criteria (Enter, Tab, Close, leaving the edit) sets the
// list's filter; typing clears it again. The caption follows the list's
// title.
#pragma once

#include "views/FindTool.h"
#include "views/ListFrame.h"

#include <string>

constexpr UINT ID_SEARCH_COMPUTER = 32985;   // "Search My Computer"
constexpr UINT IDB_FIND_TOOL = 181;
constexpr UINT IDB_FIND_HEADER = 281;

class CFindFrame : public CListFrame
{
    DECLARE_DYNCREATE(CFindFrame)
public:
    CFindFrame();
    ~CFindFrame() override;

    BOOL CreateFilesPane(CCreateContext* context) override;
    BOOL CreateTreePane(CCreateContext* context, int width, int height) override;
    BOOL CreateBars() override;
    void ActivateDefaultView() override;
    UINT GetHeaderBitmapId() override;

    // Empties the list; sets the filter from the edit when there is none.
    void CommitCriteria();
    std::string CriteriaText() const;

    CFindTool m_wndFindTool;
    int m_bEditGuard = 0;
    // Set once the window goes: the edit's focus loss then commits nothing,
    // the views going with it.
    int m_bClosing = 0;

protected:
    DECLARE_MESSAGE_MAP()
    void ShowCriteria(const char* text, bool selectAll);
    LRESULT OnCommitCriteria(WPARAM key, LPARAM reason);
    LRESULT OnFilterChanged(WPARAM, LPARAM);
    LRESULT OnNewFinder(WPARAM, LPARAM);
    LRESULT OnFocusCriteria(WPARAM, LPARAM);
    LRESULT OnFinderOpenItem(WPARAM wParam, LPARAM lParam);
    // The result list's caption request: the caption becomes the list's
    // title ("Finder", with the criteria once set), whatever it asks for.
    LRESULT OnListCaption(WPARAM, LPARAM);
    void OnCriteriaUpdate();
    void OnSearchComputer();
    void OnFindToolbar();
    void OnCloseFinder();
    void OnDestroy();
};
