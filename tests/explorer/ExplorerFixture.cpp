/*
 * Builds the world the window tests run in and takes it down again. SetUp makes the templates
 * once, swaps in default window options, writes a folder and a small archive to disk, and only
 * then sets up the catalogue, the application hooks and the main frame. The open and command
 * helpers go through the application object and the lookups through the catalogue, so they depend
 * on that order. TearDown destroys the windows before it closes the documents and restores the
 * saved options. The archive bytes are assembled here by hand, with their own checksum.
 */
#include "ExplorerFixture.h"

#include "app/MainFrame.h"
#include "app/ProgramRes.h"
#include "app/QxDocTemplate.h"
#include "app/WindowRegistryHooks.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "support/PumpMessages.h"
#include "support/ScreenCapture.h"
#include "views/ZipExplorer.h"
#include "views/ZipNavigator.h"

#include <cstdint>
#include <cstdlib>

// The one application object of this test program.
CVexloApp theApp;

namespace
{
// This is the CRC-32 that zip headers carry, worked out bit by bit without a table: it starts from
// all ones and is inverted at the end.
uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // The term 0 - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put(std::string& out, uint32_t value, int bytes)
{
    // Zip fields are little-endian, so the low byte goes first: the value 10 in two bytes is 0A
    // 00.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
}

const char* ScreenshotPath()
{
    const char* path = std::getenv("QMX_SCREENSHOT");
    // A variable that is set but empty counts as not set.
    return path != nullptr && *path != '\0' ? path : nullptr;
}

bool SaveWindowPicture(CWnd* window, const char* path)
{
    SettleWindows();
    CRect rect;
    window->GetWindowRect(&rect);
    return SaveScreen(rect, path);
}

std::string StoredZip(const std::string& name, const std::string& content)
{
    const uint32_t crc = Crc32(content);
    const auto size = static_cast<uint32_t>(content.size());
    const auto nameSize = static_cast<uint32_t>(name.size());
    std::string zip;
    Put(zip, 0x04034B50, 4);
    Put(zip, 10, 2);
    Put(zip, 0, 2);
    Put(zip, 0, 2);       // stored
    Put(zip, 0, 2);
    Put(zip, 0x21, 2);    // 1 Jan 1980
    Put(zip, crc, 4);
    // The compressed and the uncompressed size are equal because a stored member is not
    // compressed.
    Put(zip, size, 4);
    Put(zip, size, 4);
    Put(zip, nameSize, 2);
    Put(zip, 0, 2);
    zip += name + content;
    // The directory begins behind the 30-byte local header, the name and the content: for "a.txt"
    // with "some text" that is 30 + 5 + 9 = 44.
    const auto central = static_cast<uint32_t>(zip.size());
    Put(zip, 0x02014B50, 4);
    Put(zip, 20, 2);
    Put(zip, 10, 2);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 0x21, 2);
    Put(zip, crc, 4);
    Put(zip, size, 4);
    Put(zip, size, 4);
    Put(zip, nameSize, 2);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 0x20, 4);
    // The member's local header is at offset 0, since the archive starts with it.
    Put(zip, 0, 4);
    zip += name;
    // The fixed part of a directory entry is 46 bytes, so a five-letter name makes this 51.
    const auto centralSize = static_cast<uint32_t>(zip.size()) - central;
    Put(zip, 0x06054B50, 4);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, 1, 2);
    Put(zip, 1, 2);
    Put(zip, centralSize, 4);
    Put(zip, central, 4);
    Put(zip, 0, 2);
    return zip;
}

void ExplorerFixture::SetUp()
{
    // The static runs its initialiser once per process, so later tests reuse the templates on the
    // one application object.
    static const bool templatesMade = [] {
        theApp.CreateTemplates();
        return true;
    }();
    (void)templatesMade;
    m_savedExplorer = g_ExplorerWindowOptions;
    m_savedNavigator = g_NavigatorWindowOptions;
    g_ExplorerWindowOptions = WindowOptionRecord::ExplorerDefaults();
    g_NavigatorWindowOptions = WindowOptionRecord::NavigatorDefaults();
    CZipDoc::SetArchiveTemplate(theApp.m_pZipTemplate);
    ASSERT_TRUE(::CreateDirectoryA((m_folder / "Sub").c_str(), nullptr));
    m_folder.WriteFile("one.zip", StoredZip("a.txt", "some text"));
    m_zip = m_folder / "one.zip";
    m_sub = m_folder / "Sub";
    // The catalogue is a member of the fixture and not a heap object, so it must not delete itself
    // when it is closed.
    m_catalogue.m_bAutoDelete = FALSE;
    m_catalogue.OnNewDocument();
    g_pComputerDoc = &m_catalogue;
    InstallWindowRegistryHooks(theApp);
    theApp.m_bReuseWindows = TRUE;
    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    theApp.m_pMainFrame = frame;
    theApp.m_pMainWnd = frame;
}

void ExplorerFixture::TearDown()
{
    // The loop variable is a reference to the slot, so the assignment clears the registry entry
    // itself.
    for (CZipExplorer*& frame : theApp.m_pExplorers) {
        if (frame != nullptr)
            frame->DestroyWindow();
        frame = nullptr;
    }
    if (theApp.m_pMainFrame != nullptr)
        theApp.m_pMainFrame->DestroyWindow();
    theApp.m_pMainFrame = nullptr;
    theApp.m_pMainWnd = nullptr;
    // Navigators are children of the main frame and went with it, so their slots are just cleared.
    theApp.m_pNavigators.fill(nullptr);
    theApp.m_pActiveExplorer = nullptr;
    theApp.m_pActiveNavigator = nullptr;
    theApp.m_pZipTemplate->CloseAllDocuments(FALSE);
    // The options go back after the windows are gone, so nothing written to them while a window
    // closes is left behind.
    g_ExplorerWindowOptions = m_savedExplorer;
    g_NavigatorWindowOptions = m_savedNavigator;
}

CZipExplorer* ExplorerFixture::OpenExplorer(const std::string& path)
{
    return theApp.OpenExplorerView(path.c_str(), nullptr, &g_ExplorerWindowOptions, FALSE, nullptr);
}

CZipNavigator* ExplorerFixture::OpenNavigator(const std::string& path)
{
    return theApp.OpenNavigatorView(path.c_str(), nullptr, FALSE, nullptr);
}

int ExplorerFixture::Node(const std::string& path)
{
    // The node stays -1 if the lookup does not set it.
    int node = -1;
    m_catalogue.FindPathNode(path.c_str(), node, "*.*", FALSE, nullptr);
    return node;
}

int ExplorerFixture::Record(const std::string& path)
{
    int node = -1;
    int record = -1;
    m_catalogue.FindPathNode(path.c_str(), node, "*.*", FALSE, &record);
    return record;
}

void ExplorerFixture::Command(CWnd* window, UINT id)
{
    // SendMessage returns after the handler has run, so a test can check the result at once.
    window->SendMessage(WM_COMMAND, id, 0);
}
