// CDialog: a dialog box from a dialog template (a resource by id or name, a
// template handle, or a template in memory), modal or modeless.
//
// The modal run is the framework's own: DoModal finds the template
// (LockTemplate), disables the owner (PreModal names it), creates the dialog
// as a modeless system dialog (CreateDlgIndirect) and runs the window's
// modal loop (RunModalLoop with ModalLoopFlags: shown at the first idle
// moment, so a dialog whose template has no WS_VISIBLE stays hidden while
// its queue is busy) until EndDialog; then it hides the dialog, enables the
// owner, gives it the activation, destroys the dialog and ends the modal
// state (PostModal). The steps are protected members so that derived modal
// runners can compose their own run from them. EndDialog before the loop
// (in OnInitDialog) skips the loop: the continue-modal flag is set before
// the window is created.
//
// The window gets its messages from its creation on (the creation hook) and
// through its message map; WM_INITDIALOG calls OnInitDialog. Keys go to the
// dialog manager in PreTranslateMessage; F1 asks the dialog for help with
// WM_COMMANDHELP, and its owner when the dialog does not answer.
#pragma once

#include "framework/Wnd.h"

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(const char* templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modal: the end code given to EndDialog; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    BOOL InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr);
    BOOL InitModalIndirect(HGLOBAL dialogTemplate, CWnd* parent = nullptr);
    // Modeless.
    virtual BOOL Create(const char* templateName, CWnd* parent = nullptr);
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent = nullptr, HINSTANCE instance = nullptr);
    BOOL CreateIndirect(HGLOBAL dialogTemplate, CWnd* parent = nullptr);
    // Ends a modal run with result; a modeless dialog is hidden.
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    // Focus moves as the dialog manager moves it (default button updated).
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
    DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
    void MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

    // Items.
    void SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
    }
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
    int GetCheckedRadioButton(int first, int last) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessageA(m_hWnd, id, message, wParam, lParam);
    }
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const
    {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, HandleOf(control), previous));
    }
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const
    {
        return FromHandle(::GetNextDlgGroupItem(m_hWnd, HandleOf(control), previous));
    }

    // The template resource id a dialog window was made from (0 when it came
    // by name or from memory), for finding a dialog from outside.
    static UINT GetTemplateId(HWND dialog);
    // Registers the common controls' window classes (once per process).
    static void RegisterControlClasses();

    // Shared steps of the framework's modal runs (dialogs and sheets).
    // Cancels any mouse mode, turns modeless operation off and returns the
    // owner of the run: parent's top-level window, else the visible main window.
    static HWND BeginModalState(CWnd* parent);
    static void EndModalState();
    // Disables owner when it is enabled; true when it did.
    static bool DisableOwner(HWND owner);
    // After the loop: hides wnd without moving or activating it, enables the
    // owner again when it was disabled, hands it the activation, destroys wnd.
    static void CloseModalWindow(CWnd& wnd, HWND owner, bool ownerDisabled);

    const char* m_lpszTemplateName = nullptr;   // resource name or MAKEINTRESOURCE id
    HGLOBAL m_hDialogTemplate = nullptr;
    LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

protected:
    DECLARE_MESSAGE_MAP()

    // The steps of a modal run, for modal runners of derived classes.
    // The template (found, loaded and locked); nullptr when there is none.
    LPCDLGTEMPLATE LockTemplate();
    void UnlockTemplate();
    // BeginModalState and EndModalState for this dialog's parent.
    HWND PreModal() { return BeginModalState(m_pParentWnd); }
    void PostModal() { EndModalState(); }
    // Creates the dialog window from the template; FALSE when it fails.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent, HINSTANCE instance = nullptr);
    // Creates the dialog with owner as its parent and runs the modal loop
    // until EndDialog; an exception ends the run with -1.
    void CreateAndRunModalLoop(LPCDLGTEMPLATE dialogTemplate, HWND owner);
    // RunModalLoop's flags for a template: show on idle; no WM_ENTERIDLE with DS_NOIDLEMSG.
    static DWORD ModalLoopFlags(LPCDLGTEMPLATE dialogTemplate);
    static DWORD TemplateStyle(LPCDLGTEMPLATE dialogTemplate);
    // The dialog procedure of framework dialogs: the map has run before it.
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // F1 for the dialog: WM_COMMANDHELP to it, then to its owner.
    void SendCommandHelp();

    LRESULT HandleInitDialog(WPARAM, LPARAM);
    LRESULT OnHelpInfo(WPARAM, LPARAM);

private:
    CString m_strTemplateName;
    HGLOBAL m_hLoadedTemplate = nullptr;
    bool m_bLockedHandle = false;
};
