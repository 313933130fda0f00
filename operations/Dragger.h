// CDragger: the program's one description of a transfer: what is dragged or
// acted on (the source), where it would go (the target), the action and
// effect chosen while the user drags, and the state of the program's own OLE
// drag. The views, the DDE server, the drop targets and the archive actions
// all read and write g_Dragger, from both threads, without a lock.
//
// It also builds the two transfer blocks of a drag (operations/
// TransferBlocks.h has their layouts): the CF_HDROP list (NewDropFiles,
// AddDropFile) and the "Shell IDList Array" (NewIdList, AddIdListItem). The
// block being built is the current block; the receiver owns it once it is
// handed over. A block that cannot grow is freed and the action it was for
// ends with a message: a shortened list would move or zip fewer files than
// the user chose.
//
// Dragger.cpp holds the blocks; DraggerDrag.cpp the drag itself, the
// classification of outside data and the Recycle Bin count.
#pragma once

#include "framework/CmdTarget.h"
#include "framework/RuntimeClass.h"

#include <windows.h>

class CCommonView;
class CDropTarget;
class CWnd;

class CDragger : public CCmdTarget
{
    DECLARE_DYNCREATE(CDragger)
public:
    CDragger();
    ~CDragger() override;

    // The transfer blocks. Each builder returns the current block, none
    // when it could not be made (or, for the adders, could not grow); the
    // last result is the one to hand on, as a failed adder frees the block.
    HGLOBAL NewDropFiles();
    HGLOBAL AddDropFile(const char* path);
    HGLOBAL NewIdList(UINT count, const char* folder);
    HGLOBAL AddIdListItem(const char* folder, const char* name);

    // The OLE drag of the view's selection, on a mouse move while the view
    // has a drag armed at press.
    void StartDrag(CCommonView* view, int button, int x, int y);
    // Describes the first path of data entering a view from outside.
    void ClassifyDropSource(const char* path);
    // Items in the Recycle Bin, after a short settling wait; 0 on failure.
    int CountRecycleBin();

    // The largest block the builders grow to (the sizes' 31 bits);
    // tests lower it to see a list that cannot grow.
    static DWORD SetBlockLimit(DWORD bytes);

    BYTE m_bInProgram = 0;
    HGLOBAL m_hCurrentBlock = nullptr;
    CCommonView* m_pSourceView = nullptr;
    char m_szSourcePath[MAX_PATH] = {};
    char m_szSourceName[MAX_PATH] = {};
    int m_nBinCount = 0;
    BYTE DragSourceType = 0;
    WORD m_nSourceDrive = 0xFFFF;
    int m_nSourceFolder = -1;
    int m_nSourceFile = -1;
    CWnd* m_pTargetWnd = nullptr;
    char m_szTargetPath[MAX_PATH] = {};
    char m_szTargetFile[MAX_PATH] = {};
    BYTE DropTargetType = 0;
    WORD m_nTargetDrive = 0xFFFF;
    int m_nTargetFolder = -1;
    int m_nTargetFile = -1;
    BYTE DropActionCode = 0;
    int m_nDropEffect = DROPEFFECT_NONE;
    BYTE m_bLeftDrag = 0;
    int m_nDragButton = 0;
    int m_nKeyState = 0;
    int m_nAllowedEffects = 0;
    CDropTarget* m_pLastDropTarget = nullptr;
    HGLOBAL m_hLastDropList = nullptr;
    int m_nFileListSize = 0;
    int m_nIdArraySize = 0;
    // Both 32-bit: a block is not bounded by a 16-bit write offset.
    DWORD m_nItemCounter = 0;
    DWORD m_nWriteOffset = 0;
    BYTE m_bDroppedInside = 0;
    BYTE m_bDragRunning = 0;
    BYTE m_bButtonHeld = 0;

private:
    // Grows the current block to `bytes` (kept unlocked); on failure frees
    // it, says so and leaves no current block.
    bool GrowCurrentBlock(DWORD bytes);
    void RescanMovedFolders(IDataObject* data);
};

extern CDragger g_Dragger;

// True once a point has left the open square of 3 pixels around the press
// point, where a drag starts.
bool LeftDragSquare(POINT press, POINT point);

// Drag-and-drop commands and actions (the views' and the main frame's).
constexpr UINT ID_DRAG_DELETE_FROM_ZIP = 33046;
