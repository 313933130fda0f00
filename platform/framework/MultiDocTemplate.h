// CMultiDocTemplate: any number of documents, each in frames of its own.
#pragma once

#include "framework/DocTemplate.h"
#include "framework/PtrList.h"

class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                      const CRuntimeClass* viewClass);
    ~CMultiDocTemplate() override;

    POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
    CDocument* GetNextDoc(POSITION& pos) const override
    {
        return static_cast<CDocument*>(m_docList.GetNext(pos));
    }
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE) override;
    // "Name1", "Name2" ... from the document string's document name.
    void SetDefaultTitle(CDocument* doc) override;

protected:
    CPtrList m_docList;
    UINT m_nUntitledCount = 0;
};
