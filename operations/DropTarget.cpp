/*
 * Receives OLE drags over a view or drop site and carries out the drop. DragEnter describes the
 * source in g_Dragger and lets the owner choose the action and effect; DragOver has the owner
 * update them as the pointer moves. Drop then acts on what g_Dragger holds: a left drag runs its
 * action directly, another drag gets a popup menu whose command is pumped before Drop returns. The
 * dropped list is reachable through g_Dragger only until Drop releases its medium.
 */
#include "operations/DropTarget.h"

#include "framework/FrameWnd.h"
#include "framework/MenuSeam.h"
#include "framework/WinApp.h"
#include "operations/ComInterface.h"
#include "operations/DragServices.h"
#include "operations/Dragger.h"
#include "operations/DropActions.h"
#include "operations/DropList.h"
#include "operations/DropSite.h"

#include <string>
#include <vector>

namespace {

// Drop commands of the main frame that the right-drop menu offers.
constexpr UINT kCopyHere = 32915;
constexpr UINT kMoveHere = 32916;
constexpr UINT kZipHere = 32917;
constexpr UINT kExtractHere = 32921;
constexpr UINT kCancel = 32922;
constexpr UINT kOpenWith = 32923;
constexpr UINT kZipGuide = 33029;
constexpr UINT kExtractGuide = 33030;
constexpr UINT kExtractOpenWith = 33031;
constexpr UINT kExtractToSubfolder = 33032;

struct DropMenuItem
{
    UINT id;            // 0 for a separator
    const char* text;
    bool checkBitmap;   // inserted with the program's check-mark bitmap
};

// The right-drop menu's items by action, before its separator and "Cancel".
struct DropMenu
{
    int action;
    std::vector<DropMenuItem> items;
};

// Built once, on the first call. Actions 1 and 2 offer the same items; an action without an entry
// gets a menu with "Cancel" alone.
const std::vector<DropMenu>& DropMenus()
{
    static const std::vector<DropMenu> menus = {
        {1, {{kZipHere, " Zip here...", true}, {kZipGuide, " Zip Guide...", true}, {0, nullptr, false},
             {kMoveHere, "Move here", false}, {kCopyHere, "Copy here", false}}},
        {2, {{kZipHere, " Zip here...", true}, {kZipGuide, " Zip Guide...", true}, {0, nullptr, false},
             {kMoveHere, "Move here", false}, {kCopyHere, "Copy here", false}}},
        {6, {{kZipHere, " Zip here...", true}, {kZipGuide, " Zip Guide...", true}}},
        {7, {{kExtractHere, " &Extract here", true}, {kExtractToSubfolder, " E&xtract to subfolder", true},
             {kExtractGuide, " Extract &Guide...", true}}},
        {8, {{kOpenWith, "Open with", false}}},
        {16, {{kExtractOpenWith, "Open with", true}}},
    };
    return menus;
}

// Runs what the menu's command posted, before the drop returns. A WM_QUIT
// met here belongs to the thread's own loop, so it goes back on the queue.
void PumpPendingMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The CF_HDROP medium of a data object, or false.
bool GetDropList(IDataObject* data, STGMEDIUM& medium)
{
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    medium = STGMEDIUM{};
    if (FAILED(data->GetData(&format, &medium)))
        return false;
    // A medium of another type is released here, so after false the caller has nothing to free,
    // and after true it must call ReleaseStgMedium.
    if (medium.tymed != TYMED_HGLOBAL || medium.hGlobal == nullptr) {
        ReleaseStgMedium(&medium);
        return false;
    }
    return true;
}

} // namespace

CDropTarget::CDropTarget() = default;

CDropTarget::~CDropTarget()
{
    if (m_nRefCount != 0)
        OutputDebugStringA("Deleting CDropTarget object too early \n");
    ResetShellFileList();
    // g_Dragger keeps a plain pointer without a reference, which would otherwise outlive the
    // target.
    if (g_Dragger.m_pLastDropTarget == this)
        g_Dragger.m_pLastDropTarget = nullptr;
}

STDMETHODIMP CDropTarget::QueryInterface(REFIID iid, void** object)
{
    return AnswerInterface(static_cast<IDropTarget*>(this), iid, IID_IDropTarget, object);
}

STDMETHODIMP_(ULONG) CDropTarget::AddRef()
{
    return static_cast<ULONG>(++m_nRefCount);
}

STDMETHODIMP_(ULONG) CDropTarget::Release()
{
    // The count is kept in a local because the member is gone after delete.
    const int count = --m_nRefCount;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

void CDropTarget::ResetShellFileList()
{
    m_files.FreeShellFileList();
}

POINT CDropTarget::ToViewPoint(POINTL point) const
{
    POINT client = {point.x, point.y};
    // OLE reports screen coordinates; without a window the point stays in them.
    if (HWND window = DragServices::ViewWindow(m_pOwnerView))
        ::ScreenToClient(window, &client);
    return client;
}

void CDropTarget::OwnerEnter(DWORD keyState, POINTL point)
{
    // A site takes the raw screen point and has one call for both enter and move; a view gets
    // client coordinates.
    if (m_pOwnerSite != nullptr)
        m_pOwnerSite->OnDropSiteOver(POINT{point.x, point.y});
    else
        DragServices::OnDropTargetEnter(m_pOwnerView, keyState, ToViewPoint(point));
}

void CDropTarget::OwnerMove(DWORD keyState, POINTL point)
{
    if (m_pOwnerSite != nullptr) {
        m_pOwnerSite->OnDropSiteOver(POINT{point.x, point.y});
        return;
    }
    const POINT client = ToViewPoint(point);
    DragServices::OnDropTargetMove(m_pOwnerView, keyState, client, FALSE);
    DragServices::OnDropTargetMove(m_pOwnerView, keyState, client, TRUE);
}

void CDropTarget::OwnerLeave()
{
    if (m_pOwnerSite != nullptr)
        m_pOwnerSite->OnDropSiteLeave();
    else
        DragServices::OnDropTargetLeave(m_pOwnerView);
}

// Only a readable, non-empty file list reaches the owner. Other data is answered with S_OK and no
// effect, which shows the user that it cannot be dropped here.
STDMETHODIMP CDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    if (effect == nullptr)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    if (data == nullptr)
        return S_OK;
    g_Dragger.m_nKeyState = static_cast<int>(keyState);
    // The button must be noted on entry: at the drop it has already been released and keyState no
    // longer shows it.
    g_Dragger.m_bLeftDrag = (keyState & MK_LBUTTON) ? 1 : 0;
    STGMEDIUM medium;
    if (!GetDropList(data, medium))
        return S_OK;
    std::vector<std::string> paths;
    if (ReadDropList(medium.hGlobal, paths) && !paths.empty()) {
        // The first path alone stands for the whole list. The owner is called next because it
        // chooses by this description, and the effect is read after it has chosen.
        g_Dragger.ClassifyDropSource(paths.front().c_str());
        OwnerEnter(keyState, point);
        *effect = static_cast<DWORD>(g_Dragger.m_nDropEffect);
    }
    ReleaseStgMedium(&medium);
    return S_OK;
}

STDMETHODIMP CDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    g_Dragger.m_nKeyState = static_cast<int>(keyState);
    // The owner may change the effect, so it is called before the effect is reported.
    OwnerMove(keyState, point);
    if (effect != nullptr)
        *effect = static_cast<DWORD>(g_Dragger.m_nDropEffect);
    return S_OK;
}

STDMETHODIMP CDropTarget::DragLeave()
{
    OwnerLeave();
    return S_OK;
}

STDMETHODIMP CDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL, DWORD* effect)
{
    if (data == nullptr)
        return S_OK;
    if (CWnd* target = g_Dragger.m_pTargetWnd) {
        if (CFrameWnd* top = target->GetTopLevelFrame())
            top->SetForegroundWindow();
        if (CFrameWnd* frame = target->GetParentFrame())
            frame->ActivateFrame();
    }
    STGMEDIUM medium;
    std::vector<std::string> paths;
    // The paths out of this function before the drop is accepted still call OwnerLeave, since OLE
    // sends no DragLeave after a Drop.
    if (!GetDropList(data, medium)) {
        OwnerLeave();
        return E_FAIL;
    }
    if (!ReadDropList(medium.hGlobal, paths)) {
        ReleaseStgMedium(&medium);
        OwnerLeave();
        return E_FAIL;
    }
    g_Dragger.m_pLastDropTarget = this;
    g_Dragger.m_hLastDropList = medium.hGlobal;
    // Tells StartDrag, if this is the program's own drag, to skip its follow-up for outside drops.
    g_Dragger.m_bDroppedInside = 1;
    g_Dragger.m_nKeyState = static_cast<int>(keyState);
    // Reports no effect even for a move: the target does the moving itself, and a reported move
    // could lead the source to delete the files as well.
    if (effect != nullptr)
        *effect = DROPEFFECT_NONE;
    ResetShellFileList();

    // A drop into itself runs neither the menu nor the action, but still goes through the cleanup
    // below.
    const bool intoItself = DropsIntoItself(paths, g_Dragger.m_szTargetPath);
    // The menu comes up while the owner's feedback is still on; the left-button action starts
    // after it is off.
    if (!g_Dragger.m_bLeftDrag && g_Dragger.DropActionCode != 0 && !intoItself)
        ShowDropMenu();
    OwnerLeave();
    if (g_Dragger.m_bLeftDrag && !intoItself)
        RunLeftDrop();

    // The list goes with the medium; nothing may use it after the drop.
    g_Dragger.m_hLastDropList = nullptr;
    ReleaseStgMedium(&medium);
    return S_OK;
}

void CDropTarget::ShowDropMenu()
{
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr)
        return;
    UINT position = 0;
    // Positions count from 0 over the inserted items. Action 7 puts its three items at 0 to 2, the
    // separator at 3 and "Cancel" at 4.
    for (const DropMenu& entry : DropMenus()) {
        if (entry.action != g_Dragger.DropActionCode)
            continue;
        for (const DropMenuItem& item : entry.items) {
            if (item.id == 0)
                InsertMenuA(menu, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
            else if (item.checkBitmap)
                DragServices::InsertMenuSpecial(menu, position, MF_BYPOSITION | MF_STRING, item.id, item.text);
            else
                InsertMenuA(menu, position, MF_BYPOSITION | MF_STRING, item.id, item.text);
            ++position;
        }
        InsertMenuA(menu, position++, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    }
    InsertMenuA(menu, position, MF_BYPOSITION | MF_STRING, kCancel, "Cancel");

    POINT cursor = {};
    GetCursorPos(&cursor);
    CWinApp* app = AfxGetApp();
    CWnd* owner = app != nullptr ? app->GetMainWnd() : nullptr;
    // The main window owns the menu and so receives the chosen command.
    CMenuSeam::Track(menu, TPM_RIGHTBUTTON, cursor.x, cursor.y, owner != nullptr ? owner->GetSafeHwnd() : nullptr);
    DestroyMenu(menu);
    // The command has to run now, while m_hLastDropList is still valid; Drop clears and releases
    // the list soon after.
    PumpPendingMessages();
}

void CDropTarget::RunLeftDrop()
{
    HDROP list = static_cast<HDROP>(g_Dragger.m_hLastDropList);
    // The two code sets run opposite ways: DROPEFFECT_COPY is 1 but kShellCopy is 2. An effect
    // other than copy becomes a move.
    const int shellOperation = g_Dragger.m_nDropEffect == DROPEFFECT_COPY ? kShellCopy : kShellMove;
    switch (g_Dragger.DropActionCode) {
    // Both codes take the same path, as copy or move is decided by the effect above and not by the
    // action.
    case 1:
    case 2:
        ShellFileOperation(shellOperation, list);
        break;
    case 6:
        g_Dragger.m_bInProgram = 1;
        // With a target of type 7 the files are added to that target; otherwise the user is asked
        // to name the zip.
        ZipDroppedFiles(list, g_Dragger.DropTargetType == 7 ? kZipAddToTarget : kZipNameYourZip);
        break;
    case 7:
        // Source type 8 is extracted from its archive; other sources are ordinary files for the
        // shell to copy or move.
        if (g_Dragger.DragSourceType == 8)
            RunArchiveAction(0);
        else
            ShellFileOperation(shellOperation, list);
        break;
    case 17:
        g_Dragger.m_bInProgram = 1;
        ZipDroppedFiles(list, kZipGuideStep2);
        break;
    case 18:
        RunArchiveAction(2);
        break;
    case 19:
        RunArchiveAction(1);
        break;
    default:
        break;
    }
}
