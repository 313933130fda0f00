// CUnZipStep3Dlg: the UnZip Guide's destination step: the folder to extract
// into, proposed as the destination folder and the archive's name; Browse
// picks one in "Select destination". A destination that is not a full path
// is refused.
#pragma once

#include "app/controls/BitmapButtonSysClr.h"
#include "operations/guides/GuideStepDlg.h"
#include "operations/guides/PictureControl.h"

class CUnZipStep3Dlg : public CGuideStepDlg
{
    DECLARE_DYNAMIC(CUnZipStep3Dlg)
public:
    explicit CUnZipStep3Dlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    CString m_strDestination;
    CPictureControl m_picture;
    CBitmapButtonSysClr m_helpButton;

protected:
    void FocusNext();
    void OnBrowse();
    void OnNextClicked();
    void OnHelpButton();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
