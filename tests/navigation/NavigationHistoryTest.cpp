/*
 * Replays short scripts of visits and steps against the navigation history and checks where it
 * stands afterwards. Visits go in through Add; a step calls BeginOpen, adds the path it returned,
 * then calls EndOpen, and IsOpeningEntry is true in between. Later tests take the steps from menu
 * command numbers instead, through MenuEntries, DecodeCommand and BeginCommand. The expected slot
 * numbers assume a ring of 40 places, so changing its size changes the tables here.
 */
#include "views/NavigationHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A script of moves: 'v' visits a new place (named by a running number),
// 'b' steps back, 'f' steps forward (as the window does: open the entry,
// which shows the location and tries to add it while the flag is set).
struct Replay
{
    CNavigationHistory history;
    // Keeps counting across calls of Run, so a second script on the same Replay continues the
    // numbering: "v" then "vv" gives places 1, 2 and 3.
    int visits = 0;

    void Run(const std::string& moves)
    {
        for (char move : moves) {
            if (move == 'v') {
                history.Add("place " + std::to_string(++visits));
                continue;
            }
            // Any letter other than 'v' and 'b' steps forward, so a typing slip in a script is not
            // reported.
            const auto direction = move == 'b' ? HistoryDirection::back : HistoryDirection::forward;
            const std::string path = history.BeginOpen(direction, 1);
            // An empty path means the step was refused and nothing was opened, so there is no
            // EndOpen to pair with it.
            if (!path.empty()) {
                history.Add(path);  // the location shown adds nothing
                history.EndOpen();
            }
        }
    }
    std::string Current() const
    {
        // Current is -1 until the first visit, and -1 must not reach PathAt as an index.
        return history.Current() == -1 ? "" : history.PathAt(history.Current());
    }
};

struct HistoryCase
{
    const char* what;
    std::string moves;
    // The three positions are slots in the ring, not ages: after a wrap the oldest slot can be
    // higher than the newest. With nothing visited they are -1, 0 and -1.
    int current;
    int oldest;
    int newest;
    bool back;
    bool forward;
    const char* shown;
};

} // namespace

TEST(NavigationHistory, SequencesOfMoves)
{
    const std::string fortyOne(41, 'v');
    // With 41 visits, place 41 takes slot 0 from place 1 and the oldest becomes slot 1. One step
    // back crosses from slot 0 to slot 39, and the 39th reaches slot 1, place 2. A visit made
    // after stepping back drops the entries ahead: five visits and three steps back stand on slot
    // 1, so place 6 goes into slot 2, which is then the newest.
    const HistoryCase cases[] = {
        {"nothing visited", "", -1, 0, -1, false, false, ""},
        {"back and forward before the first visit", "bf", -1, 0, -1, false, false, ""},
        {"one visit", "v", 0, 0, 0, false, false, "place 1"},
        {"two visits", "vv", 1, 0, 1, true, false, "place 2"},
        {"back once", "vvb", 0, 0, 1, false, true, "place 1"},
        {"back past the oldest stays", "vvbbb", 0, 0, 1, false, true, "place 1"},
        {"back and forward", "vvvbbf", 1, 0, 2, true, true, "place 2"},
        {"forward past the newest stays", "vvbfff", 1, 0, 1, true, false, "place 2"},
        {"three back then a new place", "vvvvvbbbv", 2, 0, 2, true, false, "place 6"},
        {"forty visits fill the ring", std::string(40, 'v'), 39, 0, 39, true, false, "place 40"},
        {"the 41st drops the oldest", fortyOne, 0, 1, 0, true, false, "place 41"},
        {"back over the wrap", fortyOne + "b", 39, 1, 0, true, true, "place 40"},
        {"back 39 times reaches the 2nd", fortyOne + std::string(39, 'b'), 1, 1, 0, false, true, "place 2"},
        {"and no further", fortyOne + std::string(45, 'b'), 1, 1, 0, false, true, "place 2"},
        {"forward over the wrap", fortyOne + "bbf", 39, 1, 0, true, true, "place 40"},
        {"a new place after the wrap", fortyOne + "bbv", 39, 1, 39, true, false, "place 42"},
    };
    for (const HistoryCase& c : cases) {
        Replay replay;
        replay.Run(c.moves);
        const CNavigationHistory& h = replay.history;
        EXPECT_EQ(h.Current(), c.current) << c.what;
        EXPECT_EQ(h.Oldest(), c.oldest) << c.what;
        EXPECT_EQ(h.Newest(), c.newest) << c.what;
        EXPECT_EQ(h.CanGoBack(), c.back) << c.what;
        EXPECT_EQ(h.CanGoForward(), c.forward) << c.what;
        EXPECT_EQ(replay.Current(), c.shown) << c.what;
        EXPECT_FALSE(h.IsOpeningEntry()) << c.what;
    }
}

TEST(NavigationHistory, AStepAddsNothing)
{
    Replay replay;
    replay.Run("vvv");
    const std::string path = replay.history.BeginOpen(HistoryDirection::back, 2);
    EXPECT_EQ(path, "place 1");
    EXPECT_TRUE(replay.history.IsOpeningEntry());
    replay.history.Add(path);
    replay.history.EndOpen();
    EXPECT_EQ(replay.history.Current(), 0);
    // Had the Add counted as a visit, it would have cut off the places ahead, and slot 2 would no
    // longer be the newest.
    EXPECT_EQ(replay.history.Newest(), 2);
    EXPECT_EQ(replay.history.PathAt(2), "place 3");
}

TEST(NavigationHistory, AStepPastTheEndChangesNothing)
{
    Replay replay;
    replay.Run("vvv");
    // Only two places lie behind slot 2, so three steps are refused outright rather than shortened
    // to two. A count of zero is refused as well.
    EXPECT_EQ(replay.history.BeginOpen(HistoryDirection::back, 3), "");
    EXPECT_EQ(replay.history.BeginOpen(HistoryDirection::forward, 1), "");
    EXPECT_EQ(replay.history.BeginOpen(HistoryDirection::back, 0), "");
    EXPECT_EQ(replay.history.Current(), 2);
    EXPECT_FALSE(replay.history.IsOpeningEntry());
}

namespace {

// Reduces the menu to pairs that compare with ==, checking on the way that each entry's index
// leads to the path it lists.
std::vector<std::pair<unsigned, std::string>> Menu(const CNavigationHistory& h, HistoryDirection direction)
{
    std::vector<std::pair<unsigned, std::string>> out;
    for (const HistoryMenuEntry& e : h.MenuEntries(direction)) {
        EXPECT_EQ(h.PathAt(e.index), e.path);
        out.emplace_back(e.command, e.path);
    }
    return out;
}

} // namespace

TEST(NavigationHistory, HoldMenuEntries)
{
    using Entries = std::vector<std::pair<unsigned, std::string>>;
    Replay replay;
    replay.Run("v");
    EXPECT_EQ(Menu(replay.history, HistoryDirection::back), Entries{});
    // Adds places 2 and 3, then returns to place 1, leaving both of them ahead and none behind.
    replay.Run("vvbb");
    EXPECT_EQ(Menu(replay.history, HistoryDirection::back), Entries{});
    EXPECT_EQ(Menu(replay.history, HistoryDirection::forward),
              (Entries{{33202, "place 2"}, {33203, "place 3"}}));
    replay.Run("f");
    EXPECT_EQ(Menu(replay.history, HistoryDirection::back), (Entries{{33193, "place 1"}}));
    EXPECT_EQ(Menu(replay.history, HistoryDirection::forward), (Entries{{33202, "place 3"}}));

    // Nine at most, nearest first.
    Replay many;
    many.Run(std::string(12, 'v'));
    const Entries back = Menu(many.history, HistoryDirection::back);
    // Stops the test on a wrong size, since front and back of an empty vector are undefined.
    ASSERT_EQ(back.size(), 9u);
    EXPECT_EQ(back.front(), (std::pair<unsigned, std::string>{33193, "place 11"}));
    EXPECT_EQ(back.back(), (std::pair<unsigned, std::string>{33201, "place 3"}));
}

TEST(NavigationHistory, CommandsDecodeToSteps)
{
    struct Row
    {
        unsigned command;
        bool known;
        HistoryDirection direction;
        int steps;
    };
    // Commands 33193 to 33201 mean 1 to 9 steps back and 33202 to 33210 mean 1 to 9 steps forward,
    // so 33201 is 33201 - 33192 = 9 back. 33190 and 33189 are single steps. The unknown rows
    // include the neighbours of these ranges; their direction and steps are fillers that are not
    // compared.
    const Row rows[] = {
        {33190, true, HistoryDirection::back, 1},     {33189, true, HistoryDirection::forward, 1},
        {33193, true, HistoryDirection::back, 1},     {33201, true, HistoryDirection::back, 9},
        {33202, true, HistoryDirection::forward, 1},  {33210, true, HistoryDirection::forward, 9},
        {33191, false, HistoryDirection::back, 0},    {33192, false, HistoryDirection::back, 0},
        {33211, false, HistoryDirection::back, 0},    {32774, false, HistoryDirection::back, 0},
    };
    for (const Row& row : rows) {
        HistoryDirection direction = HistoryDirection::back;
        int steps = 0;
        EXPECT_EQ(CNavigationHistory::DecodeCommand(row.command, direction, steps), row.known) << row.command;
        if (row.known) {
            EXPECT_EQ(direction, row.direction) << row.command;
            EXPECT_EQ(steps, row.steps) << row.command;
        }
    }
    // An entry of the hold menu opens the one it lists.
    Replay replay;
    replay.Run(std::string(12, 'v'));
    const std::vector<HistoryMenuEntry> entries = replay.history.MenuEntries(HistoryDirection::back);
    HistoryDirection direction;
    int steps;
    // The two variables have no value until decoding succeeds, so a failure has to end the test
    // here. After 12 visits, entries[4] is the fifth place back: five steps from slot 11 to slot
    // 6, place 7.
    ASSERT_TRUE(CNavigationHistory::DecodeCommand(entries[4].command, direction, steps));
    EXPECT_EQ(replay.history.BeginOpen(direction, steps), entries[4].path);
    replay.history.EndOpen();
    EXPECT_EQ(replay.history.Current(), entries[4].index);
}

TEST(NavigationHistory, CommandsEnabledOnlyWithAnEntry)
{
    struct Row
    {
        const char* moves;
        unsigned command;
        bool enabled;
    };
    // A menu command is enabled only if its whole distance exists: after "vv" one step back is
    // possible (33193) but two are not (33194), and after "vvvbb" two forward are possible (33203)
    // but three are not (33204).
    const Row rows[] = {
        {"", 33190, false},   {"", 33189, false},     {"", 33193, false},    {"v", 33190, false},
        {"vv", 33190, true},  {"vv", 33193, true},    {"vv", 33194, false},  {"vvvbb", 33189, true},
        {"vvvbb", 33203, true}, {"vvvbb", 33204, false}, {"vvvbbv", 33189, false}, {"vvv", 32774, false},
    };
    for (const Row& row : rows) {
        // Each row needs its own history, because an enabled command leaves its entry opening:
        // EndOpen is not called here.
        Replay replay;
        replay.Run(row.moves);
        EXPECT_EQ(replay.history.IsCommandEnabled(row.command), row.enabled) << row.moves << " " << row.command;
        const std::string path = replay.history.BeginCommand(row.command);
        // BeginCommand has to agree with IsCommandEnabled, returning a path and setting the flag
        // exactly when the command is enabled.
        EXPECT_EQ(!path.empty(), row.enabled) << row.moves << " " << row.command;
        EXPECT_EQ(replay.history.IsOpeningEntry(), row.enabled) << row.moves << " " << row.command;
    }
}
