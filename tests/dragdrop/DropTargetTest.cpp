// Drops on a view's drop target: the right-drop menus, the left-drop
// actions and data that cannot be read.
#include "DragDropFixture.h"

#include "catalog/CatalogueWorld.h"
#include "operations/DropTarget.h"
#include "operations/Dragger.h"
#include "support/TestFolder.h"

#include "ArchiveActionsStandIn.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

namespace {

// Drop itself comes with no button down, so a left or right drop is told apart by the buttons at
// DragEnter.
constexpr DWORD kLeft = MK_LBUTTON;
constexpr DWORD kRight = MK_RBUTTON;

// Drives one drop target whose owner is the fixture's view. The enter hook does the view's part
// and writes m_action and m_effect to g_Dragger; the target then shows a menu or runs the action
// when EnterAndDrop drops. Tests read the outcome from the recorded calls, the menu seam and the
// counters.
class DropTargetTest : public DragDropTest
{
protected:
    DropTargetTest()
    {
        m_target->AddRef();
        m_target->m_pOwnerView = View();
        DragViewHooks hooks = DragServices::SetViewHooks({});
        hooks.onDropTargetEnter = [this](CCommonView*, DWORD, POINT) {
            ++m_enters;
            g_Dragger.DropActionCode = m_action;
            g_Dragger.m_nDropEffect = static_cast<int>(m_effect);
        };
        hooks.onDropTargetLeave = [this](CCommonView*) { ++m_leaves; };
        DragServices::SetViewHooks(hooks);
        ArchiveActionCalls().clear();
    }
    ~DropTargetTest() override { m_target->Release(); }

    // Data that enters with these buttons and is dropped with none.
    HRESULT EnterAndDrop(DWORD buttons, DWORD* effect)
    {
        CDataObject* data = NewOfferedDataObject();
        DWORD entered = DROPEFFECT_NONE;
        EXPECT_EQ(m_target->DragEnter(data, buttons, POINTL{5, 5}, &entered), S_OK);
        const HRESULT result = m_target->Drop(data, 0, POINTL{5, 5}, effect);
        data->Release();
        return result;
    }

    CDropTarget* m_target = new CDropTarget;
    int m_action = 1;
    DWORD m_effect = DROPEFFECT_COPY;
    int m_enters = 0;
    int m_leaves = 0;
};

// An item with id 0 is a separator and becomes a dash; the others join text and id, so Cancel with
// 32922 reads "Cancel 32922".
std::vector<std::string> Texts(const MenuRequest& request)
{
    std::vector<std::string> texts;
    for (const MenuItem& item : request.items)
        texts.push_back(item.id == 0 ? "-" : item.text + " " + std::to_string(item.id));
    return texts;
}

// A right drop of files on a folder offers the zip and shell choices;
// Cancel leaves everything as it was and the drop still succeeds.
TEST_F(DropTargetTest, RightDropWithCancelChangesNothing)
{
    TestFolder source, target;
    source.WriteFile("file.txt", "x");
    std::strcpy(g_Dragger.m_szTargetPath, target.Path().c_str());
    RenderWith([&](int kind) { return kind == 1 ? DropFilesOf({source / "file.txt"}) : nullptr; });
    std::vector<MenuRequest> menus;
    CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
        menus.push_back(request);
        return 32922;
    });
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(EnterAndDrop(kRight, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus[0].flags & TPM_RIGHTBUTTON);
    const std::vector<std::string> expected = {" Zip here... 32917", " Zip Guide... 33029", "-", "Move here 32916",
                                               "Copy here 32915", "-", "Cancel 32922"};
    EXPECT_EQ(Texts(menus[0]), expected);
    EXPECT_EQ(source.Names(), std::vector<std::string>{"file.txt"});
    EXPECT_TRUE(target.Names().empty());
    EXPECT_EQ(m_leaves, 1);
    // Cancel still counts as a drop inside the program, so the flag tells where the drop landed
    // and not whether anything was done.
    EXPECT_EQ(g_Dragger.m_bDroppedInside, 1);
    EXPECT_EQ(g_Dragger.m_pLastDropTarget, m_target);
    EXPECT_EQ(g_Dragger.m_hLastDropList, nullptr);  // released with the drop
    EXPECT_TRUE(ArchiveActionCalls().empty());
}

// What the menu's command posted runs before the drop returns; a WM_QUIT
// met on the way stays for the thread's own loop.
TEST_F(DropTargetTest, RightDropPumpKeepsQuit)
{
    RenderWith([](int kind) { return kind == 1 ? DropFilesOf({"C:\\a.txt"}) : nullptr; });
    constexpr UINT kPosted = WM_APP + 5;
    // Posts from inside the menu, as a chosen command could; the posted message has no window and
    // must be gone when the drop returns.
    CMenuSeam::SetHandler([&](const MenuRequest&) -> UINT {
        PostThreadMessageA(GetCurrentThreadId(), kPosted, 0, 0);
        PostQuitMessage(7);
        return 0;
    });
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(EnterAndDrop(kRight, &effect), S_OK);
    MSG message;
    std::vector<std::pair<UINT, WPARAM>> left;
    // WM_QUIT comes only after other posted messages, so a drained kPosted and a kept quit leave
    // exactly one entry with exit code 7. Removing it here also keeps it from ending a later
    // test's loop.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        left.emplace_back(message.message, message.wParam);
    EXPECT_EQ(left, (std::vector<std::pair<UINT, WPARAM>>{{WM_QUIT, 7}}));
}

// The other right-drop menus, by action.
TEST_F(DropTargetTest, RightDropMenusByAction)
{
    struct Case
    {
        int action;
        std::vector<std::string> items;
    };
    // Nonempty menus end in Cancel, with a separator before it only when there is something to
    // separate. Actions 3 and 19 leave Cancel alone, and for action 0 the handler is not called,
    // so seen stays empty.
    const Case cases[] = {
        {6, {" Zip here... 32917", " Zip Guide... 33029", "-", "Cancel 32922"}},
        {7,
         {" &Extract here 32921", " E&xtract to subfolder 33032", " Extract &Guide... 33030", "-", "Cancel 32922"}},
        {8, {"Open with 32923", "-", "Cancel 32922"}},
        {16, {"Open with 33031", "-", "Cancel 32922"}},
        {3, {"Cancel 32922"}},
        {19, {"Cancel 32922"}},
        {0, {}},  // no action: no menu
    };
    RenderWith([](int kind) { return kind == 1 ? DropFilesOf({"C:\\a.zip"}) : nullptr; });
    std::vector<UINT> special;
    // Inserts the item as usual and notes its id, so the menu is complete either way. Actions 8
    // and 16 show the same text, and only the recorded id proves which one went through this hook.
    DragServices::SetInsertMenuSpecial([&](HMENU menu, UINT position, UINT flags, UINT id, const char* text) {
        special.push_back(id);
        InsertMenuA(menu, position, flags, id, text);
    });
    for (const Case& c : cases) {
        m_action = c.action;
        special.clear();
        std::vector<std::string> seen;
        CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
            seen = Texts(request);
            return 0;
        });
        DWORD effect = DROPEFFECT_COPY;
        EXPECT_EQ(EnterAndDrop(kRight, &effect), S_OK) << c.action;
        EXPECT_EQ(seen, c.items) << c.action;
        if (c.action == 16) {
            EXPECT_EQ(special, std::vector<UINT>{33031});
        }
        if (c.action == 8) {
            EXPECT_TRUE(special.empty());
        }
    }
}

// A left drop runs its action at once. The shell file operation takes its
// own codes: 1 move, 2 copy.
TEST_F(DropTargetTest, LeftDropRunsTheAction)
{
    struct Case
    {
        int action;
        DWORD effect;
        BYTE sourceType;
        BYTE targetType;
        const char* call;
        BYTE inProgram;
    };
    // Action, effect and types combine. Action 7 with a copy from source type 8 runs archive
    // action 0, but with a move from type 5 it becomes shell operation 1. Action 6 zips with mode
    // 0 onto target type 7 and with mode 1 onto type 4. The zip rows set m_bInProgram, and action
    // 9 runs nothing.
    const Case cases[] = {
        {1, DROPEFFECT_COPY, 5, 4, "ShellFileOperation 2", 0},
        {2, DROPEFFECT_MOVE, 5, 4, "ShellFileOperation 1", 0},
        {6, DROPEFFECT_COPY, 5, 7, "ZipDroppedFiles 0", 1},
        {6, DROPEFFECT_COPY, 5, 4, "ZipDroppedFiles 1", 1},
        {7, DROPEFFECT_COPY, 8, 4, "RunArchiveAction 0", 0},
        {7, DROPEFFECT_MOVE, 5, 4, "ShellFileOperation 1", 0},
        {17, DROPEFFECT_COPY, 5, 4, "ZipDroppedFiles 2", 1},
        {18, DROPEFFECT_COPY, 8, 4, "RunArchiveAction 2", 0},
        {19, DROPEFFECT_COPY, 8, 4, "RunArchiveAction 1", 0},
        {9, DROPEFFECT_COPY, 5, 4, nullptr, 0},
    };
    RenderWith([](int kind) { return kind == 1 ? DropFilesOf({"C:\\a.zip"}) : nullptr; });
    for (const Case& c : cases) {
        ArchiveActionCalls().clear();
        m_action = c.action;
        m_effect = c.effect;
        g_Dragger.m_bInProgram = 0;
        DragViewHooks hooks = DragServices::SetViewHooks({});
        auto enter = hooks.onDropTargetEnter;
        // The types are written inside the enter hook because DragEnter classifies the dropped
        // path itself and would replace a source type set beforehand. The fixture's hook runs
        // first to set action and effect.
        hooks.onDropTargetEnter = [&, enter](CCommonView* view, DWORD keys, POINT point) {
            enter(view, keys, point);
            g_Dragger.DragSourceType = c.sourceType;
            g_Dragger.DropTargetType = c.targetType;
        };
        DragServices::SetViewHooks(hooks);
        DWORD effect = DROPEFFECT_COPY;
        EXPECT_EQ(EnterAndDrop(kLeft, &effect), S_OK) << c.action;
        // NONE even after a move: a drag source told of a move would usually delete the originals
        // itself, though the shell operation has already dealt with them.
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        const std::vector<std::string> expected = c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
        EXPECT_EQ(ArchiveActionCalls(), expected) << c.action;
        EXPECT_EQ(g_Dragger.m_bInProgram, c.inProgram) << c.action;
        // The wrapper holds references to this loop's variables and must be gone before the next
        // pass, which would otherwise wrap it a second time.
        hooks.onDropTargetEnter = enter;
        DragServices::SetViewHooks(hooks);
    }
}

// A folder dropped on itself or on its own subfolder gives no drop.
TEST_F(DropTargetTest, FolderIntoItselfIsNoDrop)
{
    TestFolder folder;
    CreateDirectoryA((folder / "sub").c_str(), nullptr);
    // The folder itself, a folder below it, and the first one with a trailing backslash, which
    // must compare as equal.
    const std::string targets[] = {folder.Path(), folder / "sub", folder.Path() + "\\"};
    RenderWith([&](int kind) { return kind == 1 ? DropFilesOf({folder.Path()}) : nullptr; });
    for (const std::string& target : targets) {
        std::strcpy(g_Dragger.m_szTargetPath, target.c_str());
        ArchiveActionCalls().clear();
        DWORD effect = DROPEFFECT_COPY;
        EXPECT_EQ(EnterAndDrop(kLeft, &effect), S_OK);
        EXPECT_TRUE(ArchiveActionCalls().empty()) << target;
    }
    // A sibling whose name only begins with the folder's is a real target.
    std::strcpy(g_Dragger.m_szTargetPath, (folder.Path() + "x").c_str());
    // A plain prefix test would refuse this one, as "folder" is the beginning of "folderx". The
    // match has to end at a backslash or at the end of the path.
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(EnterAndDrop(kLeft, &effect), S_OK);
    EXPECT_EQ(ArchiveActionCalls(), std::vector<std::string>{"ShellFileOperation 2"});
}

// Data that cannot be read: DragEnter gives no effect, Drop fails after
// removing the feedback, and nothing runs.
TEST_F(DropTargetTest, UnreadableDataIsRefused)
{
    struct Case
    {
        const char* what;
        // A function, so that each rendering gets a fresh block instead of one that may have been
        // freed.
        std::function<HGLOBAL()> block;
    };
    // The first block is 23 bytes long, 20 of header and 3 of names, so an offset of 500 lies
    // outside. In the second the names end with the block and without a closing zero. The third is
    // a view that renders nothing.
    const Case cases[] = {
        {"offset outside", [] { return BlockOf(RawDropFiles(500, false, {'a', 0, 0})); }},
        {"unterminated", [] { return BlockOf(RawDropFiles(20, false, {'a', 'b'})); }},
        {"not rendered", [] { return HGLOBAL(nullptr); }},
    };
    for (const Case& c : cases) {
        RenderWith([&](int kind) { return kind == 1 ? c.block() : nullptr; });
        m_leaves = 0;
        CDataObject* data = NewOfferedDataObject();
        DWORD effect = DROPEFFECT_MOVE;
        EXPECT_EQ(m_target->DragEnter(data, kLeft, POINTL{1, 1}, &effect), S_OK) << c.what;
        // DragEnter reports success all the same; the refusal shows in the effect, which goes from
        // move to NONE, and the view is not asked for an action.
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE)) << c.what;
        EXPECT_EQ(m_enters, 0) << c.what;
        EXPECT_EQ(m_target->Drop(data, 0, POINTL{1, 1}, &effect), E_FAIL) << c.what;
        EXPECT_EQ(m_leaves, 1) << c.what;
        EXPECT_EQ(g_Dragger.m_bDroppedInside, 0) << c.what;
        data->Release();
    }
    DWORD effect = DROPEFFECT_MOVE;
    EXPECT_EQ(m_target->DragEnter(nullptr, kLeft, POINTL{1, 1}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    // Without a data object Drop returns S_OK, unlike the E_FAIL for unreadable data above.
    EXPECT_EQ(m_target->Drop(nullptr, 0, POINTL{1, 1}, &effect), S_OK);
    EXPECT_TRUE(ArchiveActionCalls().empty());
}

// Entering data describes its first path as the source.
TEST_F(DropTargetTest, DragEnterClassifiesTheFirstPath)
{
    TestFolder folder;
    folder.WriteFile("a.zip", "z");
    folder.WriteFile("b.exe", "e");
    struct Case
    {
        std::string path;
        BYTE type;
        std::string sourcePath;
    };
    // A file is described by its parent folder, a folder by its own path, and a path that does not
    // exist gets type 0 and no source path.
    const Case cases[] = {
        {folder / "a.zip", 7, folder.Path()},
        {folder / "b.exe", 6, folder.Path()},
        {folder.Path(), 4, folder.Path()},
        {folder / "missing.txt", 0, ""},
    };
    for (const Case& c : cases) {
        // Without this the missing file would be checked against the path left by the case before
        // it.
        g_Dragger.m_szSourcePath[0] = 0;
        // The second name is an exe, type 6, so types 7, 4 and 0 can come from the first name
        // only.
        RenderWith([&](int kind) { return kind == 1 ? DropFilesOf({c.path, folder / "b.exe"}) : nullptr; });
        CDataObject* data = NewOfferedDataObject();
        DWORD effect = DROPEFFECT_NONE;
        m_effect = DROPEFFECT_MOVE;
        EXPECT_EQ(m_target->DragEnter(data, kRight, POINTL{1, 1}, &effect), S_OK);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_MOVE));
        EXPECT_EQ(g_Dragger.DragSourceType, c.type) << c.path;
        EXPECT_EQ(g_Dragger.m_szSourcePath, c.sourcePath) << c.path;
        EXPECT_EQ(g_Dragger.m_bLeftDrag, 0);
        EXPECT_EQ(g_Dragger.m_nKeyState, static_cast<int>(kRight));
        data->Release();
    }
}

// A source the catalogue knows gets its folder node and drive.
TEST_F(DropTargetTest, ClassifiedSourceIsLocatedInTheCatalogue)
{
    char windows[MAX_PATH] = {};
    ASSERT_GT(GetWindowsDirectoryA(windows, MAX_PATH), 3u);
    // The drive has to be C because the test expects drive number 2, counting A as 0.
    ASSERT_EQ(std::toupper(windows[0]), 'C');
    CatalogueWorld world;
    const int node = world.Folder(world.drive, windows + 3);
    g_Dragger.ClassifyDropSource(windows);
    EXPECT_EQ(g_Dragger.DragSourceType, 4);
    EXPECT_EQ(g_Dragger.m_nSourceFolder, node);
    EXPECT_EQ(g_Dragger.m_nSourceDrive, 2);

    // While the program's own drag runs, its description stands.
    g_Dragger.m_bDragRunning = 1;
    // This path alone would give type 0, so the 4 shows that the running flag holds the
    // description. The same call with the flag cleared gives 0 and sets folder and drive back to
    // their empty values.
    g_Dragger.ClassifyDropSource("C:\\no such file.zip");
    EXPECT_EQ(g_Dragger.DragSourceType, 4);
    g_Dragger.m_bDragRunning = 0;
    g_Dragger.ClassifyDropSource("C:\\no such file.zip");
    EXPECT_EQ(g_Dragger.DragSourceType, 0);
    EXPECT_EQ(g_Dragger.m_nSourceFolder, -1);
    EXPECT_EQ(g_Dragger.m_nSourceDrive, 0xFFFF);
}

} // namespace
