// CPreviewTextView: the one stand-in of the three preview views. It draws
// the markup it is given as plain text: tags dropped, each paragraph mark
// a line break, escaped characters as written.
#pragma once

#include "framework/View.h"

#include <string>
#include <string_view>

// The visible text of a markup string.
std::string MarkupPlainText(std::string_view markup);

class CPreviewTextView : public CView
{
    DECLARE_DYNCREATE(CPreviewTextView)
public:
    CPreviewTextView();
    ~CPreviewTextView() override;

    void SetMarkup(const std::string& markup);
    const std::string& Markup() const { return m_strMarkup; }

    void OnDraw(CDC* dc) override;

protected:
    DECLARE_MESSAGE_MAP()
    // The text wraps anew at every width: the whole view repaints.
    void OnSize(UINT type, int cx, int cy);

    std::string m_strMarkup;
};
