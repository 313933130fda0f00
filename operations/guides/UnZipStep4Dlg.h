// CUnZipStep4Dlg: "UnZip Preview - Options", the UnZip Guide's last step:
// what is extracted where, the overwrite rule, folder structure kept or
// flattened, the password, the unzip options, and UnZip, which runs
// "UnZip Progress".
#pragma once

#include "app/controls/BitmapButtonSysClr.h"
#include "operations/guides/GuideStepDlg.h"
#include "operations/guides/PictureControl.h"

#include <functional>

class CUnZipStep4Dlg : public CGuideStepDlg
{
    DECLARE_DYNAMIC(CUnZipStep4Dlg)
public:
    explicit CUnZipStep4Dlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

    // "More options...": the unzip option sheet, run modally over the step.
    // The option sheets install it; until then the button does nothing.
    using OptionsHook = std::function<void(CWnd* parent)>;
    static OptionsHook SetOptionsHook(OptionsHook hook);

    // A bitmap button drawn pressed while its latch says so.
    class CLatchButton : public CBitmapButtonSysClr
    {
    public:
        void DrawItem(LPDRAWITEMSTRUCT item) override;
        const BOOL* m_pLatch = nullptr;   // nullptr: always pressed
    };

    CPictureControl m_picture;
    CBitmapButtonSysClr m_helpButton;
    CLatchButton m_treeButton;
    CLatchButton m_treeTextButton;
    CLatchButton m_passwordButton;

protected:
    void OnToggleTree();
    void OnPassword();
    void OnMoreOptions();
    void OnUnZip();
    void OnHelpButton();
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
