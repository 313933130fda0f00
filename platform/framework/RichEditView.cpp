/*
 * Turns a view into a rich edit control by swapping the window class before creation, then talks
 * to it through messages. PreCreateWindow must succeed first, as it loads the library that
 * registers the class. The control holds the text, selection and formats; nothing is cached here,
 * so each getter asks it again.
 */
#include "framework/RichEditView.h"

#include <string>

IMPLEMENT_DYNCREATE(CRichEditView, CView)

BEGIN_MESSAGE_MAP(CRichEditView, CView)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRichEditView::CRichEditView() = default;

BOOL CRichEditView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The control's class comes with its library, loaded once for the process.
    static HMODULE library = ::LoadLibraryA("riched20.dll");
    // The load is tried once, so after a failure each later call fails here too.
    if (library == nullptr)
        return FALSE;
    cs.lpszClass = RICHEDIT_CLASSA;
    cs.style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_SAVESEL | ES_WANTRETURN | WS_VSCROLL;
    return TRUE;
}

int CRichEditView::OnCreate(LPCREATESTRUCTA cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    LimitText(defaultTextLimit);
    return 0;
}

long CRichEditView::GetTextLength() const
{
    // Counts each line end as two characters, to match the GT_USECRLF that GetText asks for.
    GETTEXTLENGTHEX length{GTL_USECRLF | GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
    return static_cast<long>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length)));
}

CString CRichEditView::GetText() const
{
    long length = GetTextLength();
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    GETTEXTEX get{};
    // The size includes the extra byte for the terminating null.
    get.cb = static_cast<DWORD>(buffer.size());
    get.flags = GT_USECRLF;
    get.codepage = CP_ACP;
    long copied = static_cast<long>(
        SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(buffer.data())));
    return CString(buffer.data(), static_cast<int>(copied));
}

void CRichEditView::GetSel(long& start, long& end) const
{
    CHARRANGE range{};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    start = range.cpMin;
    end = range.cpMax;
}

void CRichEditView::SetSel(long start, long end)
{
    CHARRANGE range{start, end};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

CString CRichEditView::GetSelText() const
{
    long start;
    long end;
    GetSel(start, end);
    // Room for two bytes a character, as double-byte code pages need, plus the null: 5 selected
    // characters get 11 bytes. The message carries no buffer size, so this must be large enough
    // beforehand.
    std::string buffer(static_cast<size_t>(end - start) * 2 + 1, '\0');
    long copied = static_cast<long>(SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data())));
    return CString(buffer.data(), static_cast<int>(copied));
}

void CRichEditView::ReplaceSel(const char* text, BOOL canUndo)
{
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
}

BOOL CRichEditView::SetDefaultCharFormat(CHARFORMATA& format)
{
    // The control reads cbSize to tell which structure version it was given, so it is set before
    // sending.
    format.cbSize = sizeof format;
    return static_cast<BOOL>(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)));
}

void CRichEditView::GetDefaultCharFormat(CHARFORMATA& format) const
{
    format.cbSize = sizeof format;
    SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}
