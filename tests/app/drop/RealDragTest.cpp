// One real drag under Xvfb: the pointer, driven by SendInput from a thread
// of the test, presses on a selected file's label in one file list, moves
// over a folder row of another list and lets go; OLE's own DoDragDrop runs
// its loop between the program's drop source and the other list's
// registered drop target, and the file is moved into that folder on disk.
// Runs only when QMX_REAL_DRAG is set (real_drag.py runs it under Xvfb with
// Wine's x11 driver): the null driver has no pointer to drive.
#include "DropFixture.h"

#include "operations/DragServices.h"
#include "operations/Dragger.h"
#include "views/FileView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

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

class RealDragTest : public DropTest
{
protected:
    void TearDown() override
    {
        DragServices::SetDoDragDrop(m_previousDoDragDrop);
        DropTest::TearDown();
    }
    DragServices::DoDragDropHook m_previousDoDragDrop;
};
}

TEST_F(RealDragTest, AFileDraggedOntoAFolderRowOfAnotherListMovesThere)
{
    if (std::getenv("QMX_REAL_DRAG") == nullptr)
        GTEST_SKIP() << "QMX_REAL_DRAG is not set (the drag needs a display and the x11 driver)";
    CFileView* source = OpenFileView(m_outside.Path(), CRect(40, 40, 340, 300), "Outside");
    CFileView* target = OpenFileView(m_folder.Path(), CRect(400, 40, 700, 300), "Folder");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(target, nullptr);
    source->GetParentFrame()->SetForegroundWindow();
    Settle(20);
    SelectRows(source, {"dropped.txt"});
    Settle(5);

    // What OLE's DoDragDrop answered, seen on the way through the drag
    // services (the real call is made either way).
    std::atomic<int> calls{0};
    std::atomic<HRESULT> answer{E_UNEXPECTED};
    std::atomic<DWORD> finalEffect{0};
    m_previousDoDragDrop = DragServices::SetDoDragDrop(
        [&](IDataObject* data, IDropSource* dropSource, DWORD allowed, DWORD* effect) {
            ++calls;
            const HRESULT result = ::DoDragDrop(data, dropSource, allowed, effect);
            answer = result;
            finalEffect = *effect;
            return result;
        });

    POINT from = RowPoint(source, "dropped.txt");
    source->ClientToScreen(&from);
    POINT to = RowPoint(target, "Sub");
    target->ClientToScreen(&to);
    std::atomic<bool> escaped{false};
    std::atomic<bool> done{false};
    const DWORD start = ::GetTickCount();
    std::thread hand([&] {
        MouseTo(from);
        ::Sleep(200);
        Button(MOUSEEVENTF_LEFTDOWN);
        ::Sleep(200);
        // Out of the three-pixel square, then across to the other list.
        constexpr int kSteps = 30;
        for (int i = 1; i <= kSteps; ++i) {
            MouseTo(POINT{from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
            ::Sleep(40);
        }
        for (int i = 0; i < 5; ++i) {
            MouseTo(POINT{to.x + (i % 2), to.y});
            ::Sleep(60);
        }
        Button(MOUSEEVENTF_LEFTUP);
        while (calls == 0 || answer == E_UNEXPECTED) {
            if (::GetTickCount() - start > kDragLimitMs) {
                escaped = true;
                Key(VK_ESCAPE, false);
                Key(VK_ESCAPE, true);
                Button(MOUSEEVENTF_LEFTUP);
                break;
            }
            ::Sleep(50);
        }
        done = true;
    });
    // The mouse's messages come to this thread: the press arms the drag,
    // a move starts it, and DoDragDrop's loop runs inside that move.
    while (!done && ::GetTickCount() - start < kGiveUpMs)
        Settle(2);
    if (!done) {
        // Nothing more can be done from here; the thread still holds the
        // pointer, so it is left to end with the process.
        hand.detach();
        FAIL() << "the drag did not end within " << kGiveUpMs << " ms";
    }
    hand.join();
    Settle(5);

    ASSERT_EQ(calls, 1) << "no drag started: the press and moves did not reach the list";
    EXPECT_FALSE(escaped) << "the drag did not end by itself and was cancelled with Escape";
    EXPECT_EQ(answer, DRAGDROP_S_DROP);
    EXPECT_EQ(g_Dragger.m_bDroppedInside, 1);
    EXPECT_EQ(g_Dragger.m_bDragRunning, 0);
    // One drive: the shell's rule makes the plain drop a move.
    EXPECT_EQ(finalEffect, static_cast<DWORD>(DROPEFFECT_NONE));   // the program's drop reports none
    EXPECT_EQ(m_folder.ReadFile("Sub\\dropped.txt"), std::string(3000, 'd'));
    EXPECT_EQ(::GetFileAttributesA((m_outside / "dropped.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}
