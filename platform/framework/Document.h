// CDocument: data that views show. The document keeps a list of its views
// and tells them of changes with UpdateAllViews and a hint; a view may also
// be in the list of a document that is not its own (AddForeignView), to get
// that document's hints. A document that deletes itself automatically
// closes when its last view goes.
#pragma once

#include "framework/CmdTarget.h"
#include "framework/PtrList.h"
#include "framework/String.h"

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    // Also makes the file's name the title.
    virtual void SetPathName(const char* path, BOOL addToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    // Views. AddView makes this the view's document; a foreign view keeps its own.
    void AddView(CView* view);
    void AddForeignView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& pos) const { return static_cast<CView*>(m_viewList.GetNext(pos)); }
    bool HasView(const CView* view) const;
    // OnUpdate(sender, hint, hintObject) of every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    // The view list changed; with no view left an auto-delete document closes.
    virtual void OnChangedViewList();
    // Numbers the frames (":1", ":2") when several show the document, and updates their titles.
    virtual void UpdateFrameCounts();

    // Life cycle.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    virtual BOOL OnSaveDocument(const char* path);
    // Destroys the frames of the views, empties the document and deletes it when auto-delete.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    void Serialize(CArchive& ar) override;
    // Asks to save a modified document (through the prompt seam); false when cancelled.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    virtual void PreCloseFrame(CFrameWnd* frame);
    virtual BOOL DoSave(const char* path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();
    // A failed load or save told to the user.
    virtual void ReportSaveLoadException(const char* path, const std::exception* e, BOOL saving,
                                         UINT defaultMessage);

    // Routes to the template after the document's own map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CPtrList m_viewList;
};
