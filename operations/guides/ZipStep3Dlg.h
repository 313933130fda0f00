// CZipStep3Dlg: "Zip Preview - Options", the Zip Guide's last step: what
// will be zipped to which archive, encryption on or off, the zip options,
// and Zip, which runs "Zip Progress" and so ends the whole guide.
#pragma once

#include "operations/guides/EncryptButton.h"
#include "operations/guides/GuideStepDlg.h"
#include "operations/guides/PictureControl.h"
#include "operations/guides/ZipGuideRes.h"

#include <functional>

class CZipStep3Dlg : public CGuideStepDlg
{
    DECLARE_DYNAMIC(CZipStep3Dlg)
public:
    explicit CZipStep3Dlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    // "More options...": runs the zip option sheet over this dialog. The
    // sheet's owner installs it; without one the button does nothing.
    using OptionSheetRun = std::function<void(CWnd* parent)>;
    static OptionSheetRun SetOptionSheetRun(OptionSheetRun run);

    CPictureControl m_picture;
    CBitmapButtonSysClr m_helpButton;
    CEncryptButton m_encryptPicture;
    CEncryptButton m_encryptText;

protected:
    // Checks and prepares the target, then runs the progress; false when
    // the user or a failure stopped it first.
    bool PrepareTarget();
    void ShowKeenpackIcon();
    void OnZip();
    void OnEncryptPicture();
    void OnEncryptText();
    void OnMoreOptions();
    void OnHelpButton();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
