/*
 * Runs dialogs from templates, with the modal wait done by the framework's own loop over a
 * modeless system dialog. DoModal locks the template, enters the modal state, disables the owner,
 * creates the window and loops, then undoes these steps. Create and CreateIndirect share the same
 * window creation but return at once. Messages reach the object through its message map, where OK
 * and Cancel end the run through EndDialog. The template fields must be set before a run starts,
 * and the result is kept in m_nModalResult.
 */
#include "framework/Dialog.h"

#include "framework/Exception.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"

#include <commctrl.h>

#include <exception>
#include <mutex>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_HELP, OnHelpInfo)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace
{
// Where a dialog window keeps the id of its template.
constexpr const char* kTemplateIdProperty = "QmxDialogTemplateId";
}

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_lpszTemplateName(MAKEINTRESOURCEA(templateId)), m_pParentWnd(parent), m_nIDHelp(templateId)
{
}

CDialog::CDialog(const char* templateName, CWnd* parent) : m_pParentWnd(parent), m_strTemplateName(templateName)
{
    // Set here and not in the initialiser list because this pointer is declared before the string
    // it points into, which would not exist yet. The copy means the caller's name need not outlive
    // the constructor.
    m_lpszTemplateName = m_strTemplateName;
}

CDialog::~CDialog()
{
    // Destroys the window only while the permanent map still ties the handle to this object.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent)
{
    // Only the pointer is kept, so the template must stay valid until the modal run is over.
    m_lpDialogTemplate = dialogTemplate;
    m_pParentWnd = parent;
    return dialogTemplate != nullptr;
}

BOOL CDialog::InitModalIndirect(HGLOBAL dialogTemplate, CWnd* parent)
{
    m_hDialogTemplate = dialogTemplate;
    m_pParentWnd = parent;
    return dialogTemplate != nullptr;
}

// --- the steps of a modal run ------------------------------------------------

LPCDLGTEMPLATE CDialog::LockTemplate()
{
    // A name or id wins over a template handle, and a handle wins over a template in memory.
    if (m_lpszTemplateName != nullptr) {
        HINSTANCE instance = AfxGetResourceHandle();
        HRSRC resource = ::FindResourceA(instance, m_lpszTemplateName, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
        if (resource == nullptr)
            return nullptr;
        m_hLoadedTemplate = ::LoadResource(instance, resource);
        return m_hLoadedTemplate != nullptr ? static_cast<LPCDLGTEMPLATE>(::LockResource(m_hLoadedTemplate)) : nullptr;
    }
    if (m_hDialogTemplate != nullptr) {
        // Tells UnlockTemplate that a GlobalLock has to be matched. The other sources need no
        // unlock.
        m_bLockedHandle = true;
        return static_cast<LPCDLGTEMPLATE>(::GlobalLock(m_hDialogTemplate));
    }
    return m_lpDialogTemplate;
}

void CDialog::UnlockTemplate()
{
    // Loaded resources are the module's own and need no release.
    m_hLoadedTemplate = nullptr;
    if (m_bLockedHandle) {
        ::GlobalUnlock(m_hDialogTemplate);
        m_bLockedHandle = false;
    }
}

HWND CDialog::BeginModalState(CWnd* parent)
{
    // Ends a drag or other mouse capture in this thread, which would otherwise keep taking mouse
    // input from the dialog.
    if (HWND capture = ::GetCapture())
        ::SendMessageA(capture, WM_CANCELMODE, 0, 0);
    if (CWinApp* app = AfxGetApp())
        app->EnableModeless(FALSE);
    HWND owner = HandleOf(parent);
    if (owner == nullptr) {
        // A hidden main window is not used as owner; the run then has none.
        CWnd* main = AfxGetMainWnd();
        if (main != nullptr && main->m_hWnd != nullptr && main->IsWindowVisible())
            owner = main->m_hWnd;
    }
    // A child window cannot own a dialog: its top-level window does.
    while (owner != nullptr && (::GetWindowLongPtrA(owner, GWL_STYLE) & WS_CHILD))
        owner = ::GetParent(owner);
    return owner;
}

void CDialog::EndModalState()
{
    if (CWinApp* app = AfxGetApp())
        app->EnableModeless(TRUE);
}

bool CDialog::DisableOwner(HWND owner)
{
    // False for an owner that was already disabled, for example by an outer modal run.
    // CloseModalWindow then leaves it disabled, so the inner run does not unlock it too early.
    if (owner == nullptr || !::IsWindowEnabled(owner))
        return false;
    ::EnableWindow(owner, FALSE);
    return true;
}

void CDialog::CloseModalWindow(CWnd& wnd, HWND owner, bool ownerDisabled)
{
    if (wnd.m_hWnd != nullptr)
        wnd.SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    // The owner is enabled before the dialog is destroyed. Otherwise Windows could not activate it
    // and might bring another application's window forward.
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    // Activation is handed over only if the dialog still has it, so a user who has moved to
    // another window is not pulled back.
    if (owner != nullptr && wnd.m_hWnd != nullptr && ::GetActiveWindow() == wnd.m_hWnd)
        ::SetActiveWindow(owner);
    if (wnd.m_hWnd != nullptr)
        wnd.DestroyWindow();
}

void CDialog::RegisterControlClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
    });
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent, HINSTANCE instance)
{
    if (dialogTemplate == nullptr)
        return FALSE;
    // Creation fails if a control's window class is unknown, so the classes are registered first.
    RegisterControlClasses();
    HWND hWnd;
    // The hook connects the new window to this object during creation. The previous hook is put
    // back afterwards, so creations can nest.
    CWnd* previous = AfxHookWindowCreate(this);
    hWnd = ::CreateDialogIndirectParamA(instance != nullptr ? instance : AfxGetResourceHandle(), dialogTemplate,
                                        HandleOf(parent), DialogProc, 0);
    AfxUnhookWindowCreate(previous);
    // A dialog that failed has been destroyed, which detached the object.
    return hWnd != nullptr;
}

DWORD CDialog::TemplateStyle(LPCDLGTEMPLATE dialogTemplate)
{
    // An extended template starts with version 1 and the signature 0xFFFF; its style follows
    // the help id and the extended style.
    auto words = reinterpret_cast<const WORD*>(dialogTemplate);
    // After version and signature (words 0 and 1) come the help id (2 and 3) and the extended
    // style (4 and 5), so the style starts at word 6. A plain template begins with its style.
    if (words[0] == 1 && words[1] == 0xFFFF)
        return *reinterpret_cast<const DWORD*>(words + 6);
    return dialogTemplate->style;
}

DWORD CDialog::ModalLoopFlags(LPCDLGTEMPLATE dialogTemplate)
{
    DWORD flags = MLF_SHOWONIDLE;
    if (TemplateStyle(dialogTemplate) & DS_NOIDLEMSG)
        flags |= MLF_NOIDLEMSG;
    return flags;
}

void CDialog::CreateAndRunModalLoop(LPCDLGTEMPLATE dialogTemplate, HWND owner)
{
    m_bContinueModal = true;
    // The result if creation fails or an exception ends the run before EndDialog gives a code.
    m_nModalResult = -1;
    try {
        if (CreateDlgIndirect(dialogTemplate, FromHandle(owner)) && m_bContinueModal)
            RunModalLoop(ModalLoopFlags(dialogTemplate));
    } catch (const std::exception&) {
        // Stopping the exception here lets DoModal go on to enable the owner, destroy the window
        // and leave the modal state.
        m_nModalResult = -1;
    }
    m_bContinueModal = false;
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE dialogTemplate = LockTemplate();
    // Returns before PreModal, so there is no modal state to undo.
    if (dialogTemplate == nullptr)
        return -1;
    HWND owner = PreModal();
    bool ownerDisabled = DisableOwner(owner);
    CreateAndRunModalLoop(dialogTemplate, owner);
    CloseModalWindow(*this, owner, ownerDisabled);
    PostModal();
    UnlockTemplate();
    return m_nModalResult;
}

void CDialog::EndDialog(int result)
{
    // True from just before creation until the loop is over, so an EndDialog from OnInitDialog
    // also takes this path and its result is kept.
    if (m_bContinueModal)
        EndModalLoop(result);
    else if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, result);
}

// --- modeless ----------------------------------------------------------------

BOOL CDialog::Create(const char* templateName, CWnd* parent)
{
    // A resource id travels as a pointer with only its low 16 bits used. It must not be read as a
    // string, and it also becomes the help id.
    if (IS_INTRESOURCE(templateName)) {
        m_lpszTemplateName = templateName;
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(templateName));
    } else {
        m_strTemplateName = templateName;
        m_lpszTemplateName = m_strTemplateName;
    }
    m_pParentWnd = parent;
    LPCDLGTEMPLATE dialogTemplate = LockTemplate();
    // A missing template arrives as null and makes this return FALSE, so it needs no check of its
    // own.
    BOOL created = CreateDlgIndirect(dialogTemplate, parent);
    UnlockTemplate();
    return created;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    return Create(MAKEINTRESOURCEA(templateId), parent);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent, HINSTANCE instance)
{
    m_pParentWnd = parent;
    return CreateDlgIndirect(dialogTemplate, parent, instance);
}

BOOL CDialog::CreateIndirect(HGLOBAL dialogTemplate, CWnd* parent)
{
    // The memory stays locked only while the window is being created; the caller keeps ownership
    // of the handle.
    auto locked = static_cast<LPCDLGTEMPLATE>(::GlobalLock(dialogTemplate));
    BOOL created = CreateIndirect(locked, parent);
    ::GlobalUnlock(dialogTemplate);
    return created;
}

// --- messages ----------------------------------------------------------------

INT_PTR CALLBACK CDialog::DialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE leaves the message to the system's default dialog handling.
    return FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // Only an id fits in the property. For other dialogs GetTemplateId finds no property and
    // returns 0. It is set before OnInitDialog so that code there can already look it up.
    if (m_lpszTemplateName != nullptr && IS_INTRESOURCE(m_lpszTemplateName))
        ::SetPropA(m_hWnd, kTemplateIdProperty,
                   reinterpret_cast<HANDLE>(reinterpret_cast<UINT_PTR>(m_lpszTemplateName)));
    return OnInitDialog();
}

UINT CDialog::GetTemplateId(HWND dialog)
{
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(::GetPropA(dialog, kTemplateIdProperty)));
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A value that fails its check keeps the dialog open for correction.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // No UpdateData here, so the members keep the values they had.
    EndDialog(IDCANCEL);
}

void CDialog::SendCommandHelp()
{
    // A nonzero answer means the help request was handled, so the owner is not asked.
    if (SendMessage(WM_COMMANDHELP, 0, m_nIDHelp) != 0)
        return;
    if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER))
        ::SendMessageA(owner, WM_COMMANDHELP, 0, m_nIDHelp);
}

LRESULT CDialog::OnHelpInfo(WPARAM, LPARAM)
{
    SendCommandHelp();
    return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (m_hWnd == nullptr || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    // Keys for windows outside this dialog are left to their normal dispatch.
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    // GetKeyState is negative while a key is down, so this accepts F1 only without Shift, Ctrl or
    // Alt. Other combinations go on to the dialog manager.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && ::GetKeyState(VK_SHIFT) >= 0 &&
        ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0) {
        SendCommandHelp();
        return TRUE;
    }
    // TRUE means the message has been processed and must not be dispatched again.
    return ::IsDialogMessageA(m_hWnd, msg);
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    // The last argument TRUE says that the first is a window handle. When it is 0, as in the next
    // two methods, the first gives the direction: 0 for next, nonzero for previous.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(HandleOf(control)), TRUE);
}

void CDialog::NextDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

int CDialog::GetDlgItemText(int id, CString& text) const
{
    CWnd* item = GetDlgItem(id);
    if (item == nullptr) {
        text.Empty();
        return 0;
    }
    item->GetWindowText(text);
    return text.GetLength();
}

int CDialog::GetCheckedRadioButton(int first, int last) const
{
    // Tries each id from first to last, both included, so the group needs consecutive ids. For 101
    // to 103 with 102 checked it returns 102, and 0 when none is checked.
    for (int id = first; id <= last; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return id;
    return 0;
}
