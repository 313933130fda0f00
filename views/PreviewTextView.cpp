/*
 * Draws a markup string as plain, word-wrapped text. SetMarkup stores the string and requests a
 * repaint; OnDraw converts it through MarkupPlainText at each paint, so no converted copy has to
 * be kept in step.
 */
#include "views/PreviewTextView.h"

#include "framework/DC.h"
#include "framework/Rect.h"

IMPLEMENT_DYNCREATE(CPreviewTextView, CView)

BEGIN_MESSAGE_MAP(CPreviewTextView, CView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

std::string MarkupPlainText(std::string_view markup)
{
    std::string out;
    for (size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        // A slash makes the next character literal: "//" gives "/" and "/<" gives "<". A slash at
        // the very end is kept as it is.
        if (c == '/' && i + 1 < markup.size()) {
            out += markup[++i];
        } else if (c == '<') {
            const size_t end = markup.find('>', i);
            // A tag that is not closed drops the rest of the string.
            if (end == std::string_view::npos)
                break;
            if (markup.substr(i, end - i + 1) == std::string_view("<p>"))
                out += "\r\n";
            // Moves to the closing bracket; the loop's increment then steps past it.
            i = end;
        } else {
            out += c;
        }
    }
    return out;
}

CPreviewTextView::CPreviewTextView() = default;

CPreviewTextView::~CPreviewTextView() = default;

void CPreviewTextView::SetMarkup(const std::string& markup)
{
    m_strMarkup = markup;
    // Before the window exists the markup is just stored, and the first paint picks it up.
    if (m_hWnd != nullptr)
        Invalidate();
}

void CPreviewTextView::OnSize(UINT, int, int)
{
    Invalidate();
}

void CPreviewTextView::OnDraw(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    // Painted whole: a shorter text must not leave the longer one behind.
    ::FillRect(*dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    client.DeflateRect(8, 8);
    const std::string text = MarkupPlainText(m_strMarkup);
    ::SetBkMode(*dc, TRANSPARENT);
    // A stock font is not owned here, so it is deselected afterwards but not deleted.
    HGDIOBJ old = ::SelectObject(*dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextA(*dc, text.c_str(), static_cast<int>(text.size()), &client, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(*dc, old);
}
