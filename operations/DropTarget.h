// CDropTarget: where data dropped on the program arrives: one per view
// (registered for its window), one per drop site that is no view (the
// archive window's tool bar, DropSite.h), and one the application makes for
// menu and shell requests, which has neither. DragEnter, DragOver and
// DragLeave hand the data's position to the owner view or site, which
// chooses the drag manager's action and effect; Drop turns that action into a shell file operation, a
// zip or an archive action, at once for a left-button drop and through a
// popup menu for a right-button one.
//
// DropTarget.cpp holds the IDropTarget side; DropTargetActions.cpp hands the
// actions (ShellFileOperation, AppendShellFile, ZipDroppedFiles,
// AddDroppedFilesToJob) to the archive actions with the drag manager's
// description of the drop.
#pragma once

#include "operations/DroppedFiles.h"

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

class CCommonView;
class DropSite;

class CDropTarget : public IDropTarget
{
public:
    CDropTarget();
    virtual ~CDropTarget();
    CDropTarget(const CDropTarget&) = delete;
    CDropTarget& operator=(const CDropTarget&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

    // The actions (operation: 1 move, 2 copy, 3 delete; see DropActions.h).
    int ShellFileOperation(int operation, HDROP list);
    void AppendShellFile(const char* path);
    void ZipDroppedFiles(HDROP list, int mode);
    int AddDroppedFilesToJob(int stage);

    // Empties the shell file list.
    void ResetShellFileList();

    CCommonView* m_pOwnerView = nullptr;
    // Set instead of the view for a site that is no view; the site clears
    // it when its window goes, as OLE may hold the target a little longer.
    DropSite* m_pOwnerSite = nullptr;

    // The actions' side of the drop: the zip job's file list and the shell
    // file list.
    CDroppedFiles m_files;

private:
    // The point in the owner view's client coordinates.
    POINT ToViewPoint(POINTL point) const;
    // The owner's feedback: the site's when there is one, else the view's.
    void OwnerEnter(DWORD keyState, POINTL point);
    void OwnerMove(DWORD keyState, POINTL point);
    void OwnerLeave();
    void ShowDropMenu();
    void RunLeftDrop();

    int m_nRefCount = 0;
};
