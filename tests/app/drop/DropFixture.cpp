/*
 * Sets up the real application inside the test process, with its main frame, folder catalogue and
 * sample files, and lets drag and drop tests work its views through window messages. SetUp resets
 * the global drag and job state before it creates windows; a test then opens a folder or archive
 * view, selects rows by simulated clicks and takes the data object of that selection. Row
 * positions exist only after painting, so views are repainted before points are worked out from
 * them. TearDown closes windows and documents and releases the OLE objects before OLE itself is
 * shut down.
 */
#include "DropFixture.h"

#include "DropFixtureArchive.h"

#include "app/MainFrame.h"
#include "app/ProgramRes.h"
#include "app/ProgramServices.h"
#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"
#include "app/WindowRegistryHooks.h"
#include "app/base/ProgramMessages.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/job/ZipObject.h"
#include "operations/Dragger.h"
#include "operations/OleGlobals.h"
#include "views/FileView.h"
#include "views/ViewDragState.h"
#include "views/ZipView.h"

#include "support/PumpMessages.h"

// The one application object of this test program.
CVexloApp theApp;

namespace
{
// The program's wiring, once for the process and before any test saves the
// global state, so that every test starts from the wired program.
class ProgramWiring : public ::testing::Environment
{
public:
    // Runs when the test run starts, not during static initialization, so theApp is fully
    // constructed by then.
    void SetUp() override
    {
        InstallProgramServices();
        InstallWindowRegistryHooks(theApp);
    }
};
// The variable exists only so that the registration runs before main. The test framework takes
// ownership of the object and deletes it.
const auto* const g_wiring = ::testing::AddGlobalTestEnvironment(new ProgramWiring);
}

std::string FixtureArchive()
{
    return Fixture_archive();
}

// SelectAllMembers compares its selection with the size of this list, so list and archive have to
// be changed together.
const std::vector<std::string> kFixtureMembers = {"docs/inside.txt", "readme.txt", "short.txt"};

// Counts files at any depth but not the folders themselves; a folder that cannot be searched gives
// 0. The "tree" folder made in SetUp counts 2: "inner.txt", and "leaf.bin" from the call for
// "deep".
int FilesUnder(const std::string& folder)
{
    int files = 0;
    WIN32_FIND_DATAA find;
    HANDLE handle = ::FindFirstFileA((folder + "\\*").c_str(), &find);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    do {
        const std::string name = find.cFileName;
        // Following these two entries would make the recursion endless.
        if (name == "." || name == "..")
            continue;
        files += (find.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FilesUnder(folder + "\\" + name) : 1;
    } while (::FindNextFileA(handle, &find));
    ::FindClose(handle);
    return files;
}

// A single round only handles the messages already waiting. With more rounds, each is followed by
// a pause of 50 ms, which gives timers and other threads a chance to post something for the next
// one.
void Settle(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        PumpWaitingMessages();
        if (rounds > 1)
            ::Sleep(50);
    }
}

// The drag description is global and outlives a test, so it is reset both before and after each
// one. Pointers and the list handle are only forgotten here, not released.
void ClearDragDescription()
{
    CDragger& d = g_Dragger;
    d.m_bInProgram = 0;
    d.m_pSourceView = nullptr;
    d.m_szSourcePath[0] = d.m_szSourceName[0] = 0;
    d.DragSourceType = 0;
    d.m_nSourceDrive = 0xFFFF;
    d.m_nSourceFolder = d.m_nSourceFile = -1;
    d.m_pTargetWnd = nullptr;
    d.m_szTargetPath[0] = d.m_szTargetFile[0] = 0;
    d.DropTargetType = 0;
    d.m_nTargetDrive = 0xFFFF;
    d.m_nTargetFolder = d.m_nTargetFile = -1;
    d.DropActionCode = 0;
    d.m_nDropEffect = DROPEFFECT_NONE;
    d.m_bLeftDrag = 0;
    d.m_nKeyState = 0;
    d.m_pLastDropTarget = nullptr;
    d.m_hLastDropList = nullptr;
    d.m_bDroppedInside = d.m_bDragRunning = d.m_bButtonHeld = 0;
}

void DropTest::SetUp()
{
    // The result is kept because TearDown may uninitialize OLE only after a success. S_FALSE, for
    // OLE already being initialized on this thread, counts as one and needs its matching call too.
    m_ole = ::OleInitialize(nullptr);
    ClearDragDescription();
    ViewDragState = viewDragIdle;
    // Drag-out copies of members go into a folder of the test's own.
    m_hadTmp = ::GetEnvironmentVariableA("TMP", m_savedTmp, MAX_PATH) > 0;
    ::SetEnvironmentVariableA("TMP", (m_temp.Path() + "\\").c_str());

    // One job object serves the whole process, so the options are set again for every test,
    // whatever an earlier one left in them.
    CZipObject& z = g_ZipObject;
    z.m_keenpackOff = TRUE;
    z.m_beepWhenDone = FALSE;
    z.m_unzipBeep = FALSE;
    z.m_openZipWhenDone = FALSE;
    z.m_noReplacePrompt = TRUE;
    z.m_pathMode = 1;   // names from the dropped item on
    z.m_subfoldersZip = TRUE;
    z.m_password = "";

    // The templates belong to the application and are made by the first test only; a static
    // initializer runs once, however often SetUp is called.
    static const bool templatesMade = [] {
        theApp.CreateTemplates();
        return true;
    }();
    (void)templatesMade;
    CZipDoc::SetArchiveTemplate(theApp.m_pZipTemplate);
    // The main frame: the archive template's hidden windows of a job are its
    // children, and the right-drop menu's commands go to it.
    auto* main = new CMainFrame;
    ASSERT_TRUE(main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    theApp.m_pMainFrame = main;
    theApp.m_pMainWnd = main;

    // The catalogue is a member of the fixture, so MFC must not delete it when its last view
    // closes, as it does with documents by default.
    m_catalogue.m_bAutoDelete = FALSE;
    ASSERT_TRUE(m_catalogue.OnNewDocument());
    g_pComputerDoc = &m_catalogue;

    m_archive = m_folder / "archive.zip";
    m_folder.WriteFile("archive.zip", FixtureArchive());
    m_folder.WriteFile("notes.txt", "notes beside the archive\r\n");
    ASSERT_TRUE(::CreateDirectoryA((m_folder / "Sub").c_str(), nullptr));
    m_outside.WriteFile("dropped.txt", std::string(3000, 'd'));
    ASSERT_TRUE(::CreateDirectoryA((m_outside / "tree").c_str(), nullptr));
    // CreateDirectoryA makes only the last level of a path, so parents come before their children
    // and folders before the files in them.
    ASSERT_TRUE(::CreateDirectoryA((m_outside / "tree\\deep").c_str(), nullptr));
    m_outside.WriteFile("tree\\inner.txt", "inside the dropped folder\n");
    // The length 4 is given because the bytes begin with a NUL, at which a plain C string would
    // end. The file has 5004 bytes.
    m_outside.WriteFile("tree\\deep\\leaf.bin", std::string("\x00\x01\x02\xff", 4) + std::string(5000, 'x'));
}

void DropTest::TearDown()
{
    // By handle: a frame deletes itself with its window.
    for (HWND frame : m_frames)
        if (::IsWindow(frame))
            ::DestroyWindow(frame);
    m_frames.clear();
    theApp.m_pZipTemplate->CloseAllDocuments(FALSE);
    // The test framework calls TearDown even when an assertion stopped SetUp, possibly before
    // there was a main frame.
    if (theApp.m_pMainFrame != nullptr)
        theApp.m_pMainFrame->DestroyWindow();
    // The frame object deleted itself with its window, so both pointers would dangle.
    theApp.m_pMainFrame = nullptr;
    theApp.m_pMainWnd = nullptr;
    theApp.ReleaseDataObject();
    theApp.ReleaseDropTarget();
    ClearDragDescription();
    ViewDragState = viewDragIdle;
    g_ZipObject.m_pCurrentDocument = nullptr;
    ::SetEnvironmentVariableA("TMP", m_hadTmp ? m_savedTmp : nullptr);
    // Comes last, after the data object and the drop target are released, since both are OLE
    // objects.
    if (SUCCEEDED(m_ole))
        ::OleUninitialize();
}

// Finds the folder's node in the catalogue, creates a frame that builds the view on that
// catalogue, then tells the view to list the node. Returns null when the folder is not found or a
// window cannot be created.
CFileView* DropTest::OpenFileView(const std::string& folder, const CRect& place, const char* title)
{
    int node = -1;
    if (m_catalogue.FindPathNode(folder.c_str(), node, "*.*", FALSE, nullptr) != 0 || node == -1)
        return nullptr;
    auto* frame = new CFrameWnd;
    CCreateContext context;
    // The frame creates a view of this class as its first pane and attaches it to the document
    // given here, which is why the view can be fetched by the pane's id below.
    context.m_pNewViewClass = RUNTIME_CLASS(CFileView);
    context.m_pCurrentDoc = &m_catalogue;
    if (!frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW, place, nullptr, nullptr, 0, &context))
        return nullptr;
    m_frames.push_back(frame->GetSafeHwnd());
    auto* view = static_cast<CFileView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (view == nullptr)
        return nullptr;
    // Normally the document template triggers this call; a frame created directly has to have it
    // made by hand.
    view->OnInitialUpdate();
    view->SendMessage(WM_LISTFOLDER, 0, node);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    Repaint(view);   // rows are placed when they are painted
    return view;
}

CZipView* DropTest::OpenZipView(const std::string& archive, const CRect& place)
{
    // The document is the application's archive template's, as a window's
    // is, so that a job on the archive finds and reloads it.
    auto* doc = dynamic_cast<CZipDoc*>(theApp.m_pZipTemplate->CreateNewDocument());
    if (doc == nullptr)
        return nullptr;
    if (!doc->OnOpenDocument(archive.c_str())) {
        // The document was created by the template and has no frame that would close it, so it is
        // closed through the template.
        theApp.m_pZipTemplate->CloseAllDocuments(FALSE);
        return nullptr;
    }
    // Opening does not record the path in the document by itself. FALSE keeps the file out of the
    // recent file list.
    doc->SetPathName(archive.c_str(), FALSE);
    auto* frame = new CFrameWnd;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CZipView);
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, "Archive", WS_OVERLAPPEDWINDOW, place, nullptr, nullptr, 0, &context))
        return nullptr;
    m_frames.push_back(frame->GetSafeHwnd());
    auto* view = static_cast<CZipView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    if (view == nullptr)
        return nullptr;
    frame->SetActiveView(view, FALSE);
    view->OnInitialUpdate();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    Repaint(view);
    return view;
}

// A point on the row's icon side, 10 pixels past the icon width, at half the row's height. With a
// line height of 16, row 5 and a scroll position of 2, the row is third below the top one and y is
// 3 * 16 + 8 = 56.
CPoint DropTest::RowPoint(CFileView* view, const std::string& name)
{
    for (int i : view->m_records.Order())
        if (name == view->GetItemNamePtr(i)) {
            const int row = view->m_records[i].row - view->m_nVertPos;
            return CPoint(view->GetIconWidth() + 10, row * view->m_nLineHeight + view->m_nLineHeight / 2);
        }
    // A missing name fails the test without stopping it, and the caller goes on with a point
    // outside the view.
    ADD_FAILURE() << "no row " << name;
    return CPoint(-1, -1);
}

// OLE passes drop positions in screen coordinates, while the row helpers work in client
// coordinates.
POINTL DropTest::ScreenPoint(CWnd* view, CPoint client)
{
    view->ClientToScreen(&client);
    return POINTL{client.x, client.y};
}

POINTL DropTest::ScreenCentre(CWnd* view)
{
    CRect client;
    view->GetClientRect(&client);
    return ScreenPoint(view, client.CenterPoint());
}

void DropTest::SelectRows(CFileView* view, const std::vector<std::string>& names)
{
    bool first = true;
    for (const std::string& name : names) {
        // Right of the row: a plain select (or Ctrl toggle), never a drag.
        CPoint at = RowPoint(view, name);
        CRect client;
        view->GetClientRect(&client);
        at.x = client.right - 10;
        // The first click replaces any earlier selection and later ones add to it. As Ctrl
        // toggles, a name given twice would end up unselected, and an empty list leaves the
        // selection as it was.
        const WPARAM modifiers = first ? 0 : MK_CONTROL;
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, MAKELPARAM(at.x, at.y));
        view->SendMessage(WM_LBUTTONUP, modifiers, MAKELPARAM(at.x, at.y));
        first = false;
    }
    Repaint(view);
}

// Takes the member's number in the document, not its row; the view's sort order decides which row
// that is. The rest is worked out as in RowPoint.
CPoint DropTest::MemberPoint(CZipView* view, int member)
{
    const int row = view->IndexOfKey(member) - view->m_nVertPos;
    return CPoint(view->GetIconWidth() + 10, row * view->m_nLineHeight + view->m_nLineHeight / 2);
}

void DropTest::SelectAllMembers(CZipView* view)
{
    CZipDoc* doc = view->GetDocument();
    ASSERT_NE(doc, nullptr);
    CRect client;
    view->GetClientRect(&client);
    // Members form a chain through their next numbers, ended by -1, so the first in the chain gets
    // the plain click and the others Ctrl.
    for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next) {
        // Right of the row: a plain select (or Ctrl toggle), never a drag.
        const LPARAM at = MAKELPARAM(client.right - 10, MemberPoint(view, m).y);
        const WPARAM modifiers = m == doc->m_nFirstMember ? 0 : MK_CONTROL;
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | modifiers, at);
        view->SendMessage(WM_LBUTTONUP, modifiers, at);
    }
    // The expected number is that of the fixture archive, so this helper fits views of that
    // archive only.
    ASSERT_EQ(view->GetSelectedCount(), static_cast<int>(kFixtureMembers.size()));
    Repaint(view);
}

void DropTest::Repaint(CWnd* view)
{
    // RDW_UPDATENOW paints before the call returns; Settle then handles what is waiting in the
    // message queue.
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Settle();
}

IDropTarget* DropTest::DropTargetOf(CWnd* view)
{
    // No reference is added, so the caller only borrows the pointer and must not release it. The
    // view has to be a CCommonView, as the cast is unchecked.
    return static_cast<CCommonView*>(view)->m_pDropTarget;
}

IDataObject* DropTest::DataOfSelection(CWnd* sourceView)
{
    // The view must be made the drag source first, because CreateDataObject takes no argument and
    // has to find the source in the shared state.
    static_cast<CCommonView*>(sourceView)->SetAsDragSource();
    if (!theApp.CreateDataObject() || g_pDataObject == nullptr)
        return nullptr;
    // This reference is the caller's to release. The application's own is dropped by
    // ReleaseDataObject in TearDown.
    g_pDataObject->AddRef();
    return g_pDataObject;
}
