// CTreeView: the context menu, opening a node, rename, a new folder below
// the focus folder and a new zip archive of it.
#include "views/TreeView.h"

#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ZipObject.h"
#include "framework/FrameWnd.h"
#include "framework/Menu.h"
#include "framework/PromptSeam.h"
#include "framework/WinApp.h"
#include "operations/CreateFolderDlg.h"
#include "operations/Dragger.h"
#include "operations/RenameDlg.h"
#include "views/FileViewServices.h"
#include "views/ListMenuBuilder.h"
#include "views/TreeLayout.h"
#include "views/TreeViewRules.h"

ListMenu CTreeView::ContextMenuItems(int sourceType)
{
    return TreeViewMenu(sourceType);
}

void CTreeView::ShowContextMenu(int screenX, int screenY, int reserved)
{
    CCommonView::ShowContextMenu(screenX, screenY, reserved);
    CPoint point(screenX, screenY);
    ScreenToClient(&point);
    // Beside the rows the menu is the empty one, whatever is selected.
    const int type = HitTestNode(point) != nullptr ? static_cast<int>(g_Dragger.DragSourceType) : 0;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AppendListMenu(menu, ContextMenuItems(type));
    CWnd* owner = GetParentFrame();
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screenX, screenY, owner != nullptr ? owner : this);
}

// Opening toggles the focus node alone, so there is no question of
// opening several: the selection does not take part.
void CTreeView::OpenSelection(int key)
{
    OpenItem(key);
}

void CTreeView::OpenAtPoint(int x, int y)
{
    DisplayNode* node = HitTestNode(CPoint(x, y));
    // The press of a double click on the box has toggled it already.
    if (node == nullptr || HitTreeRow(node->rect, m_nLabelOffset, x) == TRA_TOGGLE)
        return;
    OpenItem(node->key);
}

void CTreeView::OpenItem(int key)
{
    if (key < 0)
        return;
    ToggleExpand(key, FALSE, -1);
    if (m_nodeBlock[key].firstChild == -1 && (FolderFlags(m_nodeBlock[key].folder) & FN_HAS_SUBFOLDERS) != 0) {
        BuildChildren(key);
        SortTree();
        Layout();
        Invalidate(TRUE);
    }
}

void CTreeView::OnCreateFolder()
{
    CComputerDoc* doc = GetCatalogue();
    const int parent = GetFocusFolder();
    if (doc == nullptr || parent == -1 || !CanCreateTreeFolder(FolderFlags(parent)))
        return;
    CCreateFolderDlg dlg(this);
    dlg.m_pCatalogue = doc;
    dlg.m_nParentNode = parent;
    dlg.m_pOwnerWnd = this;
    if (dlg.DoModalEx() != IDOK)
        return;
    int folder = parent;
    doc->CreateSubfolder(dlg.m_strFolderName, folder);
}

void CTreeView::OnRename()
{
    CComputerDoc* doc = GetCatalogue();
    const int folder = GetFocusFolder();
    if (doc == nullptr || folder == -1)
        return;
    const std::uint16_t flags = FolderFlags(folder);
    if ((flags & FN_DRIVE) != 0) {
        CWinApp* app = AfxGetApp();
        CPromptSeam::MessageBox(m_hWnd, "Object may not be renamed !", app != nullptr ? app->m_pszAppName : nullptr,
                                MB_OK | MB_ICONWARNING);
        return;
    }
    // The root and "Vaz Evedudavi" are no folders on disk.
    if (!CanDeleteTreeFolder(flags))
        return;
    CRenameDlg dlg(this);
    dlg.m_strOldName = doc->FolderName(folder);
    dlg.m_strNewName = dlg.m_strOldName;
    dlg.m_pCatalogue = doc;
    dlg.m_nFolderNode = m_pFolders[folder].parent;
    dlg.m_nNameOffset = m_pFolders[folder].nameOffset;
    dlg.m_nItemIndex = folder;
    dlg.m_nItemKind = IK_FOLDER;
    dlg.m_pOwnerWnd = this;
    dlg.DoModalEx();
}

void CTreeView::OnNewTreeZip()
{
    CComputerDoc* doc = GetCatalogue();
    const int folder = GetFocusFolder();
    if (doc == nullptr || folder == -1 || FolderDriveOf(m_pFolders, folder) == -1)
        return;
    CString path;
    doc->GetNodePath(folder, path, nullptr, -1, FALSE, FALSE);
    g_ZipObject.m_rememberedFolders[0] = path;
    g_ZipObject.m_rememberedFolders[1] = path;
    g_ZipObject.m_jobKind = 0;
    FileViewServices().RunZipGuide(this, path);
}
