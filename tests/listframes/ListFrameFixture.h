// What the list frame tests share: an MDI main frame, a plain frame in the
// docking frame's place, a catalogue made by hand with a drive and two
// folders, a "*.ZIP" list document, and Vaz Evedudavi frames made inside.
// The process-wide tables and the restore state go back as they were.
#pragma once

#include "app/base/FrameStateRecord.h"
#include "catalog/CatalogueWorld.h"
#include "engine/catalogue/ListDoc.h"
#include "framework/framework.h"
#include "support/GlobalStateTest.h"
#include "views/ListFrameRules.h"
#include "views/TreeView.h"
#include "views/ZipListFrame.h"

#include <gtest/gtest.h>

class CListFramesApp : public CWinApp
{
public:
    CListFramesApp() : CWinApp("List Frames Test") {}
};

// A list tree that counts the searches it is asked for and notes the
// frame's view mode when the root search starts.
class CRecordingTree : public CTreeView
{
    DECLARE_DYNCREATE(CRecordingTree)
public:
    void OnMarkRelease() override { ++m_nMarkReleases; }
    void ScanFromRoot() override;
    int m_nMarkReleases = 0;
    int m_nScans = 0;
    int m_nModeAtScan = -1;
};

// The Vaz Evedudavi frame over the recording tree.
class CRecordingZipListFrame : public CZipListFrame
{
public:
    const CRuntimeClass* GetTreeViewClass() override { return RUNTIME_CLASS(CRecordingTree); }
};

// A list frame of the test's own in the MDI client: the plain tree and the
// zip-file list, no bars of its own.
class CTestListFrame : public CListFrame
{
public:
    BOOL CreateFilesPane(CCreateContext* context) override;
    BOOL CreateTreePane(CCreateContext* context, int width, int height) override;
    BOOL CreateBars() override;
    void ActivateDefaultView() override;
    UINT GetHeaderBitmapId() override { return 176; }
    int m_nBars = 0;
    SIZE m_treeAsked{-1, -1};
    static bool s_bFailBars;
};

class ListFrameTest : public GlobalStateTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A Vaz Evedudavi frame inside the docking frame's stand-in.
    CZipListFrame* MakeFrame(CZipListFrame* frame = new CZipListFrame);
    // A plain list frame of that size in the main frame's client.
    CTestListFrame* MakeListFrame(int width, int height);
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id); }
    // The frame's update handler for id: enabled, and the check it set (-1 none).
    bool Enabled(UINT id);
    int Checked(UINT id);
    int TreeWidth();
    int PaneWidth(CHeaderBar& bar, int index);

    CListFramesApp m_app;
    CatalogueWorld m_world;
    CListDoc m_list;
    CMDIFrameWnd* m_main = nullptr;
    CFrameWnd* m_dock = nullptr;
    CZipListFrame* m_frame = nullptr;
    int m_one = -1, m_two = -1;

private:
    std::array<SIZE, kHeaderPaneCount> m_savedHeader{};
    std::array<SIZE, kTitlePaneCount> m_savedTitle{};
    FrameStateRecord m_savedRecord;
    int m_savedRestoring = 0;
};
