// The option table's text rules, as plain functions.
#include "app/base/RegistryKeywords.h"

#include <gtest/gtest.h>

namespace
{
RegistryKeywordContext Context()
{
    // The context holds only pointers to these records, so they are static: locals would be gone
    // once the context is returned.
    static const WindowOptionRecord explorer = WindowOptionRecord::ExplorerDefaults();
    static const WindowOptionRecord navigator = WindowOptionRecord::NavigatorDefaults();
    static const WindowOptionRecord controlPanel = WindowOptionRecord::ControlPanelDefaults();
    RegistryKeywordContext context;
    context.modulePath = "C:\\Program Files\\Vexlo\\qmx32.exe";
    context.shortModulePath = "C:\\PROGRA~1\\Vexlo\\qmx32.exe";
    context.downloadFolder = "c:\\My Zip Files\\download";
    context.explorer = &explorer;
    context.navigator = &navigator;
    context.controlPanel = &controlPanel;
    return context;
}

// Checks type and closing NUL for every row that passes through it, then returns the text without
// the NUL. The checks are EXPECT because ASSERT can only stand in a function that returns void.
std::string Text(const RegistryData& data)
{
    EXPECT_EQ(data.type, static_cast<DWORD>(REG_SZ));
    EXPECT_FALSE(data.bytes.empty());
    EXPECT_EQ(data.bytes.back(), 0) << "a text is written with its NUL";
    return std::string(data.bytes.begin(), data.bytes.end() - 1);
}
}

TEST(RegistryKeywords, DefaultTextsExpand)
{
    struct Case
    {
        const char* keyword;
        const char* expected;
    };
    // A text that is no keyword, such as "one", comes back unchanged. The bare program path stays
    // unquoted here, while ExpandValueName puts quotes around the same keyword.
    const Case cases[] = {
        {"SZPROGRAMLOC", "C:\\Program Files\\Vexlo\\qmx32.exe"},
        // Commands carry the program's path in quotes.
        {"SZPROGRAMLOC-n", "\"C:\\Program Files\\Vexlo\\qmx32.exe\" /n"},
        {"SZSHTPGMLOCzip", "\"C:\\PROGRA~1\\Vexlo\\qmx32.exe\" ^.ZIP"},
        {"SZSHTPGMLOCm", "C:\\PROGRA~1\\Vexlo\\qmx32.exe"},
        {"ZIPDL", "c:\\My Zip Files\\download"},
        {"SZUNISTAL", "C:\\Program Files\\Vexlo\\uninstal.exe"},
        // The shell extension lies beside the program.
        {"DEFICON", "C:\\Program Files\\Vexlo\\qmxshex.dll,1"},
        {"SZSHELLEXTICON", "C:\\Program Files\\Vexlo\\qmxshex.dll,1"},
        {"SZSHELLEXT", "C:\\Program Files\\Vexlo\\qmxshex.dll"},
        {"SZCLSID", "{5E3C9A10-7B42-4D8E-A1F6-2C90B7D4E815}"},
        {"one", "one"},
        {"TRUE", "TRUE"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(Text(ExpandDefaultText(c.keyword, REG_SZ, Context())), c.expected);
    }
}

TEST(RegistryKeywords, BinaryDefaultsAreRecordsAndBytes)
{
    RegistryData flag = ExpandDefaultText("EDITFLAG", REG_BINARY, Context());
    EXPECT_EQ(flag.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(flag.bytes, (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x00}));

    struct Case
    {
        const char* keyword;
        WindowOptionRecord record;
    };
    const Case cases[] = {
        {"EWINOPT", WindowOptionRecord::ExplorerDefaults()},
        {"NWINOPT", WindowOptionRecord::NavigatorDefaults()},
        {"CWINOPT", WindowOptionRecord::ControlPanelDefaults()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        RegistryData data = ExpandDefaultText(c.keyword, REG_BINARY, Context());
        EXPECT_EQ(data.type, static_cast<DWORD>(REG_BINARY));
        // This has to stop the test on a wrong size: std::equal below takes its length from data
        // and would otherwise read past the end of a record of 670 bytes.
        ASSERT_EQ(data.bytes.size(), 670u);
        EXPECT_TRUE(std::equal(data.bytes.begin(), data.bytes.end(), c.record.Data()));
    }
    // An explicit text on a binary row: its characters, no NUL.
    EXPECT_EQ(ExplicitData("ab", REG_BINARY).bytes, (std::vector<uint8_t>{'a', 'b'}));
}

TEST(RegistryKeywords, WindowOptionDefaultsAreLaidOutLittleEndian)
{
    struct Case
    {
        const char* kind;
        WindowOptionRecord record;
        int actionBar, navigationBar, preview;
        uint8_t tree;
        const char* path;
    };
    const Case cases[] = {
        {"Explorer", WindowOptionRecord::ExplorerDefaults(), 3, 0, 1, 0, "c:\\"},
        {"Navigator", WindowOptionRecord::NavigatorDefaults(), 3, 1, 0, 1, "c:\\"},
        {"control panel", WindowOptionRecord::ControlPanelDefaults(), 0, 3, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The first fields are compared as raw bytes, which pins the byte order without relying on
        // the Int accessor used further down.
        const uint8_t* bytes = c.record.Data();
        EXPECT_EQ(bytes[0], 2);
        // 670 is 0x29E, so the low byte 0x9E comes first and 0x02 follows.
        EXPECT_EQ(bytes[4], 670 & 0xFF);
        EXPECT_EQ(bytes[5], 670 >> 8);
        EXPECT_EQ(c.record.Int(8), 6);
        EXPECT_EQ(c.record.Int(12), 4);
        EXPECT_EQ(c.record.Int(16), c.actionBar);
        EXPECT_EQ(c.record.Int(20), c.navigationBar);
        // From here on the fields are packed without padding: numbers at 25 and 29, a single byte
        // at 33, then numbers at 34, 38 and 42. A plain struct with default alignment would not
        // match these offsets.
        EXPECT_EQ(c.record.Int(25), c.preview);
        EXPECT_EQ(c.record.Int(29), c.preview);
        EXPECT_EQ(c.record.Byte(33), c.tree);
        EXPECT_EQ(c.record.Int(34), 2);
        EXPECT_EQ(c.record.Int(38), 1);
        EXPECT_EQ(c.record.Int(42), 0);
        EXPECT_EQ(c.record.Path(), c.path);
    }
}

TEST(RegistryKeywords, ValueNamesExpand)
{
    // As a value name the long path is quoted, but the short one on the next line is not.
    EXPECT_EQ(ExpandValueName("SZPROGRAMLOC", Context()), "\"C:\\Program Files\\Vexlo\\qmx32.exe\"");
    EXPECT_EQ(ExpandValueName("SZSHTPGMLOCm", Context()), "C:\\PROGRA~1\\Vexlo\\qmx32.exe");
    EXPECT_EQ(ExpandValueName("SZCLSID", Context()), "{5E3C9A10-7B42-4D8E-A1F6-2C90B7D4E815}");
    EXPECT_EQ(ExpandValueName("Show on Start", Context()), "Show on Start");
    // An empty name addresses the key's default value in the registry calls, so a row without a
    // name can go through the same function.
    EXPECT_EQ(ExpandValueName(nullptr, Context()), "");
    // A path that already has its quotes must not get a second pair.
    EXPECT_EQ(QuoteCommandPath("\"C:\\a b\\x.exe\""), "\"C:\\a b\\x.exe\"");
}

TEST(RegistryKeywords, BooleanAndNumberTexts)
{
    // The whole text is compared without regard to case. Everything else listed below counts as
    // true, even an empty text and "FALSE " with its trailing blank.
    for (const char* text : {"false", "False", "FALSE"})
        EXPECT_FALSE(RegistryTextIsTrue(text)) << text;
    for (const char* text : {"TRUE", "yes", "1", "", "FALSE "})
        EXPECT_TRUE(RegistryTextIsTrue(text)) << text;
    struct Case
    {
        const char* text;
        int value;
    };
    // Leading digits count and the rest is ignored, so "12abc" gives 12. A text that starts with
    // no number gives 0 and not an error, which is why the default "one" reads as 0.
    for (const Case& c : {Case{"one", 0}, Case{"2", 2}, Case{"-7", -7}, Case{"12abc", 12}, Case{"", 0}})
        EXPECT_EQ(RegistryTextToInt(c.text), c.value) << c.text;
}

TEST(RegistryKeywords, TypeValueNames)
{
    struct Case
    {
        const char* what;
        std::vector<RegistryValueEntry> values;
        const char* expected;
    };
    // An existing text that equals the default apart from case wins, whatever its value is called.
    // Otherwise the new name is one above the highest TYPE number in use: TYPE1 and TYPE3 lead to
    // TYPE4, and the gap at 2 stays open. A binary TYPE2 cannot match but still occupies its
    // number, so TYPE3 follows. TYPEX and Other9 occupy none.
    const Case cases[] = {
        {"no values", {}, "TYPE1"},
        {"TYPE1 and TYPE3, no match", {{"TYPE1", REG_SZ, "a"}, {"TYPE3", REG_SZ, "b"}}, "TYPE4"},
        {"TYPE3 holds the default", {{"TYPE1", REG_SZ, "a"}, {"TYPE3", REG_SZ, "c:\\QMX32.EXE"}}, "TYPE3"},
        {"a match under another name", {{"Viewer", REG_SZ, "C:\\qmx32.exe"}}, "Viewer"},
        {"binary data never matches", {{"TYPE2", REG_BINARY, "C:\\qmx32.exe"}}, "TYPE3"},
        {"names without a number", {{"TYPEX", REG_SZ, "z"}, {"Other9", REG_SZ, "z"}}, "TYPE1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseTypeValueName(c.values, "C:\\qmx32.exe"), c.expected);
    }
}

TEST(RegistryKeywords, BoundedTextIsCutAndTerminated)
{
    // The text ends at the first NUL, at the end of the data or at the limit, whichever comes
    // first. The limit counts characters alone: 3 keeps all of "abc", with no place given up for a
    // NUL.
    const uint8_t withNul[] = {'a', 'b', 0, 'c'};
    const uint8_t without[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(BoundedText(withNul, sizeof withNul, 260), "ab");
    EXPECT_EQ(BoundedText(without, sizeof without, 260), "abcd");
    EXPECT_EQ(BoundedText(without, sizeof without, 3), "abc");
}
