// CSingleDocTemplate: one document at a time, in one frame; opening another
// file reuses both.
#pragma once

#include "framework/DocTemplate.h"

// Narrows a document template to one document slot. The slot is filled by AddDocument and emptied
// by RemoveDocument, and both the document walk and OpenDocumentFile read it. The walk gives one
// document or none.
class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;

    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& pos) const override;
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* doc) override;

protected:
    // Null while there is no document.
    CDocument* m_pOnlyDoc = nullptr;
};
