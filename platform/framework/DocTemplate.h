// CDocTemplate: makes documents with their frames and views from run-time
// classes, and the frame's resources from one resource id: menu,
// accelerators, icon and the document string ("window title\ndocument
// name\nnew-file name\nfilter name\nfilter extension\nfile type id\nfile
// type name"). The single and multiple document templates keep their
// documents.
#pragma once

#include "framework/CmdTarget.h"
#include "framework/String.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex
    {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    ~CDocTemplate() override;

    // Loads the template's menu, accelerators and document string.
    virtual void LoadTemplate();
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;

    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& pos) const = 0;
    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);

    virtual CDocument* CreateNewDocument();
    // A frame loaded from the resource id, with a view of the view class on doc.
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    // path nullptr: a new document. makeVisible FALSE: the frame stays hidden.
    virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* doc) = 0;
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL endSession);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    HMENU m_hMenuShared = nullptr;     // the frames' menu (owned)
    HACCEL m_hAccelTable = nullptr;
    HICON m_hIcon = nullptr;

protected:
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    // A frame for a new document; on failure the document is deleted.
    CFrameWnd* CreateFrameForNewDocument(CDocument* doc);
    // Opens or creates doc's contents; false (and the frame gone) on failure.
    bool OpenContents(CDocument* doc, CFrameWnd* frame, const char* path);
    // The document string's document name, "Untitled" without one.
    CString DefaultDocName() const;
};
