// CPropertyPage: one page of a CPropertySheet, a dialog over its own
// template that the system property sheet creates when the page is first
// shown. The sheet's notifications become virtual calls: OnSetActive (data
// to the controls again on every later visit), OnKillActive (data from the
// controls; FALSE keeps the page), OnApply and OnOK (the sheet's OK, on every
// page that was created), OnReset and OnCancel, OnQueryCancel.
#pragma once

#include "framework/Dialog.h"

#include <commctrl.h>

class CPropertySheet;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    CPropertyPage(UINT templateId, const char* caption);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();
    // The sheet's OK and Cancel: nothing to do, the data came with OnKillActive.
    void OnOK() override;
    void OnCancel() override;
    // Keys are the sheet's to translate.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

    void SetModified(BOOL changed = TRUE);
    void CancelToClose();
    CPropertySheet* GetSheet() const;

    PROPSHEETPAGEA m_psp{};

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The page's dialog procedure: the page object takes the window at WM_INITDIALOG.
    static INT_PTR CALLBACK PageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Init(UINT templateId);
    CString m_strCaption;
    bool m_bFirstSetActive = true;
};
