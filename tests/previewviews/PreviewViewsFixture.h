// The preview views in a frame of the test's own, which records the
// commands they send it; a second frame stands as the frame's owner, which
// the text view asks to show the item again.
#pragma once

#include "framework/framework.h"

#include "support/PumpMessages.h"

#include <gtest/gtest.h>

#include <vector>

class CRecordingFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;

    // Commands only: the rich edit control's notifications come with its
    // window in lParam.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

template <class View>
class PreviewViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_owner = new CRecordingFrame;
        ASSERT_TRUE(m_owner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100)));
        m_frame = new CRecordingFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(View);
        ASSERT_TRUE(m_frame->Create(nullptr, "Preview", WS_OVERLAPPEDWINDOW, CRect(0, 0, m_width, m_height),
                                    nullptr, nullptr, 0, &context));
        m_frame->SetOwner(m_owner);
        m_frame->ShowWindow(SW_SHOWNOACTIVATE);
        m_view = static_cast<View*>(m_frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(m_view, nullptr);
        PumpWaitingMessages();
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        if (m_owner != nullptr)
            m_owner->DestroyWindow();
    }
    // Resize the frame so that the view's client area is width x height.
    void SetViewSize(int width, int height)
    {
        CRect client;
        m_view->GetClientRect(&client);
        CRect frame;
        m_frame->GetWindowRect(&frame);
        m_frame->SetWindowPos(nullptr, 0, 0, frame.Width() + width - client.Width(),
                              frame.Height() + height - client.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        PumpWaitingMessages();
    }
    void Repaint()
    {
        m_view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PumpWaitingMessages();
    }

    int m_width = 400;
    int m_height = 300;
    CRecordingFrame* m_owner = nullptr;
    CRecordingFrame* m_frame = nullptr;
    View* m_view = nullptr;
};
