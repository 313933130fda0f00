/*
 * Installs the hook that runs a tree's folder search from a progress dialog, which is given the
 * search as a callback.
 */
#include "app/ListTreeHooks.h"

#include "operations/guides/ScanProgressDlg.h"
#include "views/ListTree.h"

void InstallListTreeHooks(CVexloApp&)
{
    CListTree::SetScanHook([](CListTree* tree, int folder, UINT animation, CWnd* frame) {
        // Without a frame, the tree itself serves as the dialog's parent and owner.
        CScanProgressDlg dialog(frame != nullptr ? frame : tree);
        dialog.m_pTreeView = tree;
        dialog.m_nFolder = folder;
        dialog.m_nBitmapId = animation;
        dialog.m_pOwnerWnd = frame != nullptr ? frame : tree;
        // Search subfolders, and mark what matches as listed.
        dialog.m_scan = [tree](int node) { return tree->MarkMatchingFolders(node, TRUE, 1); };
        dialog.DoModalEx();
    });
}
