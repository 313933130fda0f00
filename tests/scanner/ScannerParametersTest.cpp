// The scanner's command line from its template, and the scan's mask list.
#include "operations/guides/ScannerParameters.h"
#include "operations/guides/ScannerSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct TemplateCase
{
    const char* what;
    const char* parameterTemplate;
    const char* folder;
    // The expected return value. When it is false, the parameters are not compared, so nothing is
    // required of the launch after a failure.
    bool expanded;
    const char* parameters;
};

const TemplateCase kTemplates[] = {
    {"folder pattern", "%a /s", "C:\\X", true, "C:\\X\\*.* /s"},
    {"folder with a blank, quoted", "%f /P", "C:\\My Files", true, "\"C:\\My Files\" /P"},
    {"pattern with a blank, quoted", "%a /s", "C:\\My Files", true, "\"C:\\My Files\\*.*\" /s"},
    {"report file", "/nomem %a /all /sub /report %r", "C:\\X", true,
     "/nomem C:\\X\\*.* /all /sub /report C:\\T\\~vsreport.txt"},
    {"quoted by the template", "\"%f\" /P", "C:\\My Files", true, "\"C:\\My Files\" /P"},
    {"after a switch", "/P%f", "C:\\a b", true, "/P\"C:\\a b\""},
    {"other percents copied", "%d %s %n 100% %", "C:\\X", true, "%d %s %n 100% %"},
    {"another letter beside a placeholder", "%d %f", "C:\\X", true, "%d C:\\X"},
    {"upper case is no placeholder", "%F %A", "C:\\X", true, "%F %A"},
    {"more than two placeholders", "%f %a %r %f", "C:\\X", true, "C:\\X C:\\X\\*.* C:\\T\\~vsreport.txt C:\\X"},
    {"root folder", "%a", "C:\\", true, "C:\\*.*"},
    {"short form taken", "%f", "C:\\Long Folder", true, "C:\\LONGFO~1"},
    {"response file", "%w ignored %f", "C:\\X", true, "/LOAD C:\\T\\QXS1"},
    {"too long", "%a %f", "C:\\0123456789012345678901234567890123456789012345678901234567890123456789"
                          "0123456789012345678901234567890123456789012345678901234567890123456789",
     false, ""},
};

// Returns unknown paths unchanged, so only C:\Long Folder is shortened; its short form has no
// blank and therefore needs no quotes.
std::string FakeShortForm(const std::string& path)
{
    static const std::map<std::string, std::string> known = {{"C:\\Long Folder", "C:\\LONGFO~1"}};
    auto found = known.find(path);
    return found != known.end() ? found->second : path;
}

TEST(ScannerParameters, TemplatesExpand)
{
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(c.what);
        ScannerLaunch launch;
        EXPECT_EQ(ExpandScannerTemplate(c.parameterTemplate, c.folder, "C:\\T\\", FakeShortForm, launch), c.expanded);
        if (c.expanded) {
            EXPECT_EQ(launch.parameters, c.parameters);
        }
    }
}

TEST(ScannerParameters, ResponseFileHoldsThePatternAndTheOptionsAsPlainLines)
{
    ScannerLaunch launch;
    ASSERT_TRUE(ExpandScannerTemplate("%w", "C:\\My Files", "C:\\Temp Dir\\", FakeShortForm, launch));
    // The blank in the temporary folder puts quotes round the path on the command line only;
    // responsePath stays bare, ready for opening the file, and the pattern inside the text is
    // unquoted too.
    EXPECT_TRUE(launch.responseMode);
    EXPECT_EQ(launch.parameters, "/LOAD \"C:\\Temp Dir\\QXS1\"");
    EXPECT_EQ(launch.responsePath, "C:\\Temp Dir\\QXS1");
    EXPECT_EQ(launch.responseText, "C:\\My Files\\*.*\n/all\n/sub\n/nomem\n");
}

TEST(ScannerParameters, AtMostTwoHundredFiftyNineCharacters)
{
    ScannerLaunch launch;
    // The text holds no placeholder, so the result is exactly as long as the template and no short
    // form is needed.
    EXPECT_TRUE(ExpandScannerTemplate(std::string(259, 'x'), "C:\\X", "C:\\T\\", nullptr, launch));
    EXPECT_FALSE(ExpandScannerTemplate(std::string(260, 'x'), "C:\\X", "C:\\T\\", nullptr, launch));
}

TEST(ScannerSettingsMasks, NextMaskWalksTheList)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"*.EXE,*.COM,*.DLL", {"*.EXE", "*.COM", "*.DLL"}},
        {" \\*.txt, *.doc", {"*.txt", "*.doc"}},
        {"*.*", {"*.*"}},
        {"", {}},
        {"a,,b", {"a", "", "b"}},
    };
    for (const auto& [list, expected] : cases) {
        SCOPED_TRACE(list);
        CScannerSettings settings;
        settings.m_strMaskList = list;
        settings.m_nMaskCursor = 0;
        std::vector<std::string> masks;
        // The limit of ten makes a walk that never ends fail the comparison instead of hanging;
        // the longest expected list has three masks.
        while (settings.NextMask() && masks.size() < 10)
            masks.push_back(settings.m_strCurrentMask.str());
        EXPECT_EQ(masks, expected);
    }
}

} // namespace
