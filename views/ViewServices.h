// What the common view base needs from layers it does not see or from
// objects built elsewhere: the drag-and-drop manager (source and target
// description, starting a drag), the view's OLE drop target, the archive
// actions and shell delete behind the menu commands, and the docking
// frame's key target. The program installs its implementation at start-up;
// until then (and in tests that install none) the defaults do nothing, so
// a view works as a plain self-drawn list.
#pragma once

#include <windows.h>
#include <ole2.h>

class CCommonView;
class CWnd;

class CViewServices
{
public:
    virtual ~CViewServices();

    // A new drop target owned by the view, with one reference; nullptr for none.
    virtual IDropTarget* CreateDropTarget(CCommonView* view);

    // The drag manager's description of a drag.
    virtual void SetSourceView(CCommonView* view);
    virtual void SetDragSourceType(int type);
    virtual void SetDropTargetType(int type);
    // Both 260-byte paths zero, type 0, the type word 0xFFFF, both indices -1.
    virtual void ClearDropTarget();
    virtual void SetDropEffect(DWORD effect);
    // Runs the whole OLE drag from the armed view (button 1 left, 2 right)
    // and resets ViewDragState.
    virtual void StartDrag(CCommonView* view, int button, int x, int y);

    // Menu commands, each with the application's drop target (and data
    // object) made for the request and released after it.
    virtual void RunArchiveAction(CCommonView* view, int action);   // 0 here, 1 subfolder, 2 guide
    virtual void ZipSelection(CCommonView* view, int mode);         // 1 "Name your Zip file", 2 zip step 2
    virtual void DeleteSelection(CCommonView* view);                // to the recycle bin, undo allowed

    // The docking frame's key target (nullptr for none) and the frame itself.
    virtual CWnd* KeyTarget();
    virtual void ClearKeyTarget();
    virtual CWnd* KeyTargetFrame();
};

// Installs the services (nullptr: the defaults); returns the previous ones.
CViewServices* SetViewServices(CViewServices* services);
CViewServices& ViewServices();
