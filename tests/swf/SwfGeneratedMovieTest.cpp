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

// An unset variable and an empty one both give the empty string, which the tests take as the sign
// to skip. The null check is needed because a std::string cannot be built from a null pointer.
std::string Folder()
{
    const char* folder = std::getenv("QMX_SWF_MOVIES");
    return folder != nullptr ? folder : "";
}

// A file that cannot be opened reads as empty text, so a missing file shows up only in the checks
// the tests make on the result. Binary mode matters because ReadBytes passes movies through here,
// and text mode would alter line-end bytes on Windows.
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

struct ManifestButton {
    std::string argument;
    int x = 0, y = 0;    // the rectangle's centre
    std::string label;   // "clip:label" the button needs first, or empty
};

// Picks the buttons out of the JSON by pattern instead of parsing it, and keeps them in manifest
// order, which the help test's list of sent commands relies on. A field whose pattern does not
// match keeps its default.
std::vector<ManifestButton> ReadButtons(const std::string& manifest)
{
    std::vector<ManifestButton> buttons;
    // With no brace allowed on either side of the key, a match stays inside one innermost object.
    // An object that itself holds another object is not matched as a whole.
    std::regex object("\\{[^{}]*\"argument\"[^{}]*\\}");
    std::regex argument("\"argument\": \"([^\"]+)\"");
    std::regex rect("\"rect\": \\[\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)");
    // The two keys must follow each other in this order, with only a comma and white space between
    // them, or the label stays empty.
    std::regex clip("\"clip\": \"([^\"]+)\",\\s*\"clip_label\": \"([^\"]+)\"");
    for (std::sregex_iterator it(manifest.begin(), manifest.end(), object), end; it != end; ++it) {
        // The text needs a name of its own because the match results point into it; a temporary
        // would be gone before m[1] is read.
        std::string text = it->str();
        std::smatch m;
        ManifestButton button;
        if (std::regex_search(text, m, argument))
            button.argument = m[1];
        if (std::regex_search(text, m, rect)) {
            // The four numbers are left, top, right and bottom, so 476, 26, 496, 46 gives the
            // centre 486, 36. Integer division drops a half pixel.
            button.x = (std::stoi(m[1]) + std::stoi(m[3])) / 2;
            button.y = (std::stoi(m[2]) + std::stoi(m[4])) / 2;
        }
        if (std::regex_search(text, m, clip))
            button.label = std::string(m[1]) + ":" + std::string(m[2]);
        buttons.push_back(button);
    }
    return buttons;
}

// Returns just what this click sent, since the list is emptied first. The last move takes the
// pointer away to the corner, so the next click does not start with it resting on this button; a
// command sent by that move would be returned too.
std::vector<std::string> Click(CRecordingPlayer& player, int x, int y)
{
    player.commands.clear();
    player.MouseMove(x, y, FALSE);
    player.MouseDown(x, y);
    player.MouseUp(x, y);
    player.MouseMove(0, 0, FALSE);
    return player.commands;
}

// A fatal assertion leaves only this helper, not the test that called it. An unknown label is
// therefore reported, the jump is skipped, and the caller carries on from the frame it was on.
void GotoLabel(CRecordingPlayer& player, const std::string& label)
{
    CSwfClip* clip = nullptr;
    int frame = -1;
    ASSERT_TRUE(player.ResolveLabel(label.c_str(), &clip, &frame)) << label;
    player.GotoClipFrame(clip, frame);
}

TEST(SwfGeneratedMovies, ControlPanelButtonsSendTheirArguments)
{
    if (Folder().empty())
        GTEST_SKIP() << "QMX_SWF_MOVIES names no folder of generated movies";
    std::string manifest = ReadText(Folder() + "/CONTROLSWF.json");
    CRecordingPlayer player(550, 342);
    player.Open(ReadBytes(Folder() + "/CONTROLSWF.swf"));
    ASSERT_TRUE(player.HasMovie());
    // Looping goes off before the 40 advances so that they cannot carry the timeline round to its
    // start before the clicks.
    player.SetLooping(false);
    for (int i = 0; i < 40; ++i)
        player.FrameAdvance();
    std::vector<ManifestButton> buttons = ReadButtons(manifest);
    for (const ManifestButton& button : buttons) {
        SCOPED_TRACE(button.argument);
        // The whole list is compared, so a button that sends nothing, sends twice or sends another
        // argument fails.
        EXPECT_EQ(Click(player, button.x, button.y), (std::vector<std::string>{"Vexlo|" + button.argument}));
    }
    // This also catches a manifest that could not be read: the loop above would then have had
    // nothing to check.
    EXPECT_EQ(buttons.size(), 21u);  // 15 commands and 6 help topics
    // Across the caption strip only the two circles are buttons.
    for (int y = 24; y < 48; y += 2)
        for (int x = 26; x < 524; x += 2) {
            player.MouseMove(x, y, FALSE);
            // The test is on each circle's 20 x 20 bounding box, right and bottom edges excluded,
            // so a corner of the box is not told apart from the circle. It works one way only: a
            // button cursor outside the boxes fails, but a missing one inside does not, which is
            // why the two centres are checked afterwards.
            bool circle = y >= 26 && y < 46 && ((x >= 476 && x < 496) || (x >= 500 && x < 520));
            if (player.CursorKind() == SwfCursorButton) {
                EXPECT_TRUE(circle) << x << "," << y;
            }
        }
    for (int x : {486, 510}) {
        player.MouseMove(x, 36, FALSE);
        EXPECT_EQ(player.CursorKind(), SwfCursorButton) << x;
    }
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
    // The limit of 60 is above the 45 frames, so a movie that does not stop by itself ends in a
    // failed check and not in an endless loop. Frames count from 0, which makes 44 the last.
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
    std::vector<ManifestButton> buttons = ReadButtons(ReadText(Folder() + "/HELPSWF.json"));
    std::vector<std::string> sent;
    for (const ManifestButton& button : buttons) {
        SCOPED_TRACE(button.argument);
        // The colon keeps ":DISABLED" from matching. For "NButton:ENABLED" the clip name is cut at
        // the colon and the clip is first sent to "NButton:DISABLED", where the click must stay
        // silent; the jump below then enables it again.
        if (button.label.find(":ENABLED") != std::string::npos) {
            GotoLabel(strip, button.label.substr(0, button.label.find(':')) + ":DISABLED");
            EXPECT_TRUE(Click(strip, button.x, button.y).empty());  // the grey look sends nothing
        }
        if (!button.label.empty())
            GotoLabel(strip, button.label);
        std::vector<std::string> commands = Click(strip, button.x, button.y);
        EXPECT_EQ(commands, (std::vector<std::string>{"Vexlo|" + button.argument}));
        sent.insert(sent.end(), commands.begin(), commands.end());
    }
    // The joined list pins the number and order of the buttons, which the check on each button
    // cannot do if the manifest loses or gains one.
    EXPECT_EQ(sent, (std::vector<std::string>{"Vexlo|COM:Minimize", "Vexlo|COM:Close", "Vexlo|Goto:Contents",
                                              "Vexlo|COM:Prev", "Vexlo|COM:Next", "Vexlo|SlideOut",
                                              "Vexlo|SlideIn"}));
    CRecordingPlayer pane(400, 480);
    pane.Open(ReadBytes(Folder() + "/QMXHELP.SWF"));
    for (const char* topic :
         {"Contents", "Control Panel", "Zip Step 1", "Zip Step 2", "Zip Step 3", "UnZip Step 1", "UnZip Step 2",
          "UnZip Step 3", "UnZip Step 4", "Zip Browse", "Zip Open", "Vaz Evedudavi", "Zuv Oderovav",
          "Options General", "Options Zip", "Options Zip Folders", "Options UnZip", "Options UnZip Folders",
          "Options Keenpack", "Options Encryption", "Options Confirmations", "Command line operation"}) {
        SCOPED_TRACE(topic);
        CSwfClip* clip = nullptr;
        int frame = -1;
        ASSERT_TRUE(pane.ResolveLabel(topic, &clip, &frame));
        // Clearing comes before the jump because the topic is expected from arriving at the frame,
        // without a click. Anything sent by Open or by the previous topic must not count.
        pane.commands.clear();
        pane.GotoClipFrame(clip, frame);
        std::string expected = std::string(topic) == "Contents" ? "TopicS:Contents" : std::string("Topic:") + topic;
        EXPECT_EQ(pane.commands, (std::vector<std::string>{"Vexlo|" + expected}));
    }
}

}  // namespace
