// The views' services in the program: the drag-and-drop manager's
// description and drag, a drop target per view, the menu commands run with
// the application's drop target and data object, and the docking frame's
// key target.
#pragma once

#include "views/ViewServices.h"

class CVexloApp;

class CProgramViewServices : public CViewServices
{
public:
    explicit CProgramViewServices(CVexloApp& app) : m_app(app) {}

    IDropTarget* CreateDropTarget(CCommonView* view) override;
    void SetSourceView(CCommonView* view) override;
    void SetDragSourceType(int type) override;
    void SetDropTargetType(int type) override;
    void ClearDropTarget() override;
    void SetDropEffect(DWORD effect) override;
    void StartDrag(CCommonView* view, int button, int x, int y) override;
    void RunArchiveAction(CCommonView* view, int action) override;
    void ZipSelection(CCommonView* view, int mode) override;
    void DeleteSelection(CCommonView* view) override;
    CWnd* KeyTarget() override;
    void ClearKeyTarget() override;
    CWnd* KeyTargetFrame() override;

private:
    // The application's data object's CF_HDROP list of the source view's
    // selection, owned by the caller; none when it cannot be rendered.
    HDROP SelectionList();

    CVexloApp& m_app;
};

// The views' side of the drag services, over CCommonView's members.
void InstallDragViewHooks();
