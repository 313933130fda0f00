// CSelectDestDlg: "UnZip Guide - Select destination": a folder of the
// catalogue to extract into. Next takes the current folder (entering the
// folder picked in the list first) and runs step 4.
#pragma once

#include "operations/guides/BrowseDlg.h"

class CSelectDestDlg : public CBrowseDlg
{
    DECLARE_DYNAMIC(CSelectDestDlg)
public:
    // Starts at the destination folder, which step 3 has just set.
    explicit CSelectDestDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Next unless at a root or at the "Vaz Evedudavi" node.
    void UpdateNext(int typed) override;
    void OnNext() override;
};
