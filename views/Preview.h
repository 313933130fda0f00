// CPreview: the text and hex preview of every item that is not a picture.
// SetData shows the item's bytes as filtered text or as a hexadecimal dump
// (PreviewText.h) in a rich edit control that cannot be typed into, with
// the item's name painted as a title in the top margin. The frame owns the
// font-size and Binary/Text buttons; a change of size asks it to show the
// item again. A left click starts or stops the slide show, a right click
// asks for the next slide.
#pragma once

#include "framework/Font.h"
#include "framework/RichEditView.h"
#include "framework/String.h"

class CPreview : public CRichEditView
{
    DECLARE_DYNCREATE(CPreview)
public:
    CPreview();
    ~CPreview() override;

    // TRUE when the view was filled; every kind is shown the same way.
    BOOL SetData(int kind, const void* data, size_t length, const char* name);

    // size is a negative character height; unless noUpdate is set the
    // owner of the parent frame is asked to show the item again.
    void SetFontSize(int size, BOOL noUpdate);
    void IncreaseFont() { SetFontSize(m_nFontSize - 1, FALSE); }
    // Stops at a height of one pixel.
    void DecreaseFont();
    void SetBinaryMode(BOOL binary);

    int GetFontSize() const { return m_nFontSize; }
    BOOL IsBinaryMode() const { return m_bBinary; }
    const CString& GetTitle() const { return m_strTitle; }
    CFont* GetCurrentFont() { return m_font.m_hObject != nullptr ? &m_font : nullptr; }

    // The formatting rectangle lies this far inside the client area; the
    // title is painted into the top margin.
    static constexpr int kTextInset = 17;

protected:
    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTA cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnChar(UINT, UINT, UINT) {}   // the text cannot be typed into

private:
    void DrawTitle();

    CFont m_font;
    LOGFONTA m_lfText;
    LOGFONTA m_lfBinary;
    int m_nFontSize = -12;
    BOOL m_bBinary = FALSE;
    CString m_strTitle;
};
