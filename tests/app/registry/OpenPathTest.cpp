// WM_OPENPATH, as the DDE thread posts it: handled on the user-interface
// thread by the browser option "Environment", and its path copy freed
// whatever that option says.
#include "MainFrameFixture.h"

#include "app/VexloApp.h"
#include "app/base/OpenPath.h"
#include "views/ZipNavigator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace
{
// The array the test watches for; set when the program deletes it.
std::atomic<void*> g_watched{nullptr};
std::atomic<bool> g_watchedFreed{false};
}

// The program frees path copies with delete[]: the test sees it go. The
// runtime's new[] takes its blocks from malloc, so free is their match; the
// compiler, seeing new[] inlined beside it, cannot know that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete[](void* block) noexcept
{
    if (block != nullptr && block == g_watched.load())
        g_watchedFreed = true;
    std::free(block);
}
#pragma GCC diagnostic pop

void operator delete[](void* block, std::size_t) noexcept
{
    operator delete[](block);
}

namespace
{
class OpenPathTest : public MainFrameFixture
{
protected:
    void TearDown() override
    {
        theApp.CloseNavigatorWindows();
        theApp.m_nBrowserEnvironment = m_savedEnvironment;
        MainFrameFixture::TearDown();
    }
    // Posts WM_OPENPATH from a thread of its own with a copy the test
    // watches, then handles messages until that copy is freed.
    bool PostFromAnotherThread(const std::string& path)
    {
        g_watchedFreed = false;
        std::thread poster([&] {
            char* copy = new char[MAX_PATH];
            lstrcpynA(copy, path.c_str(), MAX_PATH);
            g_watched = copy;
            if (!::PostMessageA(theApp.m_pMainFrame->m_hWnd, WM_OPENPATH, reinterpret_cast<WPARAM>(copy), TRUE))
                delete[] copy;
        });
        poster.join();
        for (int round = 0; round < 100 && !g_watchedFreed; ++round) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            if (!g_watchedFreed)
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        g_watched = nullptr;
        return g_watchedFreed;
    }
    int m_savedEnvironment = theApp.m_nBrowserEnvironment;
};

TEST_F(OpenPathTest, ThePathOpensOnTheInterfaceThreadByTheOptionAndItsCopyIsFreed)
{
    const std::string archive = Archive("posted.zip");
    theApp.m_nBrowserEnvironment = kEnvironmentNothing;
    EXPECT_TRUE(PostFromAnotherThread(archive)) << "freed although nothing opens";
    EXPECT_EQ(theApp.m_pMainFrame->MDIGetActive(), nullptr);

    theApp.m_nBrowserEnvironment = kEnvironmentNavigator;
    EXPECT_TRUE(PostFromAnotherThread(archive));
    auto* navigator = dynamic_cast<CZipNavigator*>(theApp.m_pMainFrame->MDIGetActive());
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->LocationPath(), archive);
    EXPECT_EQ(::GetWindowThreadProcessId(navigator->m_hWnd, nullptr), ::GetCurrentThreadId());
}
}
