// The archive view of Explorer, Navigator and archive windows. A stand-in
// until the member list is written: it shows the document's archive path.
#pragma once

#include "framework/View.h"

class CZipDoc;

class CZipView : public CView
{
    DECLARE_DYNCREATE(CZipView)
public:
    CZipView();
    ~CZipView() override;

    CZipDoc* GetDocument() const;
    void OnDraw(CDC* dc) override;
};
