/*
 * Puts the one application object into a known state before each registry test and takes it back
 * afterwards. SetUp makes the document templates once, publishes the fixture's catalogue through a
 * global and installs the registry hooks after keeping the earlier ones; TearDown closes windows
 * and documents before it puts those hooks back. As theApp outlives every test, whatever a test
 * changes in it beyond this must be reset by the test itself.
 */
#include "RegistryFixture.h"

#include "app/FlashFrame.h"
#include "app/QxDocTemplate.h"
#include "app/RestartState.h"
#include "app/WindowRegistryHooks.h"
#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "views/ZipExplorer.h"
#include "views/ZipView.h"

// The one application object of this test program.
CVexloApp theApp;

namespace
{
// An archive without members: the end record alone.
const std::string kEmptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');
}

void RegistryFixture::SetUp()
{
    // The templates belong to theApp, which lives as long as the program, so a static initialiser
    // makes them for the first test only.
    static const bool templatesMade = [] {
        theApp.CreateTemplates();
        return true;
    }();
    (void)templatesMade;
    CZipDoc::SetArchiveTemplate(theApp.m_pZipTemplate);
    // The catalogue is a member of the fixture. MFC would otherwise delete the document once its
    // last view closes.
    m_catalogue.m_bAutoDelete = FALSE;
    m_catalogue.OnNewDocument();
    g_pComputerDoc = &m_catalogue;
    // Both hooks must be read before InstallWindowRegistryHooks replaces them, or TearDown would
    // have nothing to restore.
    m_activated = CurrentHook<AppServices::WindowActivatedHook>(AppServices::SetWindowActivated);
    m_closed = CurrentHook<AppServices::WindowClosedHook>(AppServices::SetWindowClosed);
    InstallWindowRegistryHooks(theApp);
    theApp.m_bReuseWindows = TRUE;
    ClearRestartState();
}

void RegistryFixture::TearDown()
{
    CloseExplorersQuietly();
    theApp.m_pZipTemplate->CloseAllDocuments(FALSE);
    if (theApp.m_pControlPanel != nullptr) {
        theApp.m_pControlPanel->DestroyWindow();
        theApp.m_pControlPanel = nullptr;
    }
    theApp.m_pActiveExplorer = nullptr;
    theApp.m_pActiveNavigator = nullptr;
    theApp.m_nActiveKind = 0;
    theApp.m_bTopWindowsEnabled = TRUE;
    AppServices::SetWindowActivated(m_activated);
    AppServices::SetWindowClosed(m_closed);
    ClearRestartState();
}

std::string RegistryFixture::Archive(const std::string& name)
{
    m_folder.WriteFile(name, kEmptyZip);
    return m_folder / name;
}

CZipExplorer* RegistryFixture::OpenExplorer(const std::string& path, BOOL reuse)
{
    return theApp.OpenExplorerView(path.c_str(), nullptr, &g_ExplorerWindowOptions, reuse, nullptr);
}

int RegistryFixture::UsedExplorerSlots() const
{
    int used = 0;
    for (CZipExplorer* frame : theApp.m_pExplorers)
        used += frame != nullptr ? 1 : 0;
    return used;
}

int RegistryFixture::ArchiveDocuments() const
{
    int count = 0;
    // GetNextDoc moves pos on and makes it null after the last document, so the count rises once
    // per document.
    for (POSITION pos = theApp.m_pZipTemplate->GetFirstDocPosition(); pos != nullptr; ++count)
        theApp.m_pZipTemplate->GetNextDoc(pos);
    return count;
}

std::string RegistryFixture::ShownArchive(CZipExplorer* frame)
{
    CZipView* view = frame != nullptr ? frame->GetZipView() : nullptr;
    CZipDoc* doc = view != nullptr ? view->GetDocument() : nullptr;
    return doc != nullptr ? doc->m_szPath : "";
}

void RegistryFixture::CloseExplorersQuietly()
{
    // Setting a hook returns the one before it, which is put back after the loop.
    auto closed = AppServices::SetWindowClosed({});
    // Taken by reference so that the slot itself is cleared, with no closing hook there to do it.
    for (CZipExplorer*& frame : theApp.m_pExplorers) {
        if (frame != nullptr)
            frame->DestroyWindow();
        frame = nullptr;
    }
    theApp.m_pActiveExplorer = nullptr;
    AppServices::SetWindowClosed(closed);
}

// Results are ignored because a missing key or value is the usual case. The RunOnce key is shared
// with other programs, so only the one value is removed from it.
void RegistryFixture::ClearRestartState()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kOpenViewsKey);
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kRunOnceKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        ::RegDeleteValueA(key, kRunOnceValue);
        ::RegCloseKey(key);
    }
}
