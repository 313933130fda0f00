// Drops on an archive window's tool bar through the OLE drop target that
// the bar registers for itself: what a drag of members or of files means
// over Add, Extract and elsewhere, and that a left drop on Add zips the
// files into the window's archive while members dropped on Extract go to
// the default extract folder.
#include "DropFixture.h"

#include "app/MainFrame.h"
#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"
#include "engine/job/ZipObject.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "operations/DropTarget.h"
#include "support/ScriptedPrompts.h"
#include "views/FileView.h"
#include "views/ZipFrame.h"
#include "views/ZipView.h"
#include "views/ZvwTool.h"

#include <gtest/gtest.h>

#include <algorithm>

extern CVexloApp theApp;

namespace
{
using Names = std::vector<std::string>;

class ZvwToolDropTest : public DropTest
{
protected:
    void SetUp() override
    {
        DropTest::SetUp();
        theApp.m_pMainFrame->ShowWindow(SW_SHOWNOACTIVATE);
        auto* doc = dynamic_cast<CZipDoc*>(theApp.m_pZipTemplate->CreateNewDocument());
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->OnOpenDocument(m_archive.c_str()));
        doc->SetPathName(m_archive.c_str(), FALSE);
        m_frame = new CZipFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CZipView);
        context.m_pCurrentDoc = doc;
        ASSERT_TRUE(m_frame->Create(nullptr, "archive.zip", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                    CRect(0, 0, 700, 400), theApp.m_pMainFrame, &context));
        m_frame->SetActiveView(m_frame->GetMemberView(), FALSE);
        m_frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        m_frame->RecalcLayout();
        Settle();
        m_files = OpenFileView(m_outside.Path(), CRect(0, 420, 400, 700), "Outside");
        ASSERT_NE(m_files, nullptr);
    }
    void TearDown() override
    {
        if (m_data != nullptr)
            m_data->Release();
        DropTest::TearDown();
    }

    CZvwTool& Bar() { return m_frame->m_wndToolBar; }
    POINTL OverButton(int index)
    {
        CRect button;
        Bar().GetItemRect(index, &button);
        return ScreenPoint(&Bar(), button.CenterPoint());
    }
    // The files of the outside folder, as a drag out of their list.
    void DragFiles(const Names& names)
    {
        SelectRows(m_files, names);
        m_data = DataOfSelection(m_files);
        ASSERT_NE(m_data, nullptr);
    }
    // Every member of the window's list, as the program's own drag of them.
    void DragMembers()
    {
        CZipView* members = m_frame->GetMemberView();
        ASSERT_NO_FATAL_FAILURE(SelectAllMembers(members));
        g_Dragger.m_bDragRunning = 1;
        g_Dragger.m_bButtonHeld = 1;
        members->m_nTransferState = 0;
        m_data = DataOfSelection(members);
        ASSERT_NE(m_data, nullptr);
    }
    // Enter and one move over the button with the left button held; the
    // effect the bar's target answered.
    DWORD HoverOver(int button)
    {
        IDropTarget* target = Bar().m_pDropTarget;
        const POINTL at = OverButton(button);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragEnter(m_data, MK_LBUTTON, at, &effect), S_OK);
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragOver(MK_LBUTTON, at, &effect), S_OK);
        return effect;
    }

    CZipFrame* m_frame = nullptr;
    CFileView* m_files = nullptr;
    IDataObject* m_data = nullptr;
};

constexpr int kUpdateButton = 0;

TEST_F(ZvwToolDropTest, TheBarIsRegisteredAndItsTargetEvaluatesTheButtonUnderTheDrag)
{
    ASSERT_NE(Bar().m_pDropTarget, nullptr);
    EXPECT_TRUE(Bar().m_bDropTargetRegistered);
    // OLE holds the bar's target for its window already.
    EXPECT_EQ(::RegisterDragDrop(Bar().m_hWnd, Bar().m_pDropTarget), DRAGDROP_E_ALREADYREGISTERED);

    struct Case
    {
        bool members;
        int button;
        int targetType, action;
    };
    const Case kCases[] = {
        {true, kZvwExtractButton, DTT_EXTRACT_BUTTON, DAC_UNZIP_HERE},
        {true, kZvwAddButton, DTT_NONE, DAC_NONE},
        {true, kUpdateButton, DTT_NONE, DAC_NONE},
        {false, kZvwAddButton, DTT_ZIP, DAC_ZIP_HERE},
        {false, kZvwExtractButton, DTT_NONE, DAC_NONE},
        {false, kUpdateButton, DTT_NONE, DAC_NONE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.members ? "members" : "files") + " over " + std::to_string(c.button));
        ClearDragDescription();
        if (m_data != nullptr)
            m_data->Release();
        m_data = nullptr;
        if (c.members)
            ASSERT_NO_FATAL_FAILURE(DragMembers());
        else
            ASSERT_NO_FATAL_FAILURE(DragFiles({"dropped.txt"}));
        HoverOver(c.button);
        EXPECT_EQ(g_Dragger.DropTargetType, c.targetType);
        EXPECT_EQ(g_Dragger.DropActionCode, c.action);
        EXPECT_EQ(g_Dragger.m_nTargetFolder, -1);
        EXPECT_EQ(g_Dragger.m_pTargetWnd, m_frame->GetMemberView());
        EXPECT_EQ(Bar().m_pDropTarget->DragLeave(), S_OK);
        EXPECT_EQ(g_Dragger.m_pTargetWnd, nullptr);
    }
}

TEST_F(ZvwToolDropTest, FilesDroppedOnAddAreZippedIntoTheWindowsArchive)
{
    ASSERT_NO_FATAL_FAILURE(DragFiles({"dropped.txt"}));
    // A drag that passed over another archive's row first.
    lstrcpynA(g_Dragger.m_szTargetFile, (m_folder / "elsewhere.zip").c_str(), MAX_PATH);
    ScriptedPrompts prompts;
    EXPECT_EQ(HoverOver(kZvwAddButton), static_cast<DWORD>(DROPEFFECT_MOVE));   // the file list's effect
    EXPECT_EQ(std::string(g_Dragger.m_szTargetFile), m_archive);
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(Bar().m_pDropTarget->Drop(m_data, 0, OverButton(kZvwAddButton), &effect), S_OK);
    EXPECT_TRUE(prompts.Seen().empty());

    Names expected = kFixtureMembers;
    expected.push_back("dropped.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ArchiveMemberNames(m_archive), expected);
    EXPECT_EQ(TestArchiveMembers(m_archive), 0);
    EXPECT_EQ(m_folder.Names(), (Names{"archive.zip", "notes.txt", "Sub"}));
}

TEST_F(ZvwToolDropTest, MembersDroppedOnExtractGoToTheDefaultExtractFolder)
{
    TestFolder unzipped;
    g_ZipObject.m_defaultUnzipFolder = unzipped.Path().c_str();
    ASSERT_NO_FATAL_FAILURE(DragMembers());
    HoverOver(kZvwExtractButton);
    EXPECT_EQ(std::string(g_Dragger.m_szTargetPath), unzipped.Path());
    ScriptedPrompts prompts;
    g_Dragger.m_bButtonHeld = 0;   // the drop source saw the release
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(Bar().m_pDropTarget->Drop(m_data, 0, OverButton(kZvwExtractButton), &effect), S_OK);
    EXPECT_TRUE(prompts.Seen().empty());
    EXPECT_EQ(unzipped.ReadFile("short.txt"), "short\r\n");
    EXPECT_EQ(unzipped.ReadFile("docs\\inside.txt"), "in a folder\n");
    EXPECT_EQ(unzipped.ReadFile("readme.txt").size(), 8800u);
    EXPECT_EQ(m_folder.ReadFile("archive.zip"), FixtureArchive());
}
}
