// Documents, views and frames the frames tests build windows from. Handlers
// write "who:what" to the log so a test can see where a command went.
#pragma once

#include "framework/framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

std::vector<std::string>& FramesLog();

class CFramesApp : public CWinApp
{
public:
    CFramesApp() : CWinApp("Frames Test") {}
};

class CFramesDoc : public CDocument
{
    DECLARE_DYNCREATE(CFramesDoc)
public:
    ~CFramesDoc() override { ++s_deleted; }
    static inline int s_deleted = 0;
};

// A view that paints a white area with a name on it and logs its command.
class CPlainView : public CView
{
    DECLARE_DYNCREATE(CPlainView)
public:
    void OnDraw(CDC* dc) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnViewCommand();
};

class CDrawView : public CPlainView
{
    DECLARE_DYNCREATE(CDrawView)
};

// The window's rectangle in its parent's client coordinates.
CRect RectInParent(const CWnd* wnd);
CRect RectInParent(HWND wnd);

// A context that makes a frame create a view of viewClass (no document).
CCreateContext ViewContext(const CRuntimeClass* viewClass);

// Rectangles in failure messages.
void PrintTo(const CRect& rect, std::ostream* os);
