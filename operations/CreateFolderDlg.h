// CCreateFolderDlg: "Create Folder" asks for the name of a new folder in a
// catalogue folder (the catalogue's current one unless the caller sets
// it); the caller creates the folder.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/CreateFolderDlgRes.h"

class CComputerDoc;

class CCreateFolderDlg : public CAppDialog
{
public:
    explicit CCreateFolderDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    CString m_strFolderName;
    CComputerDoc* m_pCatalogue = nullptr;
    int m_nParentNode = -1;

protected:
    bool DescribePrompt(PromptRequest& request) const override;
    INT_PTR TakeScriptedAnswer(const PromptAnswer& answer) override;
    CString Caption() const;
};
