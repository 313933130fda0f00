/*
 * Runs a dialog modally, with a prompt path in front of the real one. DoModalEx asks
 * DescribePrompt first: a dialog that describes nothing goes straight to RunModalEx, while a
 * prompt goes to RunPrompt with two callbacks, one for the real dialog and one that turns a
 * scripted answer into an end code.
 */
#include "app/base/AppDialog.h"

#include "app/base/ModalBracket.h"
#include "app/base/PromptRun.h"


BYTE g_bSkipActivation = 0;

IMPLEMENT_DYNAMIC(CAppDialog, CDialog)

BEGIN_MESSAGE_MAP(CAppDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CAppDialog::CAppDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent)
{
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_APPICON));
}

CAppDialog::~CAppDialog() = default;

void CAppDialog::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
}

BOOL CAppDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    return TRUE;
}

bool CAppDialog::DescribePrompt(PromptRequest&) const
{
    return false;
}

INT_PTR CAppDialog::TakeScriptedAnswer(const PromptAnswer& answer)
{
    return answer.code;
}

INT_PTR CAppDialog::DoModalEx()
{
    PromptRequest request;
    if (!DescribePrompt(request))
        return RunModalEx();
    request.owner = HandleOf(m_pOwnerWnd);
    // MFC keeps a numeric template id in the name pointer (MAKEINTRESOURCE), so the cast gives
    // back the id passed to the constructor.
    request.templateId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(m_lpszTemplateName));
    return RunPrompt(request, [this] { return RunModalEx(); },
                     [this](const PromptAnswer& answer) { return TakeScriptedAnswer(answer); });
}

INT_PTR CAppDialog::RunModalEx()
{
    LPCDLGTEMPLATE dialogTemplate = LockTemplate();
    if (dialogTemplate == nullptr)
        return -1;
    // Kept outside the inner block, because the owner is raised only after the bracket has ended.
    HWND owner = nullptr;
    {
        CModalBracket bracket(m_pOwnerWnd);
        owner = bracket.Owner();
        CreateAndRunModalLoop(dialogTemplate, owner);
        bracket.Close(*this);
    }
    UnlockTemplate();
    if (owner != nullptr) {
        ::BringWindowToTop(owner);
        ::SetForegroundWindow(owner);
    }
    return m_nModalResult;
}

void CAppDialog::OnPaint()
{
    if (!IsIconic()) {
        // Even with nothing to draw, the CPaintDC must be made: it validates the update region,
        // without which WM_PAINT would keep coming.
        CPaintDC dc(this);
        return;
    }
    CPaintDC dc(this);
    ::DefWindowProcA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client;
    GetClientRect(&client);
    // Centres the icon: a client width of 36 and an icon width of 32 give x = 4 >> 1 = 2.
    int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON)) >> 1;
    int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON)) >> 1;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

BOOL CAppDialog::OnEraseBkgnd(CDC* dc)
{
    // OnPaint erases the minimised dialog itself through WM_ICONERASEBKGND.
    if (IsIconic())
        return TRUE;
    return CDialog::OnEraseBkgnd(dc);
}
