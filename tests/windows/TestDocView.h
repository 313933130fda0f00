// The application, document, view and frame the windows tests open through a
// template. Each handler writes "who:what" to the log, so a test can see
// which object a command or an update reached, and in which order.
#pragma once

#include "framework/framework.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

std::vector<std::string>& Log();

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("Test App") {}

protected:
    DECLARE_MESSAGE_MAP()
    void OnView() { Log().push_back("app:view"); }
    void OnDoc() { Log().push_back("app:doc"); }
    void OnFrame() { Log().push_back("app:frame"); }
    void OnApp() { Log().push_back("app:app"); }
};

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    ~CTestDoc() override { ++s_deleted; }
    void Serialize(CArchive& ar) override;

    static inline int s_deleted = 0;
    CString m_text;

protected:
    DECLARE_MESSAGE_MAP()
    void OnView() { Log().push_back("doc:view"); }
    void OnDoc() { Log().push_back("doc:doc"); }
    void OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* ui)
    {
        ui->SetCheck(1);
        ui->SetText("Renamed");
    }
};

// A hint object, with no run-time class, as senders build them on the stack.
struct TestHint : CObject
{
    int value = 0;
};

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

protected:
    DECLARE_MESSAGE_MAP()
    void OnView() { Log().push_back("view:view"); }
    void OnRange(UINT id) { Log().push_back("view:range " + std::to_string(id)); }
};

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
protected:
    DECLARE_MESSAGE_MAP()
    void OnView() { Log().push_back("frame:view"); }
    void OnDoc() { Log().push_back("frame:doc"); }
    void OnFrame() { Log().push_back("frame:frame"); }
};

// An application with a multiple-document template of the classes above.
class TemplateTest : public testing::Test
{
protected:
    void SetUp() override;
    // The document's one view.
    static CView* OnlyView(CDocument* doc);

    CTestApp m_app;
    CMultiDocTemplate* m_template = nullptr;
};
