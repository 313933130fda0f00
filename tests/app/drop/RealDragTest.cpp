// Real drags under Xvfb: the pointer, driven by SendInput from a thread of
// the test, presses on a selected item's label in one list, moves over a
// folder row of a file list in another window and lets go; OLE's own
// DoDragDrop runs its loop between the program's drop source and that
// list's registered drop target. A file so dragged is moved into the
// folder; archive members are extracted there, and only once the button is
// up. A right drag shows the drop menu (scripted: Cancel) and leaves the
// file where it was. Runs only when QMX_REAL_DRAG is set (real_drag.py runs
// it under Xvfb with Wine's x11 driver): the null driver has no pointer to
// drive.
#include "DropFixture.h"

#include "framework/MenuSeam.h"
#include "operations/DragServices.h"
#include "operations/Dragger.h"
#include "views/FileView.h"
#include "views/ZipView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
// How long the whole drag may take before the thread presses Escape (which
// ends OLE's loop with a cancel), and how long after that the test gives up.
constexpr DWORD kDragLimitMs = 15000;
constexpr DWORD kGiveUpMs = 25000;

void MouseTo(POINT screen)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((screen.x * 65535LL + width / 2) / (width - 1));
    input.mi.dy = static_cast<LONG>((screen.y * 65535LL + height / 2) / (height - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}

void Button(DWORD flag)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    ::SendInput(1, &input, sizeof input);
}

void Key(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof input);
}

// What one drag did.
struct DragOutcome
{
    bool ended = false;      // within the time limit
    bool escaped = false;    // only after Escape
    int calls = 0;           // DoDragDrop calls
    HRESULT answer = E_UNEXPECTED;
    int filesWhileHeld = -1; // files in the temporary folder just before the release
};

class RealDragTest : public DropTest
{
protected:
    void SetUp() override
    {
        if (std::getenv("QMX_REAL_DRAG") == nullptr)
            GTEST_SKIP() << "QMX_REAL_DRAG is not set (a drag needs a display and the x11 driver)";
        DropTest::SetUp();
        m_target = OpenFileView(m_folder.Path(), CRect(400, 40, 700, 300), "Folder");
        ASSERT_NE(m_target, nullptr);
        // OLE's answer, seen on the way through the drag services (the
        // real call is made either way).
        m_previousDoDragDrop = DragServices::SetDoDragDrop(
            [this](IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect) {
                ++m_calls;
                const HRESULT result = ::DoDragDrop(data, source, allowed, effect);
                m_answer = result;
                return result;
            });
    }
    void TearDown() override
    {
        if (std::getenv("QMX_REAL_DRAG") == nullptr)
            return;
        DragServices::SetDoDragDrop(m_previousDoDragDrop);
        DropTest::TearDown();
    }

    // Presses at from (screen), moves to to in steps and lets go there;
    // this thread pumps the messages all the while, as the program's loop
    // would: the press arms the view's drag, a move starts it, and
    // DoDragDrop's own loop runs inside that move.
    DragOutcome DragAndDrop(POINT from, POINT to, bool right = false)
    {
        const DWORD down = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
        const DWORD up = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
        DragOutcome outcome;
        std::atomic<bool> escaped{false};
        std::atomic<bool> done{false};
        std::atomic<int> heldFiles{-1};
        const DWORD start = ::GetTickCount();
        std::thread hand([&] {
            MouseTo(from);
            ::Sleep(200);
            Button(down);
            ::Sleep(200);
            constexpr int kSteps = 30;
            for (int i = 1; i <= kSteps; ++i) {
                MouseTo(POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
                ::Sleep(40);
            }
            for (int i = 0; i < 5; ++i) {
                MouseTo(POINT{to.x + (i % 2), to.y});
                ::Sleep(60);
            }
            heldFiles = FilesUnder(m_temp.Path());
            Button(up);
            while (m_calls == 0 || m_answer == E_UNEXPECTED) {
                if (::GetTickCount() - start > kDragLimitMs) {
                    escaped = true;
                    Key(VK_ESCAPE, false);
                    Key(VK_ESCAPE, true);
                    Button(up);
                    break;
                }
                ::Sleep(50);
            }
            done = true;
        });
        while (!done && ::GetTickCount() - start < kGiveUpMs)
            Settle(2);
        if (!done) {
            // The thread still holds the pointer; it ends with the process.
            hand.detach();
            return outcome;
        }
        hand.join();
        Settle(5);
        outcome.ended = true;
        outcome.escaped = escaped;
        outcome.calls = m_calls;
        outcome.answer = m_answer;
        outcome.filesWhileHeld = heldFiles;
        return outcome;
    }

    static void ExpectDroppedInside(const DragOutcome& outcome)
    {
        ASSERT_TRUE(outcome.ended) << "the drag did not end within " << kGiveUpMs << " ms";
        ASSERT_EQ(outcome.calls, 1) << "no drag started: the press and moves did not reach the list";
        EXPECT_FALSE(outcome.escaped) << "the drag did not end by itself and was cancelled with Escape";
        EXPECT_EQ(outcome.answer, DRAGDROP_S_DROP);
        EXPECT_EQ(g_Dragger.m_bDroppedInside, 1);
        EXPECT_EQ(g_Dragger.m_bDragRunning, 0);
        EXPECT_EQ(g_Dragger.m_bButtonHeld, 0);
    }

    // The list of the outside folder, in front, "dropped.txt" selected.
    CFileView* OpenSourceWithTheFile()
    {
        CFileView* source = OpenFileView(m_outside.Path(), CRect(40, 40, 340, 300), "Outside");
        if (source == nullptr)
            return nullptr;
        source->GetParentFrame()->SetForegroundWindow();
        Settle(20);
        SelectRows(source, {"dropped.txt"});
        Settle(5);
        return source;
    }

    POINT ScreenOf(CWnd* view, CPoint client)
    {
        view->ClientToScreen(&client);
        return client;
    }

    CFileView* m_target = nullptr;
    std::atomic<int> m_calls{0};
    std::atomic<HRESULT> m_answer{E_UNEXPECTED};
    DragServices::DoDragDropHook m_previousDoDragDrop;
};
}

TEST_F(RealDragTest, AFileDraggedOntoAFolderRowOfAnotherListMovesThere)
{
    CFileView* source = OpenSourceWithTheFile();
    ASSERT_NE(source, nullptr);
    const DragOutcome outcome =
        DragAndDrop(ScreenOf(source, RowPoint(source, "dropped.txt")), ScreenOf(m_target, RowPoint(m_target, "Sub")));
    ASSERT_NO_FATAL_FAILURE(ExpectDroppedInside(outcome));
    // One drive: the shell's rule makes a plain drop a move.
    EXPECT_EQ(m_folder.ReadFile("Sub\\dropped.txt"), std::string(3000, 'd'));
    EXPECT_EQ(::GetFileAttributesA((m_outside / "dropped.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RealDragTest, MembersDraggedOntoAFolderRowAreExtractedThereAfterTheRelease)
{
    CZipView* source = OpenZipView(m_archive, CRect(40, 40, 380, 300));
    ASSERT_NE(source, nullptr);
    source->GetParentFrame()->SetForegroundWindow();
    Settle(20);
    ASSERT_NO_FATAL_FAILURE(SelectAllMembers(source));
    Settle(5);
    CZipDoc* doc = source->GetDocument();
    const DragOutcome outcome =
        DragAndDrop(ScreenOf(source, MemberPoint(source, doc->m_nFirstMember)), ScreenOf(m_target, RowPoint(m_target, "Sub")));
    ASSERT_NO_FATAL_FAILURE(ExpectDroppedInside(outcome));
    EXPECT_EQ(outcome.filesWhileHeld, 0) << "members were extracted while the button was held";
    EXPECT_EQ(m_folder.ReadFile("Sub\\short.txt"), "short\r\n");
    EXPECT_EQ(m_folder.ReadFile("Sub\\docs\\inside.txt"), "in a folder\n");
    EXPECT_EQ(m_folder.ReadFile("Sub\\readme.txt").size(), 8800u);
    EXPECT_EQ(m_folder.ReadFile("archive.zip"), FixtureArchive());
}

TEST_F(RealDragTest, ARightDragOfAFileOffersTheMenuAndCancelLeavesItWhereItWas)
{
    CFileView* source = OpenSourceWithTheFile();
    ASSERT_NE(source, nullptr);
    std::vector<std::string> items;
    const CMenuSeam::Handler previous = CMenuSeam::SetHandler([&](const MenuRequest& request) -> UINT {
        for (const MenuItem& item : request.items)
            items.push_back(item.id == 0 ? "-" : item.text);
        return 32922;   // Cancel
    });
    const DragOutcome outcome = DragAndDrop(ScreenOf(source, RowPoint(source, "dropped.txt")),
                                            ScreenOf(m_target, RowPoint(m_target, "Sub")), true);
    CMenuSeam::SetHandler(previous);
    ASSERT_NO_FATAL_FAILURE(ExpectDroppedInside(outcome));
    EXPECT_EQ(items, (std::vector<std::string>{" Zip here...", " Zip Guide...", "-", "Move here", "Copy here", "-",
                                               "Cancel"}));
    EXPECT_EQ(m_outside.ReadFile("dropped.txt"), std::string(3000, 'd'));
    EXPECT_EQ(FilesUnder(m_folder / "Sub"), 0);
}
