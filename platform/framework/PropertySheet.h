// CPropertySheet: the system property sheet over a list of CPropertyPage
// objects that the caller owns.
//
// DoModal is the framework's modal run, as for dialogs: the sheet is
// created modeless (PSH_MODELESS) under the creation hook, so this object
// gets its messages, and the window's modal loop runs until the system
// sheet has no current page any more (OK or Cancel went through): the end
// code is IDOK after an OK the pages accepted, else IDCANCEL. The steps
// (RegisterControlClasses, BuildPropPageArray, PreModal, RunModalLoop,
// PostModal) are reachable for derived modal runners. A modeless sheet
// (Create) destroys itself after OK or Cancel.
// The Apply button is there unless m_psh.dwFlags has PSH_NOAPPLYNOW.
#pragma once

#include "framework/PropertyPage.h"

#include <vector>

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const { return m_pages.at(static_cast<size_t>(index)); }
    int GetPageIndex(CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    void SetTitle(const char* title, UINT style = 0);
    BOOL PressButton(int button) { return static_cast<BOOL>(SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(button))); }

    // Modal: IDOK or IDCANCEL; -1 when the sheet could not be made.
    virtual INT_PTR DoModal();
    // Modeless; style -1 for the system's.
    BOOL Create(CWnd* parent = nullptr, DWORD style = DWORD(-1), DWORD exStyle = 0);
    void EndDialog(int result);

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL ContinueModal() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    PROPSHEETHEADERA m_psh{};
    CWnd* m_pParentWnd = nullptr;

protected:
    // The steps of a modal run, for modal runners of derived classes.
    // Fills m_psh's page array from the pages.
    void BuildPropPageArray();
    // CDialog's BeginModalState and EndModalState for this sheet's parent.
    HWND PreModal() { return CDialog::BeginModalState(m_pParentWnd); }
    void PostModal() { CDialog::EndModalState(); }
    // PropertySheet in modeless form under the creation hook; FALSE when it fails.
    BOOL CreateSheetWindow();

private:
    void Init(CWnd* parent, UINT selectPage);
    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEA> m_pageArray;
    CString m_strCaption;
    bool m_bModeless = false;
};
