/*
 * Provides the dialogs, pages and controls that the dialog tests run, and notes in their members
 * what happened to them. Data passes between members and controls in DoDataExchange, first when a
 * dialog is initialised and again when it is accepted. Handlers count or record calls such as
 * comparisons, drawn items and attempts to leave a page, and the tests read these after the window
 * has gone. The fixture's destructor clears a leftover quit message between tests.
 */
#include "TestDialogs.h"

DialogFixture::~DialogFixture()
{
    // A rescued test may have ended its loop with WM_QUIT; the next test starts clean.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

BEGIN_MESSAGE_MAP(CEveryControlDialog, CDialog)
    ON_BN_CLICKED(IDC_BACK, OnBack)
    ON_BN_CLICKED(IDC_NESTED, OnNested)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

void CEveryControlDialog::DoDataExchange(CDataExchange* exchange)
{
    // The controls are attached first, as OnInitDialog uses the members once the exchange has run.
    DDX_Control(exchange, IDC_NAME, m_nameEdit);
    DDX_Control(exchange, IDC_SPIN, m_spin);
    DDX_Control(exchange, IDC_COMBO, m_combo);
    DDX_Control(exchange, IDC_LIST, m_list);
    DDX_Control(exchange, IDC_PROGRESS, m_progress);
    DDX_Control(exchange, IDC_ANIMATE, m_clip);
    DDX_Control(exchange, IDC_LABEL, m_label);
    DDX_Text(exchange, IDC_NAME, m_name);
    // The check must directly follow the exchange of the same control: on failure the focus goes
    // to the control exchanged last.
    DDV_MaxChars(exchange, m_name, 8);
    DDX_Text(exchange, IDC_COUNT, m_count);
    DDX_Check(exchange, IDC_CHECK, m_check);
    DDX_Radio(exchange, IDC_RADIO1, m_radio);
    DDX_CBIndex(exchange, IDC_COMBO, m_comboIndex);
    DDX_CBString(exchange, IDC_COMBOTEXT, m_comboText);
    DDX_LBIndex(exchange, IDC_LIST, m_listIndex);
}

BOOL CEveryControlDialog::OnInitDialog()
{
    // The lists are filled before the base class runs the first exchange, because that selects
    // entries by index and text. The control members are not attached yet, hence the messages by
    // id.
    for (const char* item : {"Alpha", "Beta", "Gamma"}) {
        SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendDlgItemMessage(IDC_COMBOTEXT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        SendDlgItemMessage(IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    CDialog::OnInitDialog();
    m_spin.SetBuddy(&m_nameEdit);
    m_spin.SetRange32(0, 100);
    m_progress.SetPos(40);
    m_progressPos = m_progress.GetPos();
    // Plays from the first frame to the last and repeats without end.
    m_clipOpened = m_clip.Open(IDR_CLIP) && m_clip.Play(0, UINT(-1), UINT(-1));
    m_bitmapLoaded = m_bitmap.AutoLoad(IDC_BITMAP, this);
    m_label.SetWindowText("Name:");
    return TRUE;
}

void CEveryControlDialog::OnNested()
{
    CInnerDialog inner(this);
    m_innerResult = static_cast<int>(inner.DoModal());
}

LRESULT CEveryControlDialog::OnCommandHelp(WPARAM, LPARAM lParam)
{
    m_help.push_back("help " + std::to_string(lParam));
    return TRUE;
}

constexpr UINT WM_TEST_BUSY = WM_APP + 1;

BEGIN_MESSAGE_MAP(CHiddenDialog, CDialog)
    ON_MESSAGE(WM_TEST_BUSY, OnBusy)
END_MESSAGE_MAP()

BOOL CHiddenDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_visibleWhileBusy.push_back(IsWindowVisible() != FALSE);
    // Starts a chain of five messages. OnBusy posts the next before it returns, so the queue does
    // not run empty until the count has gone from 5 down to 1.
    PostMessage(WM_TEST_BUSY, 5);
    return TRUE;
}

LRESULT CHiddenDialog::OnBusy(WPARAM remaining, LPARAM)
{
    m_visibleWhileBusy.push_back(IsWindowVisible() != FALSE);
    if (remaining > 1)
        PostMessage(WM_TEST_BUSY, remaining - 1);
    return 0;
}

void COwnerDrawList::DrawItem(LPDRAWITEMSTRUCT item)
{
    // An empty list box can ask for its focus to be drawn with item -1, which has no data to
    // record.
    if (item->itemID == UINT(-1))
        return;
    m_drawn.push_back(item->itemData);
    CDC::FromHandle(item->hDC)->FillSolidRect(&item->rcItem, ColourOf(item->itemData));
}

int COwnerDrawList::CompareItem(LPCOMPAREITEMSTRUCT item)
{
    ++m_compares;
    if (item->itemData1 == item->itemData2)
        return 0;
    // Compared rather than subtracted, as the difference of two unsigned pointer-sized values may
    // not fit an int.
    return item->itemData1 < item->itemData2 ? -1 : 1;
}

BOOL COwnerDrawDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list holds no strings, so the "pointer" is stored as the item's data and never read as
    // text. The order is mixed so that sorting has work to do.
    for (DWORD_PTR data : {30, 10, 20})
        m_list.AddString(reinterpret_cast<const char*>(data));
    return TRUE;
}

void CNamePage::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_NAME, m_name);
    DDV_MaxChars(exchange, m_name, 5);
}

BOOL CNamePage::OnKillActive()
{
    // Counted before the base class validates, so that refused attempts count too.
    ++m_kills;
    return CPropertyPage::OnKillActive();
}

BOOL COwnerWindow::Make()
{
    return CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
}
