// CBrowseFolderDlg: "Browse", the folder picker of the "Zip Folders" and
// "UnZip Folders" option pages (template 399). OK takes the current folder
// (any folder but a root or the "Vaz Evedudavi" node, whatever the hidden
// name edit holds); its full path is then in m_strFullPath.
#pragma once

#include "operations/guides/BrowseDlg.h"

class CBrowseFolderDlg : public CBrowseDlg
{
    DECLARE_DYNAMIC(CBrowseFolderDlg)
public:
    explicit CBrowseFolderDlg(CWnd* parent = nullptr);

    void UpdateNext(int typed) override;
    void OnNext() override;
};
