// CRenameDlg: "Rename" for a file or folder of a catalogue. OK renames on
// disk and in the catalogue and tells the catalogue's views (hint 9); the
// dialog stays open after a refused name or a failed rename, showing why.
// A run that could not rename (no path buffers, or a scripted answer whose
// rename failed) ends as Cancel.
#pragma once

#include "app/base/AppDialog.h"
#include "operations/RenameDlgRes.h"

class CComputerDoc;

class CRenameDlg : public CAppDialog
{
public:
    explicit CRenameDlg(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strNewName;
    CString m_strOldName;
    // The catalogue of the view whose item is renamed.
    CComputerDoc* m_pCatalogue = nullptr;
    int m_nFolderNode = -1;    // the folder that holds the item
    int m_nNameOffset = -1;    // the item's name in the catalogue's pool
    int m_nItemIndex = -1;     // folder node or file record
    int m_nItemKind = 5;       // 4 folder, otherwise a file

    // The rename itself: true when it was done; otherwise the message
    // has been shown.
    bool Rename();

protected:
    bool DescribePrompt(PromptRequest& request) const override;
    INT_PTR TakeScriptedAnswer(const PromptAnswer& answer) override;
};
