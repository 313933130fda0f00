// What the option sheet tests share: the program's global state, the option
// key and ".zip" put back after each test, the window-option records and the
// option sheets' hooks saved, shortcuts in the test's own folder, COM for
// the shell links.
#pragma once

#include "RegistryTestKey.h"

#include "app/base/RegistryTable.h"
#include "app/base/WindowOptionRecord.h"
#include "operations/guides/OptionSheetHooks.h"
#include "support/GlobalState.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

class OptionsFixture : public testing::Test
{
protected:
    OptionsFixture();
    ~OptionsFixture() override;

    // The shortcut file of a bit in the test's folder.
    std::string ShortcutFile(int bit) const { return folder / ("shortcut" + std::to_string(bit) + ".lnk"); }
    static CRegistryTable& Table() { return AppServices::RegistryTable(); }
    static bool ReadFlag(DWORD row);
    static int ReadNumber(DWORD row);
    static std::string ReadText(DWORD row);

    CWinApp app;
    GlobalState state;
    RegistryTestKey key;
    TestFolder folder;

private:
    OptionSheetHooks m_savedHooks;
    WindowOptionRecord m_savedRecords[3];
    int m_savedPanelSet;
    bool m_hadZipKey;
    RawValue m_savedZipClass;
    bool m_hadShellClass;
    HRESULT m_com;
};
