// Drops on the views with the program's own objects end to end: files and
// a folder from outside dropped with the left button on a zip row of a file
// list run the zip job into that archive; the same drop with the right
// button offers the zip choices and Cancel leaves the archive as it was;
// files dropped on an archive's member list are zipped into it and the
// list shows them, and the archive opens in a window with the program's
// default option; asked about the existing archive, Update, Replace and
// Cancel each hold; files dropped below the rows are copied into the list's
// folder; a zip row that is no archive gets a clear error and stays as it
// was; members dragged over their own archive's list get no drop at all,
// and dropped on a folder row they are extracted there.
#include "DropFixture.h"

#include "app/QxDocTemplate.h"
#include "app/VexloApp.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"
#include "framework/MenuSeam.h"
#include "operations/DragCodes.h"
#include "operations/Dragger.h"
#include "operations/ZipExistsDlgRes.h"
#include "support/ScriptedPrompts.h"
#include "views/FileView.h"
#include "views/ZipView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Names = std::vector<std::string>;

// A copy of the archive for the host-side check (tests/interop's
// drop_interop.py), in the folder that QMX_DROP_KEEP names.
void Keep(const std::string& path, const std::string& name)
{
    char folder[MAX_PATH] = {};
    const DWORD n = ::GetEnvironmentVariableA("QMX_DROP_KEEP", folder, MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        EXPECT_TRUE(::CopyFileA(path.c_str(), (std::string(folder) + "\\" + name).c_str(), FALSE)) << name;
    }
}

std::vector<std::string> MenuTexts(const MenuRequest& request)
{
    std::vector<std::string> texts;
    for (const MenuItem& item : request.items)
        texts.push_back(item.id == 0 ? "-" : item.text + " " + std::to_string(item.id));
    return texts;
}

class ViewDropTest : public DropTest
{
protected:
    void SetUp() override
    {
        DropTest::SetUp();
        m_source = OpenFileView(m_outside.Path(), CRect(0, 0, 400, 300), "Outside");
        m_target = OpenFileView(m_folder.Path(), CRect(410, 0, 810, 300), "Folder");
        ASSERT_NE(m_source, nullptr);
        ASSERT_NE(m_target, nullptr);
        SelectRows(m_source, {"dropped.txt", "tree"});
        m_data = DataOfSelection(m_source);
        ASSERT_NE(m_data, nullptr);
        m_menus = CMenuSeam::SetHandler([](const MenuRequest&) -> UINT {
            ADD_FAILURE() << "a menu nobody expected";
            return 0;
        });
    }
    void TearDown() override
    {
        CMenuSeam::SetHandler(m_menus);
        if (m_data != nullptr)
            m_data->Release();
        DropTest::TearDown();
    }

    // Enter, one move and the drop at the row, with these buttons held
    // while it moves; the effects the target answered, and Drop's result.
    struct DropResult
    {
        DWORD entered = 0xFF;
        DWORD moved = 0xFF;
        DWORD dropped = 0xFF;
        HRESULT result = E_UNEXPECTED;
    };
    DropResult DropOnRow(CFileView* view, const std::string& row, DWORD buttons)
    {
        IDropTarget* target = DropTargetOf(view);
        EXPECT_NE(target, nullptr);
        DropResult r;
        if (target == nullptr)
            return r;
        const POINTL at = ScreenPoint(view, RowPoint(view, row));
        r.entered = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragEnter(m_data, buttons, at, &r.entered), S_OK);
        r.moved = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragOver(buttons, at, &r.moved), S_OK);
        r.dropped = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        r.result = target->Drop(m_data, 0, at, &r.dropped);
        return r;
    }

    // The fixture's members and those of the drop, sorted.
    static Names WithDroppedMembers()
    {
        Names names = kFixtureMembers;
        names.insert(names.end(), {"dropped.txt", "tree/deep/leaf.bin", "tree/inner.txt"});
        std::sort(names.begin(), names.end());
        return names;
    }
    void ExpectArchiveHolds(const Names& members)
    {
        EXPECT_EQ(ArchiveMemberNames(m_archive), members);
        EXPECT_EQ(TestArchiveMembers(m_archive), 0);
        // Nothing else came beside the archive.
        EXPECT_EQ(m_folder.Names(), (Names{"archive.zip", "notes.txt", "Sub"}));
    }

    // Every member selected, and the drag described as the program's own
    // drag does while its button is held.
    static void DescribeMemberDrag(CZipView* view)
    {
        ASSERT_NO_FATAL_FAILURE(SelectAllMembers(view));
        g_Dragger.m_bDragRunning = 1;
        g_Dragger.m_bButtonHeld = 1;
        view->m_nTransferState = 0;
    }

    CFileView* m_source = nullptr;
    CFileView* m_target = nullptr;
    IDataObject* m_data = nullptr;
    CMenuSeam::Handler m_menus;
};

TEST_F(ViewDropTest, ALeftDropOnAZipRowZipsTheFilesIntoIt)
{
    ScriptedPrompts prompts;
    const DropResult r = DropOnRow(m_target, "archive.zip", MK_LBUTTON);
    // The window a drop brings to the front (the foreground itself is the
    // prefix's, shared with whatever else runs there, so it is not looked at).
    EXPECT_EQ(g_Dragger.m_pTargetWnd, nullptr);   // the drag has left it
    EXPECT_EQ(r.entered, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(r.moved, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(r.result, S_OK);
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_ZIP);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_ZIP_HERE);
    EXPECT_EQ(g_Dragger.m_bInProgram, 1);
    // The job writes to the row's archive, not to a bare name in the working folder.
    EXPECT_EQ(std::string(g_Dragger.m_szTargetFile), m_archive);
    EXPECT_EQ(std::string(g_ZipObject.m_targetPath.GetString()), m_archive);
    EXPECT_TRUE(prompts.Seen().empty());

    const Names expected = WithDroppedMembers();
    ExpectArchiveHolds(expected);
    // The dropped files stay where they were.
    EXPECT_EQ(m_outside.Names(), (Names{"dropped.txt", "tree"}));
    Keep(m_archive, "dropped-on-row.zip");
}

TEST_F(ViewDropTest, ARightDropOnAZipRowWithCancelChangesNothing)
{
    const std::string before = m_folder.ReadFile("archive.zip");
    std::vector<MenuRequest> menus;
    CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
        menus.push_back(request);
        return 32922;   // Cancel
    });
    const DropResult r = DropOnRow(m_target, "archive.zip", MK_RBUTTON);
    EXPECT_EQ(r.entered, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(r.result, S_OK);
    EXPECT_EQ(r.dropped, static_cast<DWORD>(DROPEFFECT_NONE));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus[0].flags & TPM_RIGHTBUTTON);
    EXPECT_EQ(MenuTexts(menus[0]), (Names{" Zip here... 32917", " Zip Guide... 33029", "-", "Cancel 32922"}));
    EXPECT_EQ(m_folder.ReadFile("archive.zip"), before);
    EXPECT_EQ(m_folder.Names(), (Names{"archive.zip", "notes.txt", "Sub"}));
}

TEST_F(ViewDropTest, MembersOverTheirOwnArchiveGetNoDrop)
{
    const std::string before = m_folder.ReadFile("archive.zip");
    CZipView* view = OpenZipView(m_archive, CRect(0, 310, 600, 610));
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(DescribeMemberDrag(view));
    IDataObject* data = DataOfSelection(view);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(g_Dragger.DragSourceType, DST_MEMBERS);

    IDropTarget* target = DropTargetOf(view);
    ASSERT_NE(target, nullptr);
    const POINTL at = ScreenCentre(view);
    for (DWORD buttons : {static_cast<DWORD>(MK_LBUTTON), static_cast<DWORD>(MK_RBUTTON)}) {
        SCOPED_TRACE(buttons);
        DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragEnter(data, buttons, at, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragOver(buttons, at, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(g_Dragger.DropActionCode, DAC_NONE);
        effect = DROPEFFECT_COPY;
        // No menu for a right drop either: the guard fails on any.
        EXPECT_EQ(target->Drop(data, 0, at, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    }
    data->Release();
    EXPECT_EQ(m_folder.ReadFile("archive.zip"), before);
    EXPECT_EQ(ArchiveMemberNames(m_archive), kFixtureMembers);
}
}

namespace
{
// The rows of a member list as their member names, sorted.
std::vector<std::string> RowsOf(CZipView* view)
{
    CZipDoc* doc = view->GetDocument();
    std::vector<std::string> names;
    for (int i = view->m_rows.Head(); i != -1; i = view->m_rows[i].next)
        names.emplace_back(doc->MemberName(view->m_rows[i].key));
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ViewDropTest, FilesDroppedOnAnArchivesListAreZippedIntoIt)
{
    CZipView* view = OpenZipView(m_archive, CRect(0, 310, 600, 610));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(RowsOf(view), kFixtureMembers);
    IDropTarget* target = DropTargetOf(view);
    ASSERT_NE(target, nullptr);
    const POINTL at = ScreenCentre(view);
    ScriptedPrompts prompts;
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(m_data, MK_LBUTTON, at, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(view->m_bDragFrame);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragOver(MK_LBUTTON, at, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(g_Dragger.m_pTargetWnd, view);   // the window a drop brings to the front
    EXPECT_EQ(target->Drop(m_data, 0, at, &effect), S_OK);
    EXPECT_FALSE(view->m_bDragFrame);
    Settle();
    EXPECT_TRUE(prompts.Seen().empty());

    const Names expected = WithDroppedMembers();
    ExpectArchiveHolds(expected);
    // The job reloaded the window's document: the list shows the new members.
    EXPECT_EQ(RowsOf(view), expected);
}
}

namespace
{
TEST_F(ViewDropTest, MembersDroppedOnAFolderRowAreExtractedThere)
{
    CZipView* members = OpenZipView(m_archive, CRect(0, 310, 600, 610));
    ASSERT_NE(members, nullptr);
    ASSERT_NO_FATAL_FAILURE(DescribeMemberDrag(members));
    IDataObject* data = DataOfSelection(members);
    ASSERT_NE(data, nullptr);
    IDropTarget* target = DropTargetOf(m_target);
    const POINTL at = ScreenPoint(m_target, RowPoint(m_target, "Sub"));
    ScriptedPrompts prompts;
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(data, MK_LBUTTON, at, &effect), S_OK);
    ASSERT_EQ(target->DragOver(MK_LBUTTON, at, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_UNZIP_HERE);
    // Nothing is extracted while the button is held.
    EXPECT_EQ(FilesUnder(m_temp.Path()), 0);
    g_Dragger.m_bButtonHeld = 0;   // the drop source saw the release
    EXPECT_EQ(target->Drop(data, 0, at, &effect), S_OK);
    data->Release();
    EXPECT_TRUE(prompts.Seen().empty());

    for (const char* name : {"readme.txt", "short.txt", "docs\\inside.txt"})
        EXPECT_NE(::GetFileAttributesA((m_folder / ("Sub\\" + std::string(name))).c_str()), INVALID_FILE_ATTRIBUTES)
            << name;
    EXPECT_EQ(m_folder.ReadFile("Sub\\short.txt"), "short\r\n");
    EXPECT_EQ(m_folder.ReadFile("Sub\\docs\\inside.txt"), "in a folder\n");
    EXPECT_EQ(m_folder.ReadFile("Sub\\readme.txt").size(), 8800u);
    EXPECT_EQ(m_folder.ReadFile("archive.zip"), FixtureArchive());
}
}

namespace
{
// The program's default: an archive a drop has written opens in a window.
TEST_F(ViewDropTest, WithTheDefaultOptionTheZippedArchiveOpensInAWindow)
{
    g_ZipObject.m_openZipWhenDone = TRUE;
    ScriptedPrompts prompts;
    EXPECT_EQ(DropOnRow(m_target, "archive.zip", MK_LBUTTON).result, S_OK);
    Settle(3);
    std::vector<CZipDoc*> shown;
    for (POSITION pos = theApp.m_pZipTemplate->GetFirstDocPosition(); pos != nullptr;)
        if (auto* doc = dynamic_cast<CZipDoc*>(theApp.m_pZipTemplate->GetNextDoc(pos)))
            if (doc->GetFirstViewPosition() != nullptr)
                shown.push_back(doc);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_STREQ(shown[0]->m_szPath, m_archive.c_str());
    EXPECT_EQ(ArchiveMemberNames(m_archive), WithDroppedMembers());
    EXPECT_TRUE(prompts.Seen().empty());
}
}

namespace
{
// Asked whether to update the archive or replace it, the user's choice
// holds: Update keeps its members beside the dropped ones, Replace keeps
// only the dropped ones, Cancel leaves the archive as it was.
TEST_F(ViewDropTest, AskedAboutTheExistingArchiveTheChoiceHolds)
{
    const Names dropped = {"dropped.txt", "tree/deep/leaf.bin", "tree/inner.txt"};
    struct Case
    {
        int answer;
        Names members;   // empty: the archive is byte for byte the fixture
    };
    for (const Case& c : {Case{IDC_ZIP_EXISTS_UPDATE, WithDroppedMembers()}, Case{IDC_ZIP_EXISTS_REPLACE, dropped},
                          Case{IDCANCEL, {}}}) {
        SCOPED_TRACE(c.answer);
        m_folder.WriteFile("archive.zip", FixtureArchive());
        g_ZipObject.m_noReplacePrompt = FALSE;
        ScriptedPrompts prompts;
        prompts.Answer(c.answer);
        EXPECT_EQ(DropOnRow(m_target, "archive.zip", MK_LBUTTON).result, S_OK);
        ASSERT_EQ(prompts.Seen().size(), 1u);
        EXPECT_EQ(prompts.Seen()[0].templateId, static_cast<UINT>(IDD_ZIP_EXISTS));
        EXPECT_EQ(prompts.Seen()[0].text, m_archive);
        if (c.members.empty()) {
            EXPECT_EQ(m_folder.ReadFile("archive.zip"), FixtureArchive());
            EXPECT_EQ(m_folder.Names(), (Names{"archive.zip", "notes.txt", "Sub"}));
        } else {
            ExpectArchiveHolds(c.members);
        }
    }
}
}

namespace
{
// The names a file list shows, sorted.
std::vector<std::string> NamesShown(CFileView* view)
{
    std::vector<std::string> names;
    for (int i : view->m_records.Order())
        names.emplace_back(view->GetItemNamePtr(i));
    std::sort(names.begin(), names.end());
    return names;
}

// Below the rows is the list's own folder: files from elsewhere are copied
// into it through the shell, and the list shows them.
TEST_F(ViewDropTest, FilesDroppedBelowTheRowsAreCopiedIntoTheListsFolder)
{
    CRect client;
    m_target->GetClientRect(&client);
    const POINTL at = ScreenPoint(m_target, CPoint(client.CenterPoint().x, client.bottom - 10));
    IDropTarget* target = DropTargetOf(m_target);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragEnter(m_data, MK_LBUTTON, at, &effect), S_OK);
    ASSERT_EQ(target->DragOver(MK_LBUTTON, at, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(g_Dragger.DropTargetType, DTT_FOLDER);
    EXPECT_EQ(g_Dragger.DropActionCode, DAC_COPY);
    EXPECT_EQ(target->Drop(m_data, 0, at, &effect), S_OK);
    Repaint(m_target);

    EXPECT_EQ(m_folder.ReadFile("dropped.txt"), std::string(3000, 'd'));
    EXPECT_EQ(m_folder.ReadFile("tree\\deep\\leaf.bin"), m_outside.ReadFile("tree\\deep\\leaf.bin"));
    EXPECT_EQ(m_outside.Names(), (Names{"dropped.txt", "tree"}));   // a copy
    EXPECT_EQ(NamesShown(m_target), (Names{"Sub", "archive.zip", "dropped.txt", "notes.txt", "tree"}));
}
}

namespace
{
// A zip row whose file is no archive: the drop says so and changes nothing.
TEST_F(ViewDropTest, ADropOnAZipRowThatIsNoArchiveSaysSoAndLeavesTheFile)
{
    const std::string bytes = "PK but no archive at all";
    m_folder.WriteFile("broken.zip", bytes);
    m_catalogue.RescanFolder(m_target->m_nCurrentFolder);
    Repaint(m_target);
    ScriptedPrompts prompts(IDOK);
    EXPECT_EQ(DropOnRow(m_target, "broken.zip", MK_LBUTTON).result, S_OK);
    ASSERT_EQ(prompts.Seen().size(), 1u);
    EXPECT_EQ(prompts.Seen()[0].caption, "Error");
    EXPECT_EQ(prompts.Seen()[0].text, "This is not a valid archive !  ");
    EXPECT_NE(ResultCode, 0);
    EXPECT_EQ(m_folder.ReadFile("broken.zip"), bytes);
    EXPECT_EQ(m_folder.Names(), (Names{"archive.zip", "broken.zip", "notes.txt", "Sub"}));
}
}
