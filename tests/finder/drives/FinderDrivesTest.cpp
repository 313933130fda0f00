// The Finder over the real catalogue of a prefix whose only drives are C:
// and one mapped to a generated tree (drives.py makes the prefix and runs
// this suite in it, with the zip files a host-side walk found): "Search My
// Computer" through the program's "Scanning...." dialog lists exactly those
// files with their folders and marks exactly their folders; Cancel in the
// dialog stops the search and keeps what was found.
#include "finder/app/ProgramFinderTest.h"

#include "app/ListTreeHooks.h"
#include "app/MainFrameRes.h"
#include "engine/catalogue/ListDoc.h"
#include "engine/job/Operation.h"
#include "views/FindFrame.h"
#include "views/FindView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

CVexloApp theApp;

namespace
{
using Paths = std::set<std::string>;

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// "T:\A\x.zip" -> "T:\A", "T:\x.zip" -> "T:".
std::string FolderOf(const std::string& path)
{
    return path.substr(0, path.rfind('\\'));
}

// The zip files drives.py found, upper-cased; empty when it named no list.
Paths ExpectedFiles()
{
    Paths files;
    const char* list = std::getenv("QMX_FINDER_EXPECTED");
    std::ifstream in(list != nullptr ? list : "");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            files.insert(Upper(line));
    }
    return files;
}

// What the search's own thread sees while "Scanning...." runs: the dialog,
// and, once the list holds a mark, a press of its Cancel button.
struct ScanWatch
{
    bool cancelWhenMarked = false;
    bool seenDialog = false;
    bool pressed = false;
    CComputerDoc* list = nullptr;
    Paths (*marked)() = nullptr;
    Paths markedAtPress;
};
ScanWatch* g_pWatch = nullptr;

BOOL CALLBACK FindScanning(HWND window, LPARAM found)
{
    char caption[32] = "";
    ::GetWindowTextA(window, caption, sizeof caption);
    if (::IsWindowVisible(window) && std::string(caption) == "Scanning....") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK WatchScan(HWND, UINT, UINT_PTR, DWORD)
{
    ScanWatch& watch = *g_pWatch;
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindScanning, reinterpret_cast<LPARAM>(&dialog));
    if (dialog == nullptr)
        return;
    watch.seenDialog = true;
    // The list's own tree has a root once a first folder is marked.
    if (watch.cancelWhenMarked && !watch.pressed && watch.list->m_nRoot != -1) {
        watch.pressed = true;
        watch.markedAtPress = watch.marked();
        ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
    }
}

class FinderDrivesTest : public ProgramFinderTest
{
protected:
    void SetUp() override
    {
        s_pTest = this;
        m_expected = ExpectedFiles();
        ASSERT_FALSE(m_expected.empty()) << "run by drives.py, which names the zip files in QMX_FINDER_EXPECTED";
        g_nOperation = operationNone;
        ProgramFinderTest::SetUp();
        InstallListTreeHooks(theApp);
        m_main->ShowWindow(SW_SHOW);
        m_main->SendMessage(WM_COMMAND, ID_NEW_FINDER);
        PumpWaitingMessages();
        m_finder = dynamic_cast<CFindFrame*>(m_main->MDIGetActive());
        ASSERT_NE(m_finder, nullptr);
        m_list = dynamic_cast<CListDoc*>(m_finder->GetListDoc());
        ASSERT_NE(m_list, nullptr);
    }
    void TearDown() override
    {
        ProgramFinderTest::TearDown();
        s_pTest = nullptr;
    }

    // "*.ZIP" typed into the edit and Enter, as the user commits it.
    void CommitZipMask()
    {
        CCriteriaEdit& edit = m_finder->m_wndFindTool.m_wndEdit;
        edit.SetWindowText("");
        for (char c : std::string("*.ZIP"))
            edit.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
        MSG msg{edit.m_hWnd, WM_KEYDOWN, VK_RETURN, 1};
        if (!edit.PreTranslateMessage(&msg))
            edit.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
        PumpWaitingMessages();
        ASSERT_STREQ(m_list->GetFilterText(), "*.zip");
    }
    // "Search My Computer", watched from the search's own thread.
    void Search(ScanWatch& watch)
    {
        watch.list = m_list;
        watch.marked = [] { return s_pTest->MarkedFolders(); };
        g_pWatch = &watch;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, WatchScan);
        m_finder->SendMessage(WM_COMMAND, ID_SEARCH_COMPUTER);
        ::KillTimer(nullptr, timer);
        g_pWatch = nullptr;
        PumpWaitingMessages();
    }

    std::string PathOf(int folder)
    {
        CString path;
        m_catalogue.GetNodePath(folder, path, nullptr, -1, FALSE, FALSE);
        std::string text = static_cast<const char*>(path);
        if (!text.empty() && text.back() == '\\')
            text.pop_back();
        return Upper(text);
    }
    // The catalogue folders that carry the list's mark, as paths.
    Paths MarkedFolders()
    {
        Paths marked;
        auto walk = [&](auto& self, int node) -> void {
            for (; node != -1; node = m_list->m_pFolders[node].next) {
                if ((m_list->m_pFolders[node].flags & LN_MARKED) != 0)
                    marked.insert(PathOf(m_list->m_pFolders[node].firstFile));
                self(self, m_list->m_pFolders[node].firstChild);
            }
        };
        walk(walk, m_list->m_nRoot);
        return marked;
    }
    // The result list's rows: each file's folder (what its folder column
    // names) and its name.
    Paths Rows()
    {
        auto* view = dynamic_cast<CFindView*>(m_finder->m_pFilesView);
        Paths rows;
        if (view == nullptr)
            return rows;
        for (int i : view->m_records.Order()) {
            const int folder = m_catalogue.m_pFiles[view->m_records[i].key].folder;
            rows.insert(PathOf(folder) + "\\" + Upper(view->GetItemNamePtr(i)));
        }
        return rows;
    }
    Paths ExpectedFolders()
    {
        Paths folders;
        for (const std::string& file : m_expected)
            folders.insert(FolderOf(file));
        return folders;
    }

    static FinderDrivesTest* s_pTest;
    Paths m_expected;
    CFindFrame* m_finder = nullptr;
    CListDoc* m_list = nullptr;
};
FinderDrivesTest* FinderDrivesTest::s_pTest = nullptr;

TEST_F(FinderDrivesTest, SearchMyComputerListsExactlyTheZipFilesOfTheDrives)
{
    CommitZipMask();
    ScanWatch watch;
    Search(watch);
    EXPECT_TRUE(watch.seenDialog);
    EXPECT_EQ(g_nOperation, operationNone);
    EXPECT_EQ(Rows(), m_expected);
    EXPECT_EQ(MarkedFolders(), ExpectedFolders());
    EXPECT_STREQ(m_list->GetFilterText(), "*.zip");
}

TEST_F(FinderDrivesTest, CancelStopsTheSearchAndKeepsWhatWasFound)
{
    CommitZipMask();
    ScanWatch watch;
    watch.cancelWhenMarked = true;
    Search(watch);
    ASSERT_TRUE(watch.pressed);
    EXPECT_EQ(g_nOperation, operationNone);
    // Nothing is marked after the press, nothing found before it goes.
    const Paths marked = MarkedFolders();
    EXPECT_EQ(marked, watch.markedAtPress);
    EXPECT_FALSE(marked.empty());
    const Paths all = ExpectedFolders();
    EXPECT_TRUE(std::includes(all.begin(), all.end(), marked.begin(), marked.end()));
    EXPECT_LT(marked.size(), all.size());
    Paths shown;
    for (const std::string& file : m_expected)
        if (marked.count(FolderOf(file)) != 0)
            shown.insert(file);
    EXPECT_EQ(Rows(), shown);
    // The next search finds everything again.
    CommitZipMask();
    ScanWatch again;
    Search(again);
    EXPECT_EQ(MarkedFolders(), all);
    EXPECT_EQ(Rows(), m_expected);
}
} // namespace
