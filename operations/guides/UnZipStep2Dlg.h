// CUnZipStep2Dlg: the UnZip Guide's "what to extract" step: all members,
// the members selected in the archive view it was started from, or members
// by name (a mask); Browse picks members one by one in "Select files to
// UnZip". It works on the current archive document.
#pragma once

#include "app/controls/BitmapButtonSysClr.h"
#include "operations/guides/GuideStepDlg.h"
#include "operations/guides/PictureControl.h"

class ArchiveActionView;

class CUnZipStep2Dlg : public CGuideStepDlg
{
    DECLARE_DYNAMIC(CUnZipStep2Dlg)
public:
    explicit CUnZipStep2Dlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    void SetFromStep1(int fromStep1) { m_nFromStep1 = fromStep1; }
    void SetSourceView(ArchiveActionView* view) { m_pSourceView = view; }

    // Marks the members that match the mask in the current document and
    // names them in the job's summary (reset first unless continued).
    virtual int MarkByMask(int continued);

    CString m_strMask = "All Files";
    CPictureControl m_picture;
    CBitmapButtonSysClr m_helpButton;
    int m_nFromStep1 = 0;
    ArchiveActionView* m_pSourceView = nullptr;

protected:
    int CheckedChoice() const;
    void UpdateNextRule();
    void OnAllOrSelected();
    void OnByName();
    void OnMaskUpdate();
    void OnBrowse();
    void OnNextClicked();
    void OnHelpButton();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The mask's updates count once the dialog is set up.
    bool m_bReady = false;
};
