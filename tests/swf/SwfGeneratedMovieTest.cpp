// The build's generated movies through the engine, when a folder of them
// is named by QMX_SWF_MOVIES: each control-panel button clicked at its
// manifest centre sends its argument, the splash stops at its last frame,
// and the help movies' labels resolve and report their topics.
#include "RecordingPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

std::string Folder()
{
    const char* folder = std::getenv("QMX_SWF_MOVIES");
    return folder != nullptr ? folder : "";
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

TEST(SwfGeneratedMovies, ControlPanelButtonsSendTheirArguments)
{
    if (Folder().empty())
        GTEST_SKIP() << "QMX_SWF_MOVIES names no folder of generated movies";
    std::string manifest = ReadText(Folder() + "/CONTROLSWF.json");
    CRecordingPlayer player(550, 342);
    player.Open(ReadBytes(Folder() + "/CONTROLSWF.swf"));
    ASSERT_TRUE(player.HasMovie());
    player.SetLooping(false);
    for (int i = 0; i < 40; ++i)
        player.FrameAdvance();
    std::regex button("\"argument\": \"([^\"]+)\",\\s*\"rect\": \\[\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)");
    int count = 0;
    for (std::sregex_iterator it(manifest.begin(), manifest.end(), button), end; it != end; ++it) {
        std::string argument = (*it)[1];
        int x = (std::stoi((*it)[2]) + std::stoi((*it)[4])) / 2, y = (std::stoi((*it)[3]) + std::stoi((*it)[5])) / 2;
        SCOPED_TRACE(argument);
        player.commands.clear();
        player.MouseMove(x, y, FALSE);
        player.MouseDown(x, y);
        player.MouseUp(x, y);
        player.MouseMove(1, 1, FALSE);
        EXPECT_EQ(player.commands, (std::vector<std::string>{"Vexlo|" + argument}));
        ++count;
    }
    EXPECT_EQ(count, 21);  // 15 commands and 6 help topics
}

TEST(SwfGeneratedMovies, SplashStopsAtItsLastFrame)
{
    if (Folder().empty())
        GTEST_SKIP() << "QMX_SWF_MOVIES names no folder of generated movies";
    CRecordingPlayer player(398, 286);
    player.SetBackgroundColor(kSwfNoBackground, 2);
    player.Open(ReadBytes(Folder() + "/SPLASHSWF.swf"));
    player.SetLooping(false);
    EXPECT_EQ(player.Stage().Movie()->root.frames.size(), 45u);
    for (int i = 0; i < 60 && player.Playing(); ++i)
        player.FrameAdvance();
    EXPECT_EQ(player.GetCurrentFrame(), 44);
    EXPECT_FALSE(player.Playing());
}

TEST(SwfGeneratedMovies, HelpLabelsResolve)
{
    if (Folder().empty())
        GTEST_SKIP() << "QMX_SWF_MOVIES names no folder of generated movies";
    CRecordingPlayer strip(80, 480);
    strip.Open(ReadBytes(Folder() + "/HELPSWF.swf"));
    for (const char* label : {"PButton:ENABLED", "PButton:DISABLED", "NButton:ENABLED", "NButton:DISABLED",
                              "SlideButton:SlideOut", "SlideButton:SlideIn"}) {
        SCOPED_TRACE(label);
        CSwfClip* clip = nullptr;
        int frame = -1;
        EXPECT_TRUE(strip.ResolveLabel(label, &clip, &frame));
    }
    CRecordingPlayer pane(400, 480);
    pane.Open(ReadBytes(Folder() + "/QMXHELP.SWF"));
    for (const char* topic : {"Contents", "Control Panel", "Zip Step 1", "UnZip Step 4", "Options Encryption",
                              "Command line operation"}) {
        SCOPED_TRACE(topic);
        CSwfClip* clip = nullptr;
        int frame = -1;
        ASSERT_TRUE(pane.ResolveLabel(topic, &clip, &frame));
        pane.commands.clear();
        pane.GotoClipFrame(clip, frame);
        std::string expected = std::string(topic) == "Contents" ? "TopicS:Contents" : std::string("Topic:") + topic;
        EXPECT_EQ(pane.commands, (std::vector<std::string>{"Vexlo|" + expected}));
    }
}

}  // namespace
