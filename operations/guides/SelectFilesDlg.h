// CSelectFilesDlg: "UnZip Guide - Select files to UnZip": the members of the
// current archive in a list to pick from, or a name or mask typed in the
// edit. The typed flag says which counts: picking in the list writes the
// picked names into the edit (not typed); entering the edit after that
// empties it and the list's selection.
#pragma once

#include "app/controls/BitmapButtonSysClr.h"
#include "operations/guides/GuideStepDlg.h"
#include "operations/guides/PictureControl.h"
#include "operations/guides/ZipViewBox.h"

class CSelectFilesDlg : public CGuideStepDlg
{
    DECLARE_DYNAMIC(CSelectFilesDlg)
public:
    explicit CSelectFilesDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // Marks the picked members (or those matching the typed mask) in the
    // current document and names them in the job's summary (reset first
    // unless continued); 1 when nothing could be marked.
    virtual int MarkSelection(int continued);

    int m_nTyped = 0;
    CString m_strText;
    CZipViewBox m_members;
    CPictureControl m_picture;
    CBitmapButtonSysClr m_helpButton;

protected:
    void SetEditQuietly(const char* text);
    void OnMembersSelChange();
    void OnEditFocus();
    void OnEditUpdate();
    void OnNextClicked();
    void OnHelpButton();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    bool m_bQuietEdit = false;
};
