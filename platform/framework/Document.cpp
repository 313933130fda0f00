/*
 * Keeps a document's data, file and views in step. The view list mixes own views, whose
 * m_pDocument points here, with foreign views, which record this document in m_foreignDocuments;
 * both get hints, but only own views count for closing and frame numbering. Losing the last own
 * view leads from RemoveView through OnChangedViewList to OnCloseDocument, which may delete the
 * object. Loading and saving run Serialize over an archive, and SaveModified guards unsaved
 * changes by way of DoFileSave and DoSave.
 */
#include "framework/Document.h"

#include "framework/Archive.h"
#include "framework/DocTemplate.h"
#include "framework/File.h"
#include "framework/FileException.h"
#include "framework/FrameWnd.h"
#include "framework/PromptSeam.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views that outlive the document forget it.
    while (!m_viewList.IsEmpty()) {
        // Unlinks by hand rather than through RemoveView, which would call OnChangedViewList and
        // could start a close during destruction.
        auto* view = static_cast<CView*>(m_viewList.RemoveHead());
        if (view->m_pDocument == this)
            view->m_pDocument = nullptr;
        auto& foreign = view->m_foreignDocuments;
        foreign.erase(std::remove(foreign.begin(), foreign.end(), this), foreign.end());
    }
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title != nullptr ? title : "";
    UpdateFrameCounts();
}

void CDocument::SetPathName(const char* path, BOOL)
{
    char full[MAX_PATH];
    char* name = nullptr;
    // name points at the last component inside full: "docs\a.txt" may become "C:\work\docs\a.txt"
    // with the title "a.txt". It is null when the path ends in a separator, and the given text
    // then serves as both path and title.
    if (GetFullPathNameA(path, MAX_PATH, full, &name) == 0 || name == nullptr) {
        m_strPathName = path;
        SetTitle(path);
        return;
    }
    m_strPathName = full;
    SetTitle(name);
}

void CDocument::AddView(CView* view)
{
    ASSERT(view->m_pDocument == nullptr);
    m_viewList.AddTail(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::AddForeignView(CView* view)
{
    // Keeps a view in the list at most once, so it gets each hint once; an own view is not added
    // as a foreign one either.
    if (HasView(view))
        return;
    m_viewList.AddTail(view);
    view->m_foreignDocuments.push_back(this);
}

void CDocument::RemoveView(CView* view)
{
    POSITION pos = m_viewList.Find(view);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    auto& foreign = view->m_foreignDocuments;
    auto it = std::find(foreign.begin(), foreign.end(), this);
    if (it != foreign.end()) {
        // A foreign view leaving changes nothing of the document's own.
        foreign.erase(it);
        return;
    }
    // Cleared before the notification, which may delete this document. Nothing may touch a member
    // after OnChangedViewList returns, and callers of RemoveView must expect the same.
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

bool CDocument::HasView(const CView* view) const
{
    return m_viewList.Find(const_cast<CView*>(view)) != nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        // GetNextView moves pos on before OnUpdate runs, so the view being updated may leave the
        // list. A null sender means that every view is updated.
        CView* view = GetNextView(pos);
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

void CDocument::OnChangedViewList()
{
    bool ownViewLeft = false;
    // Foreign views do not keep a document open: one own view is enough to stop the search, and
    // none starts the close.
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr && !ownViewLeft;)
        ownViewLeft = GetNextView(pos)->m_pDocument == this;
    if (!ownViewLeft && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* view = GetNextView(pos);
        // Counts frames, not views, so a split frame with two views of this document appears once.
        // Views without a window have no frame to number yet.
        if (view->m_pDocument != this || view->m_hWnd == nullptr)
            continue;
        CFrameWnd* frame = view->GetParentFrame();
        if (frame != nullptr && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    // A single frame gets 0, meaning no number; three frames get 1, 2 and 3 in view-list order.
    int number = frames.size() > 1 ? 1 : 0;
    for (CFrameWnd* frame : frames) {
        frame->m_nWindow = number > 0 ? number++ : 0;
        frame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportSaveLoadException(path, &error, FALSE, 0);
        return FALSE;
    }
    // The old contents go only once the file is open, so a failed Open leaves the current document
    // untouched.
    DeleteContents();
    SetModifiedFlag(TRUE);
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (const std::exception& e) {
        // Unwinding has already destroyed the archive here, while file is still open. Abort closes
        // it without throwing, and DeleteContents drops whatever was half loaded.
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(path, &e, FALSE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
        ReportSaveLoadException(path, &error, TRUE, 0);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        // Both closes stay inside the try block so that an error while finishing the file counts
        // as a failed save and the modified flag is not cleared.
        ar.Close();
        file.Close();
    } catch (const std::exception& e) {
        file.Abort();
        ReportSaveLoadException(path, &e, TRUE, 0);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(const char* path, const std::exception* e, BOOL saving, UINT)
{
    if (const auto* framework = dynamic_cast<const CException*>(e)) {
        framework->ReportError(MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString text;
    text.Format(saving ? "Failed to save document %s." : "Failed to open document %s.", path);
    CPromptSeam::MessageBox(nullptr, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    // The last view going must not close the document a second time.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    for (;;) {
        CView* own = nullptr;
        // Starts from the head on every round, since destroying a frame can take several views
        // with it. pos has already moved on when RemoveView unlinks a foreign view.
        for (POSITION pos = GetFirstViewPosition(); pos != nullptr && own == nullptr;) {
            CView* view = GetNextView(pos);
            if (view->m_pDocument == this)
                own = view;
            else
                RemoveView(view);   // foreign views only leave the list
        }
        if (own == nullptr)
            break;
        CFrameWnd* frame = own->GetParentFrame();
        if (frame != nullptr) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        } else {
            own->DestroyWindow();
        }
        // own may already be deleted; only its address is used for the search.
        if (HasView(own))
            RemoveView(own);   // a view without a window
    }
    m_bAutoDelete = autoDelete;
    // Called here and not left to the destructor, where a derived class's override would no longer
    // be reached.
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents()
{
}

void CDocument::Serialize(CArchive&)
{
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // An untitled document is named by its title. Answering yes without a path makes DoSave return
    // FALSE unless DoFileSave is overridden, so the caller sees a refusal, just as for cancel.
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString text;
    text.Format("Save changes to %s?", static_cast<const char*>(name));
    switch (CPromptSeam::MessageBox(nullptr, text, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // Another frame still shows the document: closing this one loses nothing.
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        CView* view = GetNextView(pos);
        // Only own views in other frames count; a foreign view elsewhere does not spare the user
        // the question.
        if (view->m_pDocument == this && view->GetParentFrame() != frame)
            return TRUE;
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

BOOL CDocument::DoSave(const char* path, BOOL replace)
{
    if (path == nullptr || *path == '\0')
        return FALSE;   // choosing a name belongs to the program's own dialogs
    if (!OnSaveDocument(path))
        return FALSE;
    // With replace FALSE the file is written as a copy and the document keeps its path and title.
    if (replace)
        SetPathName(path);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
