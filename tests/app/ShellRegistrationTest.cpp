// The shell registration and the browser's keys written to Wine's registry
// and read back with the registry API, and the start-up's question whether
// ".zip" files should open with the program.
#include "RegistryTestKey.h"

#include "app/base/DefaultZipTool.h"
#include "app/base/RegistryTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {
// Used both to clean up and to check: Clear deletes the class key and the approved value by this
// text, and ShellRows expects it as a key part, a value name and a value's data. The braces belong
// to the text, as it is joined on without any added.
const std::string kClsid = "{5E3C9A10-7B42-4D8E-A1F6-2C90B7D4E815}";
const std::string kWindowsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\";
const std::string kNtExtensionsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Extensions";
const std::string kNavigatorKey = "Software\\Netscape\\Netscape Navigator";
const char* const kModulePath = "C:\\Program Files\\Vexlo\\qmx32.exe";

struct KeyRef
{
    HKEY hive;
    std::string key;
};

// A key that holds neither sub-keys nor values; only such parents are removed.
bool IsEmptyKey(HKEY hive, const std::string& key)
{
    HKEY handle = nullptr;
    // A key that is missing or cannot be opened counts as not empty, so RemoveIfEmpty does not try
    // to delete it.
    if (::RegOpenKeyExA(hive, key.c_str(), 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &handle) != ERROR_SUCCESS)
        return false;
    // Both counts start at 1, so a query that fails leaves the key looking used and it is kept.
    DWORD subKeys = 1;
    DWORD values = 1;
    ::RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                       nullptr, nullptr);
    ::RegCloseKey(handle);
    return subKeys == 0 && values == 0;
}

// RegDeleteKeyA refuses a key with sub-keys but deletes one that still holds values, so both are
// checked before it is called.
void RemoveIfEmpty(HKEY hive, const std::string& key)
{
    if (IsEmptyKey(hive, key))
        ::RegDeleteKeyA(hive, key.c_str());
}

// A null name deletes the key's default value. The key itself stays, and a missing key or value is
// passed over without a test failure.
void DeleteRawValue(HKEY hive, const std::string& key, const char* name)
{
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(hive, key.c_str(), 0, KEY_SET_VALUE, &handle) != ERROR_SUCCESS)
        return;
    ::RegDeleteValueA(handle, name);
    ::RegCloseKey(handle);
}

// The value names of a key, in the registry's order.
std::vector<std::string> ValueNames(HKEY hive, const std::string& key)
{
    // A key that cannot be opened gives the same empty list as a key without values; use KeyExists
    // where the difference matters.
    std::vector<std::string> names;
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(hive, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return names;
    for (DWORD index = 0;; ++index) {
        char name[MAX_PATH] = {};
        // RegEnumValueA replaces size with the length of the name it found, so the full buffer
        // size has to be set again for each index.
        DWORD size = sizeof name;
        if (::RegEnumValueA(handle, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    ::RegCloseKey(handle);
    return names;
}

// True also for a key that holds nothing, which reading its default value could not tell from a
// missing key.
bool KeyExists(HKEY hive, const std::string& key)
{
    HKEY handle = nullptr;
    if (::RegOpenKeyExA(hive, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(handle);
    return true;
}

// Everything a registration writes outside the option key, removed before
// and after each test from the test's own Wine prefix; ".zip" is put back
// as it was.
class ShellTestKeys
{
public:
    // The key and its default value are recorded separately, because a key can exist without a
    // default value and the destructor has to bring back either state.
    ShellTestKeys()
        : m_zipKeyExisted(KeyExists(HKEY_CLASSES_ROOT, ".zip")), m_zipClass(ReadRaw(HKEY_CLASSES_ROOT, ".zip", nullptr))
    {
        Clear();
    }
    ~ShellTestKeys()
    {
        Clear();
        // The saved type and bytes are written back unchanged, whatever the type was. If there was
        // no default value, the one a test may have set is deleted instead.
        if (m_zipClass.found)
            WriteRaw(HKEY_CLASSES_ROOT, ".zip", nullptr, m_zipClass.type, m_zipClass.bytes.data(),
                     static_cast<DWORD>(m_zipClass.bytes.size()));
        else
            DeleteRawValue(HKEY_CLASSES_ROOT, ".zip", nullptr);
        // A ".zip" key that came into being during the test goes too, but only when nothing else
        // has been stored in it.
        if (!m_zipKeyExisted)
            RemoveIfEmpty(HKEY_CLASSES_ROOT, ".zip");
    }
    // A copy would run the destructor's restore a second time.
    ShellTestKeys(const ShellTestKeys&) = delete;
    ShellTestKeys& operator=(const ShellTestKeys&) = delete;

    // Leaves the default value of ".zip" in the classes hive alone, so a test that needs it unset
    // has to delete it itself. Results are not checked, because most keys are missing when nothing
    // has been registered yet. Being static, it can also be called between the cases of one test.
    static void Clear()
    {
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, "Vexlo");
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + kClsid).c_str());
        // Four owners with two handler kinds make eight keys, more than the registration writes:
        // "Drive" with "ContextMenuHandlers", for example, is not among the expected rows, and
        // deleting it does nothing.
        for (const char* owner : {"*", "Directory", "Drive", "Folder"})
            for (const char* handlers : {"ContextMenuHandlers", "DragDropHandlers"}) {
                std::string shellex = std::string(owner) + "\\shellex";
                ::RegDeleteTreeA(HKEY_CLASSES_ROOT, (shellex + "\\" + handlers + "\\Vexlo").c_str());
                // Parents are removed from the inside out, since a key is empty only once its
                // child has gone. In the first round "shellex" may still hold "DragDropHandlers";
                // the second round then removes it.
                RemoveIfEmpty(HKEY_CLASSES_ROOT, shellex + "\\" + handlers);
                RemoveIfEmpty(HKEY_CLASSES_ROOT, shellex);
            }
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kWindowsKey + "Uninstall\\Vexlo").c_str());
        // Other programs register in these keys as well, so only our own value is deleted. The two
        // "Extensions" keys follow if that leaves them empty, while "Approved" is kept in any
        // case.
        DeleteRawValue(HKEY_LOCAL_MACHINE, kWindowsKey + "Shell Extensions\\Approved", kClsid.c_str());
        DeleteRawValue(HKEY_LOCAL_MACHINE, kWindowsKey + "Extensions", ".ZIP");
        RemoveIfEmpty(HKEY_LOCAL_MACHINE, kWindowsKey + "Extensions");
        DeleteRawValue(HKEY_LOCAL_MACHINE, kNtExtensionsKey, ".ZIP");
        RemoveIfEmpty(HKEY_LOCAL_MACHINE, kNtExtensionsKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kNavigatorKey.c_str());
        // The browser's whole key has just been deleted; its parent goes only if no other
        // product's key is left in it.
        RemoveIfEmpty(HKEY_CURRENT_USER, "Software\\Netscape");
    }

private:
    bool m_zipKeyExisted;
    RawValue m_zipClass;
};

class ShellRegistration : public testing::Test
{
protected:
    // Paths in the expected rows derive from this fixed module path, not from where the test
    // program runs, so it must be set before anything is registered.
    void SetUp() override { table.SetModulePath(kModulePath); }
    static std::string OptionKey(const char* sub) { return std::string(kVexloKey) + "\\" + sub; }
    // Reads a value that must exist as REG_SZ with its closing NUL, and returns it without the
    // NUL: the four bytes of "Yes" and NUL come back as "Yes". The checks are EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    static std::string Text(HKEY hive, const std::string& key, const char* name)
    {
        RawValue raw = ReadRaw(hive, key, name);
        EXPECT_TRUE(raw.found) << key << " " << (name != nullptr ? name : "(default)");
        EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ)) << key;
        std::string text = raw.Text();
        EXPECT_TRUE(!text.empty() && text.back() == '\0') << key << ": a text is written with its NUL";
        // After a failed read the text can be empty, and taking 1 from a size of 0 would wrap
        // around.
        return text.empty() ? text : text.substr(0, text.size() - 1);
    }
    // The browser is installed: its key exists.
    static void InstallBrowser() { WriteRawText(HKEY_CURRENT_USER, kNavigatorKey, "Installed", "1"); }
    // Has to come before RegisterShell, which writes the browser's values and "EditFlags" only
    // when this option is on.
    void EnableBrowserSupport() { table.WriteEntry(optionBrowserEnabled, "TRUE"); }
    static void SetZipClass(const char* zipClass) { WriteRawText(HKEY_CLASSES_ROOT, ".zip", nullptr, zipClass); }

    // Members are built in this order and destroyed in reverse, so the table is gone before the
    // two key guards clean up the registry behind it.
    RegistryTestKey optionKey;
    ShellTestKeys shellKeys;
    CRegistryTable table;
};

struct ShellRowCase
{
    HKEY hive;
    std::string key;
    std::optional<std::string> name; // none: the key's default value
    std::string text;
};

// The texts are spelled out in full instead of being put together from kModulePath, so a mistake
// in how the table derives the DLL, icon or uninstaller path shows up as a difference. The last
// rows are option defaults that only a first registration writes.
std::vector<ShellRowCase> ShellRows()
{
    const std::string classKey = "CLSID\\" + kClsid;
    // The path holds a space, so the command line needs the quotes to keep the program name in one
    // piece.
    const std::string command = "\"C:\\Program Files\\Vexlo\\qmx32.exe\" /n";
    // The path does not exist, so its short form is the path itself.
    const std::string extension = "\"C:\\Program Files\\Vexlo\\qmx32.exe\" ^.ZIP";
    std::vector<ShellRowCase> rows = {
        {HKEY_CLASSES_ROOT, classKey, {}, "Vexlo"},
        {HKEY_CLASSES_ROOT, classKey + "\\InProcServer32", {}, "C:\\Program Files\\Vexlo\\qmxshex.dll"},
        {HKEY_CLASSES_ROOT, classKey + "\\InProcServer32", "ThreadingModel", "Apartment"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\open", {}, "&Open"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\open\\ddeexec", {}, "[OPEN(\"%1\")]"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\open\\command", {}, command},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\open\\ddeexec\\Application", {}, "VexloServer"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\open\\ddeexec\\Topic", {}, "System"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\update", {}, "&Update"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\update\\ddeexec", {}, "[UPDATE(\"%1\")]"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\update\\command", {}, command},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\update\\ddeexec\\Application", {}, "VexloServer"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shell\\update\\ddeexec\\Topic", {}, "System"},
        {HKEY_CLASSES_ROOT, "Vexlo", {}, "Vexlo File"},
        {HKEY_CLASSES_ROOT, "Vexlo\\DefaultIcon", {}, "C:\\Program Files\\Vexlo\\qmxshex.dll,1"},
        {HKEY_CLASSES_ROOT, "Vexlo\\shellex\\ContextMenuHandlers", {}, kClsid},
        {HKEY_CLASSES_ROOT, "Vexlo\\shellex\\DropHandler", {}, kClsid},
        {HKEY_CLASSES_ROOT, "*\\shellex\\ContextMenuHandlers\\Vexlo", {}, kClsid},
        {HKEY_CLASSES_ROOT, "Directory\\shellex\\ContextMenuHandlers\\Vexlo", {}, kClsid},
        {HKEY_CLASSES_ROOT, "Directory\\shellex\\DragDropHandlers\\Vexlo", {}, kClsid},
        {HKEY_CLASSES_ROOT, "Drive\\shellex\\DragDropHandlers\\Vexlo", {}, kClsid},
        {HKEY_CLASSES_ROOT, "Folder\\shellex\\ContextMenuHandlers\\Vexlo", {}, kClsid},
        {HKEY_CLASSES_ROOT, "Folder\\shellex\\DragDropHandlers\\Vexlo", {}, kClsid},
        {HKEY_LOCAL_MACHINE, kWindowsKey + "Uninstall\\Vexlo", "DisplayName", "Vexlo 4.0 by Corvane Software"},
        {HKEY_LOCAL_MACHINE, kWindowsKey + "Uninstall\\Vexlo", "UninstallString",
         "C:\\Program Files\\Vexlo\\uninstal.exe"},
        {HKEY_LOCAL_MACHINE, kWindowsKey + "Shell Extensions\\Approved", kClsid, "Vexlo"},
        {HKEY_LOCAL_MACHINE, kWindowsKey + "Extensions", ".ZIP", extension},
        {HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Path", {}, kModulePath},
        // Wine reports the Windows NT platform.
        {HKEY_LOCAL_MACHINE, kNtExtensionsKey, ".ZIP", extension},
        // The first registration's option defaults.
        {HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Options\\Version", {}, "4.0"},
        {HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Options", "Check Default", "TRUE"},
        {HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Options", "Use Shell Ext", "TRUE"},
        {HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Options\\Startup", "Environment", "one"},
        {HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Options\\Startup\\Tray Tool", "Environment", "one"},
        {HKEY_CURRENT_USER, std::string(kVexloKey) + "\\Options", "Reuse Windows", "TRUE"},
    };
    return rows;
}

// Compared as a whole vector, so the length and the order of the bytes count as well as their
// values.
const std::vector<BYTE> kEditFlags = {0x00, 0x00, 0x01, 0x00};
} // namespace

TEST_F(ShellRegistration, FirstRegistrationWritesEveryRowWithItsNameTypeAndData)
{
    // The option defaults among the rows appear only on a first registration, so the test must
    // start out unregistered.
    EXPECT_FALSE(table.IsShellRegistered());
    table.RegisterShell();
    EXPECT_TRUE(table.IsShellRegistered());
    for (const ShellRowCase& row : ShellRows()) {
        SCOPED_TRACE(row.key + " " + row.name.value_or("(default)"));
        // A row without a name passes null, which reads the key's default value; an empty optional
        // must not be dereferenced.
        EXPECT_EQ(Text(row.hive, row.key, row.name ? row.name->c_str() : nullptr), row.text);
    }
    // Binary values are checked apart from the rows because Text accepts nothing but REG_SZ. Only
    // type and size are compared here, not the content.
    RawValue explorer = ReadRaw(HKEY_CURRENT_USER, OptionKey("Options\\Explorer"), "Window Options");
    EXPECT_EQ(explorer.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(explorer.bytes.size(), 670u);
    EXPECT_TRUE(ReadRaw(HKEY_CURRENT_USER, OptionKey("Options\\ControlPanel"), "Window Options").found);

    // Browser support is off until its option is written, and ".zip" is the question's business.
    EXPECT_FALSE(ReadRaw(HKEY_CLASSES_ROOT, "Vexlo", "EditFlags").found);
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, OptionKey("Options"), "Installed").found);
    // The prefix may have any class, or none, for ".zip"; the test demands only that registering
    // did not make it ours. The raw text includes its NUL, so the comparison needs one too, or it
    // could not match and the check would prove nothing.
    RawValue zipClass = ReadRaw(HKEY_CLASSES_ROOT, ".zip", nullptr);
    EXPECT_FALSE(zipClass.found && zipClass.Text() == std::string("Vexlo") + '\0');
}

TEST_F(ShellRegistration, LaterRegistrationsKeepTheOptionsAndRewriteTheShellRows)
{
    table.RegisterShell();
    // Three kinds of change are made to defaults the first registration wrote: a switched value,
    // another number and a deleted value. None of them may be undone by the next registration.
    table.WriteBool(optionCheckDefault, 0);
    table.WriteInt(optionEnvironment, 3);
    table.DeleteValue(optionUseShellExt);
    // A shell row, unlike an option, is expected to be put right again.
    WriteRawText(HKEY_CLASSES_ROOT, "Vexlo\\shell\\open\\command", nullptr, "stale");

    table.RegisterShell();
    EXPECT_EQ(Text(HKEY_CURRENT_USER, OptionKey("Options"), "Check Default"), "FALSE");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, OptionKey("Options\\Startup"), "Environment"), "3");
    // A deleted option has to stay missing; writing the default wherever a value is absent would
    // bring "TRUE" back.
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, OptionKey("Options"), "Use Shell Ext").found);
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, "Vexlo\\shell\\open\\command", nullptr),
              "\"C:\\Program Files\\Vexlo\\qmx32.exe\" /n");
}

TEST_F(ShellRegistration, BrowserSupportWithTheBrowserInstalled)
{
    InstallBrowser();
    // A viewer of another program keeps its TYPE name; ours come after it.
    WriteRawText(HKEY_CURRENT_USER, kNavigatorKey + "\\Viewers", "TYPE1", "text/plain");
    EnableBrowserSupport();
    table.RegisterShell();
    // The second run shows that our types are recognised as already listed and are not added
    // again.
    table.RegisterShell();

    const std::string suffixes = kNavigatorKey + "\\Suffixes";
    const std::string trusted = kNavigatorKey + "\\User Trusted External Applications";
    const std::string viewers = kNavigatorKey + "\\Viewers";
    // One suffix is expected without a dot and the other with it; the two are separate texts and
    // must not be made alike.
    EXPECT_EQ(Text(HKEY_CURRENT_USER, suffixes, "application/x-vexlo"), "zip");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, suffixes, "application/zip"), ".zip");
    // The program is listed under its bare path and again under the quoted one, two different
    // value names.
    EXPECT_EQ(Text(HKEY_CURRENT_USER, trusted, kModulePath), "Yes");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, trusted, "\"C:\\Program Files\\Vexlo\\qmx32.exe\""), "Yes");
    for (const char* type : {"application/x-zip-compressed", "application/x-vexlo", "application/zip"})
        EXPECT_EQ(Text(HKEY_CURRENT_USER, viewers, type), kModulePath) << type;

    // Two registrations leave one TYPE value for each of our three types.
    std::vector<std::string> names = ValueNames(HKEY_CURRENT_USER, viewers);
    std::vector<std::string> typeNames;
    // The key also holds values named after the types themselves, such as "application/zip"; the
    // prefix test leaves these out.
    std::copy_if(names.begin(), names.end(), std::back_inserter(typeNames),
                 [](const std::string& name) { return name.rfind("TYPE", 0) == 0; });
    // The registry promises no order for value names, so they are sorted before being compared.
    std::sort(typeNames.begin(), typeNames.end());
    // "TYPE1" is taken, so our three types get 2, 3 and 4. Adding them again in the second
    // registration would have carried the numbers on to 7.
    EXPECT_EQ(typeNames, (std::vector<std::string>{"TYPE1", "TYPE2", "TYPE3", "TYPE4"}));
    EXPECT_EQ(Text(HKEY_CURRENT_USER, viewers, "TYPE1"), "text/plain");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, viewers, "TYPE2"), "application/x-vexlo");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, viewers, "TYPE3"), "application/zip");
    EXPECT_EQ(Text(HKEY_CURRENT_USER, viewers, "TYPE4"), "application/x-zip-compressed");

    RawValue flags = ReadRaw(HKEY_CLASSES_ROOT, "Vexlo", "EditFlags");
    EXPECT_EQ(flags.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(flags.bytes, kEditFlags);

    EXPECT_TRUE(table.RemoveBrowserSupport());
    EXPECT_FALSE(ReadRaw(HKEY_CLASSES_ROOT, "Vexlo", "EditFlags").found);
    // An empty list fits a key without values as well as a missing key, so this does not settle
    // whether the key itself stays.
    EXPECT_TRUE(ValueNames(HKEY_CURRENT_USER, suffixes).empty());
    EXPECT_TRUE(ValueNames(HKEY_CURRENT_USER, trusted).empty());
    // Of seven values, the three named by type and our three TYPE names are gone, and the other
    // program's viewer is left.
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, viewers), (std::vector<std::string>{"TYPE1"}))
        << "only what browser support wrote is removed";
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, "Vexlo", nullptr), "Vexlo File") << "the class stays";
}

TEST_F(ShellRegistration, WithoutTheBrowserOnlyEditFlagsIsWritten)
{
    EnableBrowserSupport();
    table.RegisterShell();
    // The fixture has cleared the browser's key, and registering must not create it, since its
    // existence is what marks the browser as installed.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNavigatorKey));
    EXPECT_EQ(ReadRaw(HKEY_CLASSES_ROOT, "Vexlo", "EditFlags").bytes, kEditFlags);
    // With no browser values to delete, the removal still counts as a success.
    EXPECT_TRUE(table.RemoveBrowserSupport());
    EXPECT_FALSE(ReadRaw(HKEY_CLASSES_ROOT, "Vexlo", "EditFlags").found);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNavigatorKey)) << "removing creates nothing";
}

// Nothing is registered here: the values are placed by hand under numbers a registration would not
// have chosen, so removal can go only by what it finds in the registry.
TEST_F(ShellRegistration, RemovingFindsTheTypeNamesByTheirData)
{
    const std::string viewers = kNavigatorKey + "\\Viewers";
    InstallBrowser();
    WriteRawText(HKEY_CURRENT_USER, kNavigatorKey + "\\Suffixes", "application/zip", ".zip");
    WriteRawText(HKEY_CURRENT_USER, viewers, "TYPE2", "application/zip");
    // Name and data are in the opposite case to the usual, and the value must still be recognised
    // as ours.
    WriteRawText(HKEY_CURRENT_USER, viewers, "type5", "APPLICATION/X-VEXLO");
    WriteRawText(HKEY_CURRENT_USER, viewers, "TYPE7", "image/png");
    EXPECT_TRUE(table.RemoveBrowserSupport());
    // "TYPE7" has the right form of name but another program's type as its data, so it stays.
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, viewers), (std::vector<std::string>{"TYPE7"}));
}

TEST(DefaultZipTool, TheQuestionIsAskedWhileCheckDefaultIsOnAndZipIsAnothers)
{
    struct Case
    {
        const char* zipClass;
        bool checkDefault;
        bool ask;
    };
    // The class is compared as a whole and without regard to case: "VEXLO" is ours, "Vexlo2" is
    // not, and an empty class counts as another's. With the check off the answer is no for any
    // class that is not ours too.
    const Case cases[] = {
        {"Vexlo", true, false}, {"vexlo", true, false}, {"VEXLO", true, false},   {"", true, true},
        {"WinZip", true, true}, {"Vexlo2", true, true}, {"WinZip", false, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zipClass) + (c.checkDefault ? " checked" : " unchecked"));
        EXPECT_EQ(ShouldAskDefaultZipTool(c.zipClass, c.checkDefault), c.ask);
    }
}

TEST_F(ShellRegistration, TheQuestionReadsZipAndCheckDefaultFromTheRegistry)
{
    struct Case
    {
        const char* name;
        const char* zipClass;     // nullptr: ".zip" has no default value
        const char* checkDefault; // nullptr: missing
        bool registered;          // a registration before
        bool ask;
    };
    const Case cases[] = {
        {"first registration, .zip another's", "WinZip", nullptr, false, true},
        {"first registration, .zip unset", nullptr, nullptr, false, true},
        {"first registration, already associated", "vexlo", nullptr, false, false},
        {"a first registration writes TRUE over an earlier FALSE", "WinZip", "FALSE", false, true},
        {"Check Default TRUE", "WinZip", "TRUE", true, true},
        {"Check Default FALSE", "WinZip", "FALSE", true, false},
        {"Check Default deleted by the notice", "WinZip", nullptr, true, false},
        {"already associated", "Vexlo", "TRUE", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once for the whole test, so each case has to wipe what the one
        // before it registered.
        RegistryTestKey::Clear();
        ShellTestKeys::Clear();
        // Needed on top of the two clears, which leave this value as the previous case set it.
        DeleteRawValue(HKEY_CLASSES_ROOT, ".zip", nullptr);
        // Comes before the option is set, because a first registration writes "TRUE" and would
        // overwrite the case's own value.
        if (c.registered)
            table.RegisterShell();
        if (c.zipClass != nullptr)
            SetZipClass(c.zipClass);
        // In a registered case a null deletes the "TRUE" just written, the state after the
        // notice's box was ticked. In an unregistered case there is nothing to delete.
        if (c.checkDefault != nullptr)
            table.WriteEntry(optionCheckDefault, c.checkDefault);
        else
            table.DeleteValue(optionCheckDefault);
        // In an unregistered case this call registers first. With "FALSE" stored beforehand, that
        // registration writes "TRUE" over it, and so the question is asked.
        EXPECT_EQ(PrepareDefaultZipToolQuestion(table), c.ask);
        EXPECT_TRUE(table.IsShellRegistered()) << "a first registration is written before the question";
    }
}

TEST_F(ShellRegistration, TheNoticesAnswerSurvivesTheRegistrationAfterIt)
{
    SetZipClass("WinZip");
    // An ASSERT, since the rest relies on this call having made the first registration and so
    // having written "Check Default".
    ASSERT_TRUE(PrepareDefaultZipToolQuestion(table));
    // "Do not ask me this in the future." ticked, then Yes.
    table.DeleteValue(optionCheckDefault);
    MakeDefaultZipTool(table);
    // This is a later registration, so the deleted option must not return, and the class just
    // given to ".zip" must survive it.
    table.RegisterShell();
    EXPECT_FALSE(ReadRaw(HKEY_CURRENT_USER, OptionKey("Options"), "Check Default").found);
    EXPECT_EQ(Text(HKEY_CLASSES_ROOT, ".zip", nullptr), "Vexlo");

    // A missing option would be enough for a no, so it is written again to let the class of ".zip"
    // decide the answer below.
    table.WriteEntry(optionCheckDefault);
    EXPECT_FALSE(PrepareDefaultZipToolQuestion(table)) << "the program's own now";
}
