/*
 * Exercises shell shortcuts and item ID lists on real files in a test folder. COM is started
 * before each test and closed after it, because the shell interfaces used here depend on it. Lists
 * and items made from paths belong to the caller and go back through CoTaskMemFree, while a bound
 * folder needs Release.
 */
#include "engine/catalogue/IdList.h"
#include "engine/catalogue/ShellLink.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <objbase.h>

namespace
{
class ShellNamespace : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
    TestFolder folder;
};

TEST_F(ShellNamespace, ShortcutsAreFoundAndPlainFilesAreNot)
{
    folder.WriteFile("target.txt", "text");
    // The extension alone must not make a file count as a shortcut.
    folder.WriteFile("plain.lnk", "not a shortcut");
    const std::string link = folder / "Vexlo.lnk";
    CShellLink shell;
    EXPECT_EQ(shell.Create((folder / "target.txt").c_str(), link.c_str(), "Vexlo", (folder / "target.txt").c_str(), 0,
                           "/n"), 0);
    EXPECT_TRUE(shell.Exists(link.c_str()));
    EXPECT_FALSE(shell.Exists((folder / "plain.lnk").c_str()));
    EXPECT_FALSE(shell.Exists((folder / "missing.lnk").c_str()));
    // Create reports 1 when the folder meant to hold the link does not exist, against 0 for
    // success.
    EXPECT_EQ(shell.Create((folder / "target.txt").c_str(), (folder / "no\\such\\dir\\x.lnk").c_str(), "", "", 0, ""),
              1);
}

TEST_F(ShellNamespace, ItemIdLists)
{
    const USHORT terminator = 0;
    EXPECT_EQ(GetIdListSize(reinterpret_cast<LPCITEMIDLIST>(&terminator)), 2u);
    EXPECT_EQ(GetIdListSize(nullptr), 0u);
    EXPECT_EQ(NextPidlItem(nullptr), nullptr);
    EXPECT_EQ(PathToIdList((folder / "missing\\path").c_str()), nullptr);

    folder.WriteFile("item.txt", "x");
    LPITEMIDLIST list = PathToIdList(folder.Path().c_str());
    ASSERT_NE(list, nullptr);
    EXPECT_GT(GetIdListSize(list), 2u);
    // The count starts at 2 for the closing zero; each cb already includes its own two bytes.
    UINT walked = 2;
    for (LPCITEMIDLIST item = list; item->mkid.cb; item = NextPidlItem(item))
        walked += item->mkid.cb;
    EXPECT_EQ(walked, GetIdListSize(list));

    char name[MAX_PATH];
    EXPECT_EQ(GetShellDisplayName(nullptr, list, SHGDN_FORPARSING, name, sizeof name), 1);
    EXPECT_STRCASEEQ(name, folder.Path().c_str());

    IShellFolder* shellFolder = BindToFolder(list);
    ASSERT_NE(shellFolder, nullptr);
    LPITEMIDLIST item = ParseNameInFolder(shellFolder, "item.txt");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(GetShellDisplayName(shellFolder, item, SHGDN_INFOLDER | SHGDN_FORPARSING, name, sizeof name), 1);
    EXPECT_STRCASEEQ(name, "item.txt");
    // Four bytes hold three characters and the terminator, so the name has to be cut, yet the call
    // still reports success.
    char tiny[4];
    EXPECT_EQ(GetShellDisplayName(shellFolder, item, SHGDN_INFOLDER | SHGDN_FORPARSING, tiny, sizeof tiny), 1);
    EXPECT_LT(strlen(tiny), sizeof tiny);
    EXPECT_EQ(ParseNameInFolder(shellFolder, "absent.txt"), nullptr);
    CoTaskMemFree(item);
    shellFolder->Release();
    CoTaskMemFree(list);
}
}
