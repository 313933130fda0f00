// COpenZipDlg: "Open" (template 387), the program's own open dialog: a zip
// file or a folder picked in the catalogue, starting at the Vaz Evedudavi
// list. On IDOK m_strFullPath names it; the caller opens it in a window.
#pragma once

#include "operations/guides/BrowseDlg.h"

#include <string>

class COpenZipDlg : public CBrowseDlg
{
    DECLARE_DYNAMIC(COpenZipDlg)
public:
    explicit COpenZipDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnListFilled() override;
    void RunNextStep() override;

    // "Add folder to Zip List" (check box 1003, hidden).
    int m_nAddFolder = 1;
};

// Runs the "Open" dialog over owner: TRUE with the chosen path on OK.
BOOL RunOpenZipDialog(CWnd* owner, std::string& path);
