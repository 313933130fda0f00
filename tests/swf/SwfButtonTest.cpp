// DefineButton2 through the player: mouse sequences with the transitions
// they fire, the look and the cursor they leave, track-as-menu buttons,
// and key conditions.
#include "RecordingPlayer.h"
#include "SwfFixtureWriter.h"

#include <gtest/gtest.h>

namespace {

// Pairs a transition bit with the text its action sends, so that a fired transition can be
// recognised by name in the player's commands.
struct NamedTransition {
    uint16_t bit;
    const char* name;
};

// Each entry becomes a condition of its own in ButtonMovie, so an unexpected transition shows up
// in the log as well as an expected one.
const NamedTransition kTransitions[] = {
    {IdleToOverUp, "IdleToOverUp"},         {OverUpToIdle, "OverUpToIdle"},
    {OverUpToOverDown, "OverUpToOverDown"}, {OverDownToOverUp, "OverDownToOverUp"},
    {OverDownToOutDown, "OverDownToOutDown"}, {OutDownToOverDown, "OutDownToOverDown"},
    {OutDownToIdle, "OutDownToIdle"},       {IdleToOverDown, "IdleToOverDown"},
    {OverDownToIdle, "OverDownToIdle"},
};

// A 100 x 100 movie with one button over (20,20)-(60,60): red up, green
// over, blue down. Every transition sends "t" with its name; each key
// code given sends "key" with its number.
std::vector<uint8_t> ButtonMovie(bool trackAsMenu, const std::vector<int>& keys = {})
{
    CSwfFixtureWriter w;
    // Shape coordinates are in twips, 20 to a pixel: 400 to 1200 is pixel 20 to 60.
    w.Shape(1, SolidRect(400, 400, 1200, 1200, {255, 0, 0}));
    w.Shape(2, SolidRect(400, 400, 1200, 1200, {0, 255, 0}));
    w.Shape(3, SolidRect(400, 400, 1200, 1200, {0, 0, 255}));
    std::vector<FixtureButtonCondition> conditions;
    // The key is 0 here, and the transition bits are 0 for the keys below, so a condition answers
    // to one kind of event only.
    for (const NamedTransition& t : kTransitions)
        conditions.push_back({t.bit, 0, CSwfActionWriter().FSCommand("t", t.name).Bytes()});
    for (int key : keys)
        conditions.push_back(
            {0, static_cast<uint8_t>(key), CSwfActionWriter().FSCommand("key", std::to_string(key)).Bytes()});
    // Each record gives states, character and depth. State bits 1, 2, 4 and 8 are up, over, down
    // and hit. Shape 1 is both the up look and the hit area, so the area that feels the mouse
    // doesn't change with the look.
    w.Button2(4, {{1, 1, 1}, {2, 2, 1}, {4, 3, 1}, {8, 1, 2}}, conditions, trackAsMenu);
    // The tests look the button up in the root's display list by this depth, 1.
    w.Place(4, 1);
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100);
}

// One mouse call. Down and Up steps leave the last member out of their braces, which makes it
// false; it is read for Move alone.
struct MouseStep {
    enum { Move, Down, Up } kind;
    int x, y;
    bool down;  // for Move
};

// Used for both x and y: (40,40) is the middle of the button, and (80,80) is outside it but inside
// the movie. The player's default size equals the movie's, so pixels correspond one to one.
constexpr int kIn = 40, kOut = 80;

// The steps to play, the exact transitions expected in order, and the button state and cursor left
// at the end.
struct ButtonCase {
    const char* name;
    bool menu;
    std::vector<MouseStep> steps;
    std::vector<std::string> fired;
    SwfButtonState state;
    int cursor;
};

// A press with no move before it still has to enter the button, so it fires IdleToOverUp and then
// OverUpToOverDown. The menu flag changes drags. A plain button ignores a drag that began outside
// until the release, while a menu button fires IdleToOverDown on entry. Leaving while pressed
// gives OverDownToOutDown on a plain button and OverDownToIdle on a menu button.
const ButtonCase kButtonCases[] = {
    {"in, press, release inside", false,
     {{MouseStep::Move, kIn, kIn, false}, {MouseStep::Down, kIn, kIn}, {MouseStep::Up, kIn, kIn}},
     {"IdleToOverUp", "OverUpToOverDown", "OverDownToOverUp"}, SwfButtonState::OverUp, SwfCursorButton},
    {"press, leave, release outside", false,
     {{MouseStep::Move, kIn, kIn, false}, {MouseStep::Down, kIn, kIn}, {MouseStep::Move, kOut, kOut, true},
      {MouseStep::Up, kOut, kOut}},
     {"IdleToOverUp", "OverUpToOverDown", "OverDownToOutDown", "OutDownToIdle"}, SwfButtonState::Idle,
     SwfCursorArrow},
    {"press, leave, come back, release", false,
     {{MouseStep::Down, kIn, kIn}, {MouseStep::Move, kOut, kOut, true}, {MouseStep::Move, kIn, kIn, true},
      {MouseStep::Up, kIn, kIn}},
     {"IdleToOverUp", "OverUpToOverDown", "OverDownToOutDown", "OutDownToOverDown", "OverDownToOverUp"},
     SwfButtonState::OverUp, SwfCursorButton},
    {"press outside, move in, release", false,
     {{MouseStep::Down, kOut, kOut}, {MouseStep::Move, kIn, kIn, true}, {MouseStep::Up, kIn, kIn}},
     {"IdleToOverUp"}, SwfButtonState::OverUp, SwfCursorButton},
    {"pass over without pressing", false,
     {{MouseStep::Move, kIn, kIn, false}, {MouseStep::Move, kOut, kOut, false}},
     {"IdleToOverUp", "OverUpToIdle"}, SwfButtonState::Idle, SwfCursorArrow},
    {"menu: press outside, move in, out, in, release", true,
     {{MouseStep::Down, kOut, kOut}, {MouseStep::Move, kIn, kIn, true}, {MouseStep::Move, kOut, kOut, true},
      {MouseStep::Move, kIn, kIn, true}, {MouseStep::Up, kIn, kIn}},
     {"IdleToOverDown", "OverDownToIdle", "IdleToOverDown", "OverDownToOverUp"}, SwfButtonState::OverUp,
     SwfCursorButton},
    {"menu: press inside, leave", true,
     {{MouseStep::Down, kIn, kIn}, {MouseStep::Move, kOut, kOut, true}, {MouseStep::Up, kOut, kOut}},
     {"IdleToOverUp", "OverUpToOverDown", "OverDownToIdle"}, SwfButtonState::Idle, SwfCursorArrow},
};

// Keeps the order and cuts the prefix, so "t|IdleToOverUp" becomes "IdleToOverUp". Commands from
// key conditions start with "key|" and are left out.
std::vector<std::string> Fired(const CRecordingPlayer& player)
{
    std::vector<std::string> fired;
    for (const std::string& command : player.commands)
        if (command.rfind("t|", 0) == 0)
            fired.push_back(command.substr(2));
    return fired;
}

TEST(SwfButton, MouseSequences)
{
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new player and movie, so no button state carries over from the one
        // before.
        CRecordingPlayer player;
        player.Open(ButtonMovie(c.menu));
        for (const MouseStep& step : c.steps) {
            if (step.kind == MouseStep::Move)
                player.MouseMove(step.x, step.y, step.down);
            else if (step.kind == MouseStep::Down)
                player.MouseDown(step.x, step.y);
            else
                player.MouseUp(step.x, step.y);
        }
        // Whole vectors are compared: a missing, extra or misplaced transition fails the case.
        EXPECT_EQ(Fired(player), c.fired);
        SwfDisplayObject& button = player.Stage().Root()->DisplayList().at(1);
        EXPECT_EQ(button.buttonState, c.state);
        EXPECT_EQ(player.CursorKind(), c.cursor);
        // The cursor was reported each time it changed, the last time with its kind now.
        if (c.cursor == SwfCursorButton) {
            EXPECT_GE(player.Count("UpdateCursor 2"), 1);
        }
    }
}

TEST(SwfButton, EachStateShowsItsLook)
{
    CRecordingPlayer player;
    player.Open(ButtonMovie(false));
    const SwfMovie& movie = *player.Stage().Movie();
    // Reads the draw list afresh on each call. A list without exactly one entry gives null, so a
    // missing look, or an old one left beside the new, fails just as a wrong shape does.
    auto shown = [&]() {
        const auto& list = player.Stage().DrawList();
        return list.size() == 1 ? list[0].shape : nullptr;
    };
    // Addresses are compared with the shapes in the movie itself, which tells the looks apart
    // without rendering: 1 is up, 2 over and 3 down.
    EXPECT_EQ(shown(), &movie.Find(1)->shape);
    player.MouseMove(kIn, kIn, FALSE);
    EXPECT_EQ(shown(), &movie.Find(2)->shape);
    player.MouseDown(kIn, kIn);
    EXPECT_EQ(shown(), &movie.Find(3)->shape);
    player.MouseMove(kOut, kOut, TRUE);
    EXPECT_EQ(shown(), &movie.Find(2)->shape);  // out and down shows the over look
    player.MouseUp(kOut, kOut);
    EXPECT_EQ(shown(), &movie.Find(1)->shape);
}

TEST(SwfButton, KeyConditionsForEngineCodesAndAscii)
{
    std::vector<int> keys;
    for (int code = 1; code <= 19; ++code)
        keys.push_back(code);
    keys.push_back(96);
    CRecordingPlayer player;
    player.Open(ButtonMovie(false, keys));
    std::vector<std::string> expected;
    for (int code : keys) {
        player.Key(code, 0);
        expected.push_back("key|" + std::to_string(code));
    }
    // No key condition has these codes, so the list must stay as it was. Code 0 matters most here:
    // the transition conditions have 0 as their key, and it must not match them.
    player.Key(97, 0);
    player.Key(0, 1);
    player.Key(20, 2);
    EXPECT_EQ(player.commands, expected);
    // Keys fire whatever state the button is in, and change none.
    EXPECT_EQ(player.Stage().Root()->DisplayList().at(1).buttonState, SwfButtonState::Idle);
}

}  // namespace
