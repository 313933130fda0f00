/*
 * Records what reaches the test application, document, view and frame, so that tests can compare
 * the order of calls with an expected list. The message maps here connect command ids to handlers
 * that append to one shared log, and the fixture clears that log and the deletion counter before
 * each test. It then registers a template that ties the document, frame and view classes together,
 * from which tests open their documents.
 */
#include "TestDocView.h"

#include "TestResources.h"

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_CMD_VIEW, OnView)
    ON_COMMAND(ID_CMD_DOC, OnDoc)
    ON_COMMAND(ID_CMD_FRAME, OnFrame)
    ON_COMMAND(ID_CMD_APP, OnApp)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_CMD_VIEW, OnView)
    ON_COMMAND(ID_CMD_DOC, OnDoc)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_CMD_CHECKED, OnUpdateChecked)
END_MESSAGE_MAP()

void CTestDoc::Serialize(CArchive& ar)
{
    // One function serves both directions: saving writes the text and loading reads it back.
    if (ar.IsLoading())
        ar >> m_text;
    else
        ar << m_text;
}

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
    ON_COMMAND(ID_CMD_VIEW, OnView)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnRange)
END_MESSAGE_MAP()

void CTestView::OnInitialUpdate()
{
    // Logged before the base class is called, because that call leads to OnUpdate. The entries
    // therefore come out as "view:initial", then "view:update 0".
    Log().push_back("view:initial");
    CView::OnInitialUpdate();
}

void CTestView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
    std::string entry = "view:update " + std::to_string(hint);
    // The hint class has no run-time class information of the framework's kind, so the C++ cast
    // identifies it. A null hint gives null here and adds nothing.
    if (auto* object = dynamic_cast<TestHint*>(hintObject))
        entry += " object " + std::to_string(object->value);
    if (sender != nullptr)
        entry += " from a view";
    Log().push_back(entry);
}

// A cross in the view's colour over its whole size.
void CTestView::OnDraw(CDC* dc)
{
    RECT area;
    dc->GetClipBox(&area);
    dc->FillSolidRect(&area, RGB(255, 255, 255));
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(area.left, area.top);
    dc->LineTo(area.right, area.bottom);
    // The old pen is put back before the local pen is destroyed, since a pen still selected into a
    // DC must not be deleted.
    dc->SelectObject(old);
}

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_COMMAND(ID_CMD_VIEW, OnView)
    ON_COMMAND(ID_CMD_DOC, OnDoc)
    ON_COMMAND(ID_CMD_FRAME, OnFrame)
END_MESSAGE_MAP()

void TemplateTest::SetUp()
{
    Log().clear();
    CTestDoc::s_deleted = 0;
    m_template = new CMultiDocTemplate(IDR_TESTDOC, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                       RUNTIME_CLASS(CTestView));
    // As in MFC, the application takes over the template, so the fixture doesn't delete it.
    m_app.AddDocTemplate(m_template);
}

CView* TemplateTest::OnlyView(CDocument* doc)
{
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = pos != nullptr ? doc->GetNextView(pos) : nullptr;
    // After one step the position must be null; a second view would make the calling test fail. A
    // document without views returns null without a failure here.
    EXPECT_EQ(pos, nullptr);
    return view;
}
