// The scanner settings through the registry of the project's own prefix.
#include "operations/guides/ScannerSettings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Works on the real key under HKEY_CURRENT_USER, so the test removes it first and last. Save and
// Load are checked against each other, then SetValue plants single values for Load to judge. The
// result of the delete is ignored because the key may not exist yet.
void RemoveKey()
{
    RegDeleteKeyA(HKEY_CURRENT_USER, CScannerSettings::kRegistryKey);
}

// Opens the key if it is already there, so the other saved values survive. The length includes the
// terminating zero, as REG_SZ data should.
void SetValue(const char* name, const char* text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, CScannerSettings::kRegistryKey, 0, nullptr, 0, KEY_WRITE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
}

TEST(ScannerSettingsRegistry, SaveThenLoadGivesTheSameSettings)
{
    RemoveKey();
    CScannerSettings saved;
    saved.SetCommand("C:\\Virus Tools\\SCAN.EXE", "/nomem %a /all /sub /report %r", TRUE);
    saved.Save();
    CScannerSettings loaded;
    loaded.Load();
    EXPECT_STREQ(loaded.m_szCommand, "C:\\Virus Tools\\SCAN.EXE");
    EXPECT_STREQ(loaded.m_szParameters, "/nomem %a /all /sub /report %r");
    EXPECT_STREQ(loaded.m_szMinimize, "TRUE");
    EXPECT_EQ(loaded.m_bMinimize, 1);
    // Text values are stored with their terminating zero.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, CScannerSettings::kRegistryKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD raw = 0;
    // With no data buffer the call only reports the stored size in bytes.
    RegQueryValueExA(key, "Parms", nullptr, nullptr, nullptr, &raw);
    RegCloseKey(key);
    EXPECT_EQ(raw, std::strlen("/nomem %a /all /sub /report %r") + 1);

    // Case does not matter, and a word other than true counts as false: "true" gives 1, "yes"
    // gives 0.
    const std::pair<const char*, int> minimize[] = {{"FALSE", 0}, {"yes", 0}, {"true", 1}};
    for (const auto& [text, flag] : minimize) {
        SetValue("Minimize", text);
        loaded.Load();
        EXPECT_EQ(loaded.m_bMinimize, flag) << text;
    }

    // A value too long for its buffer is not taken, and a missing key
    // leaves the settings empty.
    SetValue("Parms", std::string(400, 'p').c_str());
    // The same object still holds the earlier parameters, so the empty text shows that Load clears
    // a field it cannot fill, while the command still loads.
    loaded.Load();
    EXPECT_STREQ(loaded.m_szParameters, "");
    EXPECT_STREQ(loaded.m_szCommand, "C:\\Virus Tools\\SCAN.EXE");
    RemoveKey();
    // Before this call the object holds a command and a minimize flag of 1; both must be reset,
    // not kept.
    loaded.Load();
    EXPECT_STREQ(loaded.m_szCommand, "");
    EXPECT_STREQ(loaded.m_szParameters, "");
    EXPECT_EQ(loaded.m_bMinimize, 0);
}

} // namespace
