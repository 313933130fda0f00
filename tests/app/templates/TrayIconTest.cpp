// The tray icon through its seam: added once, modified when shown again,
// deleted on hide and by its destructor, and added again after a failure.
#include "ProgramWindowsTest.h"

#include "app/TrayIcon.h"

#include <string>
#include <vector>

namespace
{
constexpr UINT kCallback = WM_USER + 29;

// One call that reached the seam. The data is kept as a copy, because the seam only receives a
// reference and the tests read it after the call has returned.
struct Call
{
    DWORD message;
    NOTIFYICONDATAA data;
};

class TrayIconTest : public ProgramWindowsTest
{
protected:
    void SetUp() override
    {
        ProgramWindowsTest::SetUp();
        // SetNotifySeam returns the seam it replaces, and TearDown puts that one back. The lambda
        // captures this, so it must not stay installed once the fixture is gone.
        m_previous = CTrayIcon::SetNotifySeam([this](DWORD message, NOTIFYICONDATAA& data) {
            m_calls.push_back({message, data});
            // Stands for the shell's answer. The call is recorded before the answer is given, so a
            // refused call counts in Messages() too.
            return m_answer;
        });
    }
    void TearDown() override
    {
        CTrayIcon::SetNotifySeam(m_previous);
        ProgramWindowsTest::TearDown();
    }
    std::vector<DWORD> Messages() const
    {
        std::vector<DWORD> out;
        for (const Call& c : m_calls)
            out.push_back(c.message);
        return out;
    }

    std::vector<Call> m_calls;
    BOOL m_answer = TRUE;

private:
    CTrayIcon::NotifySeam m_previous;
};

TEST_F(TrayIconTest, AddThenModifyThenDelete)
{
    CTrayIcon tray;
    ASSERT_TRUE(tray.Create(m_main, kCallback));
    EXPECT_TRUE(tray.Show(IDI_TRAY));
    EXPECT_TRUE(tray.Show(IDI_TRAY));
    EXPECT_TRUE(tray.IsShown());
    tray.Hide();
    EXPECT_FALSE(tray.IsShown());
    tray.Hide();   // nothing shown: the shell is not asked
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_DELETE}));
}

TEST_F(TrayIconTest, TheIconCarriesItsIdTipAndCallback)
{
    CTrayIcon tray;
    ASSERT_TRUE(tray.Create(m_main, kCallback));
    ASSERT_TRUE(tray.Show(IDI_TRAY));
    ASSERT_EQ(m_calls.size(), 1u);
    const NOTIFYICONDATAA& data = m_calls[0].data;
    EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAA));
    EXPECT_EQ(data.hWnd, m_main->m_hWnd);
    EXPECT_EQ(data.uID, 558u);
    EXPECT_EQ(data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(data.uCallbackMessage, kCallback);
    EXPECT_NE(data.hIcon, nullptr);
    EXPECT_EQ(std::string(data.szTip), "Vexlo");
}

TEST_F(TrayIconTest, TheDestructorRemovesAShownIconOnly)
{
    {
        CTrayIcon shown;
        shown.Create(m_main, kCallback);
        shown.Show(IDI_TRAY);
    }
    {
        CTrayIcon neverShown;
        neverShown.Create(m_main, kCallback);
    }
    // Both trays have left their scopes, so their destructors have run. The second was created but
    // never shown, and brings neither an add nor a delete.
    ASSERT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
    EXPECT_EQ(m_calls[1].data.uID, 558u);
    EXPECT_EQ(m_calls[1].data.hWnd, m_main->m_hWnd);
}

TEST_F(TrayIconTest, AFailedAddLeavesNoIconSoTheNextShowAddsAgain)
{
    CTrayIcon tray;
    tray.Create(m_main, kCallback);
    m_answer = FALSE;
    EXPECT_FALSE(tray.Show(IDI_TRAY));
    EXPECT_FALSE(tray.IsShown());
    m_answer = TRUE;
    EXPECT_TRUE(tray.Show(IDI_TRAY));
    // Two adds and no modify: the refused add left IsShown() false, so the second Show had to
    // start over instead of modifying an icon the shell does not have.
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD, NIM_ADD}));
}

TEST_F(TrayIconTest, AMissingIconResourceChangesNothing)
{
    CTrayIcon tray;
    tray.Create(m_main, kCallback);
    ASSERT_TRUE(tray.Show(IDI_TRAY));
    // No icon can be loaded for 9999, and Show fails before it reaches the seam: no NIM_MODIFY
    // follows, and the icon already shown stays.
    EXPECT_FALSE(tray.Show(9999));
    EXPECT_TRUE(tray.IsShown());
    EXPECT_EQ(Messages(), (std::vector<DWORD>{NIM_ADD}));
}
}
