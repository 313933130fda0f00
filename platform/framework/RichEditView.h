// CRichEditView: a view that is a rich edit control (version 2, ANSI): the
// control draws and edits; the view adds document routing and thin wrappers
// for text, selection, fonts, the read-only state and the text limit. The
// control's own default limit (32,767 characters) is lifted when the view
// is created, so that long texts show whole; LimitText sets another.
#pragma once

#include "framework/View.h"

#include <richedit.h>

class CRichEditView : public CView
{
    DECLARE_DYNCREATE(CRichEditView)
public:
    CRichEditView();

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnDraw(CDC*) override {}

    // Text, with "\r\n" line ends.
    long GetTextLength() const;
    CString GetText() const;
    void SetText(const char* text) { SetWindowText(text); }
    void GetSel(long& start, long& end) const;
    void SetSel(long start, long end);
    CString GetSelText() const;
    void ReplaceSel(const char* text, BOOL canUndo = FALSE);
    void Copy() { SendMessage(WM_COPY); }

    BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
    BOOL IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    void LimitText(long maxChars) { SendMessage(EM_EXLIMITTEXT, 0, maxChars); }
    long GetLimitText() const { return static_cast<long>(SendMessage(EM_GETLIMITTEXT)); }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }

    // The format of text typed or set from now on.
    BOOL SetDefaultCharFormat(CHARFORMATA& format);
    void GetDefaultCharFormat(CHARFORMATA& format) const;
    // The formatting rectangle inside the client area.
    void GetRect(LPRECT rect) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect)); }
    void SetRect(LPCRECT rect) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(rect)); }

    // The limit a new view gets: room for any preview the program shows.
    static constexpr long defaultTextLimit = 0x04000000;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTA cs);
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
};
