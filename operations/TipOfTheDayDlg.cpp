/*
 * Shows tips one at a time and carries the reading position from one run to the next through the
 * registry table. The constructor already reads the first tip, so m_strTip is filled before
 * DoModal describes the prompt or the window exists. Each press of Next reads on from the same
 * open file, and the destructor stores where that reading stopped. A scripted answer takes the
 * place of the window and saves the show-on-start option itself.
 */
#include "operations/TipOfTheDayDlg.h"

#include "app/base/AppServices.h"
#include "app/base/PromptRun.h"
#include "app/base/RegistryTable.h"

#include <string>

std::atomic<BYTE> g_bTipDialogOpen = 0;

namespace
{

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
}

BEGIN_MESSAGE_MAP(CTipOfTheDayDlg, CAppDialog)
    ON_BN_CLICKED(IDC_TIP_NEXT, OnNextTip)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CTipOfTheDayDlg::CTipOfTheDayDlg(CWnd* parent, const char* tipsFile)
    : CAppDialog(IDD_TIP_OF_THE_DAY, parent), m_whiteBrush(RGB(255, 255, 255))
{
    CRegistryTable& table = AppServices::RegistryTable();
    BYTE show = TRUE;
    table.ReadBool(optionTipShowOnStart, show);
    m_bShowOnStart = show;
    char text[CRegistryTable::kTextLimit] = {};
    table.QueryValue(optionTipToShow, text, sizeof text);
    // Parsed before the buffer is used again for the stamp. An empty or non-numeric entry gives 0,
    // the first tip.
    long position = std::strtol(text, nullptr, 10);
    table.QueryValue(optionTipTimeStamp, text, sizeof text);
    std::string storedStamp = text;

    std::string path = tipsFile != nullptr ? tipsFile : std::string(AppServices::ProgramFolder()) + "\\VEXLO.TIP";
    if (!m_tipsFile.Open(path.c_str())) {
        m_strTip = LoadText(IDS_TIP_FILE_MISSING);
        return;
    }
    std::string stamp = CTipsFile::CreationStamp(path.c_str());
    // A position counts bytes in one particular file, so it is dropped once the file's stamp
    // differs.
    if (stamp != storedStamp) {
        table.WriteEntry(optionTipTimeStamp, stamp.c_str());
        position = 0;
    }
    // After this failure the file stays open, so Next remains enabled although no tip is shown
    // yet.
    if (position < 0 || !m_tipsFile.Seek(position)) {
        CPromptSeam::MessageBox(nullptr, LoadText(IDS_TIP_FILE_TROUBLE), nullptr, MB_OK);
        return;
    }
    ReadNextTip();
}

CTipOfTheDayDlg::~CTipOfTheDayDlg()
{
    // Without an open file the stored position is left as it was. Otherwise it is the offset just
    // after the last line read, where the next tip starts.
    if (m_tipsFile.IsOpen()) {
        AppServices::RegistryTable().WriteEntry(optionTipToShow, std::to_string(m_tipsFile.Position()).c_str());
        m_tipsFile.Close();
    }
    // However the dialog went, it is not open any more.
    g_bTipDialogOpen = 0;
}

void CTipOfTheDayDlg::ReadNextTip()
{
    std::string tip;
    switch (m_tipsFile.NextTip(tip)) {
    case CTipsFile::tipRead:
        m_strTip = tip.c_str();
        break;
    case CTipsFile::seekFailed:
        CPromptSeam::MessageBox(HandleOf(this), LoadText(IDS_TIP_FILE_TROUBLE), nullptr, MB_OK);
        m_strTip.Empty();
        break;
    case CTipsFile::noTip:
        m_strTip.Empty();
        break;
    }
}

INT_PTR CTipOfTheDayDlg::DoModal()
{
    PromptRequest request;
    DescribePrompt(request);
    request.templateId = IDD_TIP_OF_THE_DAY;
    // The qualified call runs the base's modal loop; an unqualified DoModal would come back into
    // this override.
    return RunPrompt(request, [this] { return CAppDialog::DoModal(); },
                     [this](const PromptAnswer& answer) { return TakeScriptedAnswer(answer); });
}

bool CTipOfTheDayDlg::DescribePrompt(PromptRequest& request) const
{
    request.kind = "tip-of-the-day";
    request.caption = "Tip of the Day";
    request.text = m_strTip.GetString();
    return true;
}

INT_PTR CTipOfTheDayDlg::TakeScriptedAnswer(const PromptAnswer& answer)
{
    // The same write as in OnOK, which belongs to the real window's path.
    AppServices::RegistryTable().WriteBool(optionTipShowOnStart, m_bShowOnStart ? 1 : 0);
    return answer.code;
}

void CTipOfTheDayDlg::DoDataExchange(CDataExchange* exchange)
{
    CAppDialog::DoDataExchange(exchange);
    DDX_Check(exchange, IDC_TIP_SHOW_ON_START, m_bShowOnStart);
    DDX_Text(exchange, IDC_TIP_TEXT, m_strTip);
}

BOOL CTipOfTheDayDlg::OnInitDialog()
{
    CAppDialog::OnInitDialog();
    g_bTipDialogOpen = 1;
    if (CWnd* next = GetDlgItem(IDC_TIP_NEXT))
        next->EnableWindow(m_tipsFile.IsOpen());
    CenterWindow();
    return TRUE;
}

void CTipOfTheDayDlg::OnNextTip()
{
    ReadNextTip();
    UpdateData(FALSE);
}

void CTipOfTheDayDlg::OnOK()
{
    // The base call comes first: MFC's OnOK moves the check box into m_bShowOnStart, which is
    // written below.
    CAppDialog::OnOK();
    g_bTipDialogOpen = 0;
    AppServices::RegistryTable().WriteBool(optionTipShowOnStart, m_bShowOnStart ? 1 : 0);
}

HBRUSH CTipOfTheDayDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT type)
{
    if (wnd != nullptr && wnd->GetDlgCtrlID() == IDC_TIP_TEXT) {
        dc->SetBkColor(RGB(255, 255, 255));
        // The brush is a member because Windows uses the returned handle after this handler has
        // ended.
        return m_whiteBrush;
    }
    return CAppDialog::OnCtlColor(dc, wnd, type);
}

void CTipOfTheDayDlg::OnPaint()
{
    // Constructed before the frame is looked up, so that even the early return validates the
    // window; otherwise Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* frame = GetDlgItem(IDC_TIP_FRAME);
    if (frame == nullptr)
        return;
    RECT rect;
    frame->GetWindowRect(&rect);
    ScreenToClient(&rect);
    ::FillRect(dc, &rect, m_whiteBrush);

    CBitmap bulb;
    BITMAP info{};
    if (bulb.LoadBitmap(IDB_TIP_LIGHTBULB) && bulb.GetBitmap(&info)) {
        HDC memory = ::CreateCompatibleDC(dc);
        // The old bitmap is selected back before the memory DC is deleted, which frees the bulb
        // for its own destructor.
        HGDIOBJ old = ::SelectObject(memory, bulb.GetSafeHandle());
        ::BitBlt(dc, rect.left, rect.top, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
    }
    RECT title = {rect.left + info.bmWidth, rect.top, rect.right, rect.top + info.bmHeight};
    CString text = LoadText(IDS_TIP_DID_YOU_KNOW);
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, text, -1, &title, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
