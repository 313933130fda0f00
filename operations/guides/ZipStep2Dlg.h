// CZipStep2Dlg: the Zip Guide's naming step: the archive's name, typed
// against the destination folder shown above it, or picked with "Browse"
// (the destination step). Next runs step 3. A drop starts the guide here
// without a previous step: then there is no Back.
#pragma once

#include "app/controls/BitmapButtonSysClr.h"
#include "operations/guides/GuideStepDlg.h"
#include "operations/guides/PictureControl.h"
#include "operations/guides/ZipGuideRes.h"

class CZipStep2Dlg : public CGuideStepDlg
{
    DECLARE_DYNAMIC(CZipStep2Dlg)
public:
    explicit CZipStep2Dlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    CString m_strDestination;   // item 105
    CString m_strName;          // item 1055
    CPictureControl m_picture;
    CBitmapButtonSysClr m_helpButton;
    int m_nDestinationNode = -1;

protected:
    void FocusName();
    // Acts on a later step's end code: back here, or the chain ends.
    void AfterStep(INT_PTR code);
    void OnNameChange();
    void OnBrowse();
    void OnNext();
    void OnHelpButton();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
