// What the splitter frame tests share: stand-in views that record the
// folders they are told to list, a splitter frame over them (the tree on
// the left, the file pane or, for the "Vaz Evedudavi" node, the list on the
// right), an MDI frame to hold it, and a catalogue made by hand with a
// drive, folders under it and the "Vaz Evedudavi" node.
#pragma once

#include "app/controls/SplitterFrame.h"
#include "catalog/CatalogueWorld.h"
#include "framework/framework.h"
#include "support/GlobalStateTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CSplitApp : public CWinApp
{
public:
    CSplitApp() : CWinApp("Split Frame Test") {}
};

// Paints its name on white and keeps every folder it was told to list.
class CStandInView : public CView
{
    DECLARE_DYNAMIC(CStandInView)
public:
    void OnDraw(CDC* dc) override;
    virtual const char* Name() const { return "view"; }
    std::vector<int> m_listed;
    int m_nInitialUpdates = 0;

    void OnInitialUpdate() override { ++m_nInitialUpdates; }

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnListFolder(WPARAM, LPARAM lParam);
};

class CTreeStandIn : public CStandInView
{
    DECLARE_DYNCREATE(CTreeStandIn)
public:
    const char* Name() const override { return "tree pane"; }
};

class CFilePaneStandIn : public CStandInView
{
    DECLARE_DYNCREATE(CFilePaneStandIn)
public:
    const char* Name() const override { return "files pane"; }
};

class CZipListStandIn : public CStandInView
{
    DECLARE_DYNCREATE(CZipListStandIn)
public:
    const char* Name() const override { return "Vaz Evedudavi list"; }
};

// Lives in the fixture: never deleted with its last view.
class CListStandInDoc : public CDocument
{
    DECLARE_DYNCREATE(CListStandInDoc)
public:
    CListStandInDoc() { m_bAutoDelete = FALSE; }
};

// The list frames' choice: the list for the "Vaz Evedudavi" node, the file
// pane for any other folder.
class CTestSplitFrame : public CSplitterFrame
{
public:
    FilesViewChoice ChooseFilesView(int folder) override;
    CListStandInDoc* m_pListDoc = nullptr;

protected:
    BOOL OnCreateClient(LPCREATESTRUCTA cs, CCreateContext* context) override;
};

class SplitFrameTest : public GlobalStateTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A splitter frame of that size inside the MDI frame's client.
    CTestSplitFrame* MakeFrame(int width, int height);
    // Sends a command to the frame as a menu would.
    void Command(UINT id);
    // Whether the frame's update handler enables id.
    bool Enabled(UINT id);
    CStandInView* FilesView() { return dynamic_cast<CStandInView*>(m_frame->m_pFilesView); }
    int TreeWidth();
    int FilesWidth();

    CSplitApp m_app;
    CatalogueWorld m_world;
    CListStandInDoc m_listDoc;
    CMDIFrameWnd* m_main = nullptr;
    CTestSplitFrame* m_frame = nullptr;
};
