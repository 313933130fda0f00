/*
 * Tests the slide show's state without any window, mostly through a table of short scripts.
 * RunSteps plays a script over a fresh SlideShow and collects the steps sent and the last answer
 * of Setup; the parameterized test then compares these and the show's flags with the row. Two
 * plain tests add what the table leaves out: the return value of EndReached and the limits of the
 * delay.
 */
#include "views/SlideShow.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>

namespace
{
// One scenario: steps run in order over a fresh show, then its state.
// Steps: "S<n>" a selection of n items (the answer goes to bar), "F" and
// "B" press Forward and Backwards, "T" the running timer fires (the step
// sent goes to sent), "E0"/"E1" the forward or backward end, "X" Stop,
// "L" Loop Slides on, "D" Enable Slide Show off.
struct Scenario
{
    const char* name;
    const char* steps;
    bool bar;         // the slide bar shown by the last S
    bool running;
    bool forward;     // Forward enabled
    bool backwards;   // Backwards enabled
    bool endReached;
    const char* sent; // the steps sent, in order: n next, p previous
};

struct Outcome
{
    bool bar = false;
    std::string sent;
};

Outcome RunSteps(SlideShow& show, const std::string& steps)
{
    Outcome outcome;
    std::istringstream in(steps);
    std::string step;
    // Drops none, so a press or timer that yields no step leaves the record unchanged.
    auto send = [&](SlideShow::Direction d) {
        if (d != SlideShow::none)
            outcome.sent += d == SlideShow::forwards ? 'n' : 'p';
    };
    while (in >> step) {
        switch (step[0]) {
        case 'S': outcome.bar = show.Setup(std::stoi(step.substr(1))); break;
        // Press yields a step only with the show off: "D S3 F" sends n at once, while "S3 F" sends
        // nothing until a T.
        case 'F': send(show.Press(SlideShow::forwards).step); break;
        case 'B': send(show.Press(SlideShow::backwards).step); break;
        case 'T': {
            // The id is kept so that Rearm gets the timer that fired, whatever Fire does to the
            // member. After an end it is 0, and firing that sends nothing, as in "S3 F T E0 T".
            const int timer = show.m_nTimer;
            send(show.Fire(timer));
            show.Rearm(timer);
            break;
        }
        case 'E': show.EndReached(step[1] == '0' ? SlideShow::forwards : SlideShow::backwards); break;
        case 'X': show.Stop(); break;
        case 'L': show.m_bLoop = true; break;
        case 'D': show.m_bEnabled = false; break;
        default: ADD_FAILURE() << "unknown step " << step;
        }
    }
    return outcome;
}

// A new selection counts as standing at the backward end: endReached is true and, without loop,
// Backwards is off. Press does not look at that, so "S3 B" still starts a show. In "S3 B T E1" the
// timer then sends p and the end stops the show, leaving Forward on and Backwards off.
const Scenario kScenarios[] = {
    {"one item hides the bar", "S1", false, false, true, false, true, ""},
    {"two items show the bar, idle", "S2", true, false, true, false, true, ""},
    {"loop enables Backwards at the start", "L S3", true, false, true, true, true, ""},
    {"Forward runs the show, buttons off", "S3 F", true, true, false, false, false, ""},
    {"each timer step sends Next and goes on", "S3 F T T", true, true, false, false, false, "nn"},
    {"Backwards sends Previous", "S3 B T", true, true, false, false, false, "p"},
    {"forward end without loop stops", "S3 F T E0", true, false, false, true, true, "n"},
    {"backward end without loop stops", "S3 B T E1", true, false, true, false, true, "p"},
    {"a stopped show sends no more", "S3 F T E0 T", true, false, false, true, true, "n"},
    {"with loop the end changes nothing", "L S3 F T E0 T", true, true, false, false, false, "nn"},
    {"Stop ends a running show", "S3 F T X", true, false, true, true, false, "n"},
    {"Stop while idle is nothing", "S3 X", true, false, true, false, true, ""},
    {"show off: Forward steps once", "D S3 F", true, false, true, true, false, "n"},
    {"show off: Backwards steps once", "D S3 B", true, false, true, false, false, "p"},
    {"a new selection stops the show", "S3 F T S2", true, false, true, false, true, "n"},
};

class SlideShowTable : public ::testing::TestWithParam<Scenario>
{
};

TEST_P(SlideShowTable, EndsInItsState)
{
    const Scenario& s = GetParam();
    SlideShow show;
    const Outcome outcome = RunSteps(show, s.steps);
    EXPECT_EQ(outcome.bar, s.bar);
    EXPECT_EQ(show.m_bRunning, s.running);
    EXPECT_EQ(show.ForwardEnabled(), s.forward);
    EXPECT_EQ(show.BackwardsEnabled(), s.backwards);
    // Stop is enabled exactly while a show runs, so it needs no column of its own.
    EXPECT_EQ(show.StopEnabled(), s.running);
    EXPECT_EQ(show.m_bEndReached, s.endReached);
    EXPECT_EQ(outcome.sent, s.sent);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SlideShowTable, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // GoogleTest wants names of letters, digits and underscores: "S" rows
                             // such as "one item hides the bar" become one_item_hides_the_bar. Two
                             // rows must not come out alike. The cast keeps negative chars away
                             // from isalnum.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(SlideShow, EndReachedWhileRunningSaysTheShowEnded)
{
    SlideShow show;
    show.Setup(3);
    EXPECT_FALSE(show.EndReached(SlideShow::forwards));   // not running: flags only
    show.Press(SlideShow::forwards);
    EXPECT_TRUE(show.EndReached(SlideShow::forwards));
    EXPECT_EQ(show.m_nTimer, 0);
}

TEST(SlideShow, DelayIsClampedWhateverTheEditHolds)
{
    struct Row
    {
        const char* text;
        int previous;
        int delay;
    };
    // Digits too many for a 64-bit number still end at 30. Text without a number falls back to the
    // previous delay, which is clamped as well: 0 gives 1 and 99 gives 30.
    const Row rows[] = {
        {"1", 5, 1},   {"12", 5, 12},  {"30", 5, 30},     {"0", 5, 1},         {"00", 5, 1},
        {"31", 5, 30}, {"999", 5, 30}, {"98765432109876543210", 5, 30},       {"", 7, 7},
        {"abc", 7, 7}, {"", 0, 1},     {"", 99, 30},      {"0007", 5, 7},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SlideShow::DelayFromText(row.text, row.previous), row.delay) << '"' << row.text << '"';
    EXPECT_EQ(SlideShow::DelayFromText(nullptr, 4), 4);
    EXPECT_EQ(SlideShow::ClampDelay(-3), 1);
    // Cut to 32 bits this value would be 0 and give 1, so the clamp has to work on the wide type.
    EXPECT_EQ(SlideShow::ClampDelay(1LL << 40), 30);
}
}
