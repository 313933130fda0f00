// The dialogs the tests run: one with every control kind and its data
// exchange, the nested and the hidden one, an owner-drawn list box, and two
// property pages. Each records what it saw for the tests to check.
#pragma once

#include "DialogResources.h"

#include "framework/framework.h"

#include <string>
#include <vector>

// Each test runs inside an application (the modal loop pumps through its thread).
class DialogFixture
{
public:
    ~DialogFixture();
    CWinApp app;
};

class CEveryControlDialog : public CDialog
{
public:
    explicit CEveryControlDialog(CWnd* parent = nullptr) : CDialog(IDD_ALL, parent) {}

    CString m_name;
    int m_count = 0;
    int m_check = 0;
    int m_radio = 0;
    int m_comboIndex = 0;
    CString m_comboText;
    int m_listIndex = 0;

    // What initialisation and the nested run saw.
    BOOL m_clipOpened = FALSE;
    BOOL m_bitmapLoaded = FALSE;
    int m_progressPos = -1;
    int m_innerResult = 0;
    bool m_ownerEnabledDuringInner = true;
    bool m_selfEnabledDuringInner = true;
    std::vector<std::string> m_help;

    CEdit m_nameEdit;
    CSpinButtonCtrl m_spin;
    CComboBox m_combo;
    CListBox m_list;
    CProgressCtrl m_progress;
    CAnimateCtrl m_clip;
    CStatic m_label;
    CBitmapButton m_bitmap;

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnBack() { EndDialog(IDC_BACK); }
    void OnNested();
    LRESULT OnCommandHelp(WPARAM, LPARAM lParam);
};

class CInnerDialog : public CDialog
{
public:
    explicit CInnerDialog(CWnd* parent) : CDialog(IDD_INNER, parent) {}
};

// A template without WS_VISIBLE; it keeps its queue busy for a while after
// initialisation and records whether it was visible meanwhile.
class CHiddenDialog : public CDialog
{
public:
    CHiddenDialog() : CDialog(IDD_HIDDEN) {}
    std::vector<bool> m_visibleWhileBusy;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override;
    LRESULT OnBusy(WPARAM remaining, LPARAM);
};

// Sorted by item data through CompareItem; each item is drawn as a band of
// the colour its data names.
class COwnerDrawList : public CListBox
{
public:
    static COLORREF ColourOf(DWORD_PTR data) { return RGB(data, 255 - data, 0); }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    int CompareItem(LPCOMPAREITEMSTRUCT item) override;
    std::vector<DWORD_PTR> m_drawn;
    int m_compares = 0;
};

class COwnerDrawDialog : public CDialog
{
public:
    COwnerDrawDialog() : CDialog(IDD_OWNERDRAW) {}
    COwnerDrawList m_list;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, IDC_LIST, m_list); }
    BOOL OnInitDialog() override;
};

class CNamePage : public CPropertyPage
{
public:
    CNamePage() : CPropertyPage(IDD_PAGE_NAME) {}
    CString m_name;
    int m_kills = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnKillActive() override;
};

class CCheckPage : public CPropertyPage
{
public:
    CCheckPage() : CPropertyPage(IDD_PAGE_CHECK) {}
    int m_check = 0;
    bool m_applied = false;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Check(exchange, IDC_CHECK, m_check); }
    void OnOK() override { m_applied = true; }
};

// A visible top-level window to own the dialogs.
class COwnerWindow : public CWnd
{
public:
    BOOL Make();
};
