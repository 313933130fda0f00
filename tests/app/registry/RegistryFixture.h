// The application object's registry with real templates, stand-in windows
// and a catalogue of the disk: each test gets its own folder of archives,
// the registry hooks installed, and leaves no window, document or registry
// value behind ("Open Views" and the RunOnce value of the build's prefix).
#pragma once

#include "app/VexloApp.h"
#include "app/base/AppServices.h"
#include "engine/catalogue/ComputerDoc.h"
#include "support/GlobalStateTest.h"
#include "support/TestFolder.h"

#include <string>

class CZipExplorer;

class RegistryFixture : public GlobalStateTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An empty archive of that name in the test's folder; its path.
    std::string Archive(const std::string& name);
    CZipExplorer* OpenExplorer(const std::string& path, BOOL reuse = FALSE);
    int UsedExplorerSlots() const;
    int ArchiveDocuments() const;
    // The archive path of the window's document, empty without one.
    static std::string ShownArchive(CZipExplorer* frame);
    // Closes every Explorer window without the closing hook, so that the
    // restart state stays as it is.
    void CloseExplorersQuietly();
    static void ClearRestartState();

    TestFolder m_folder;
    CComputerDoc m_catalogue;

private:
    AppServices::WindowActivatedHook m_activated;
    AppServices::WindowClosedHook m_closed;
};
