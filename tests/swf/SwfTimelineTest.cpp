// The timelines and actions through the player: frame numbers after each
// advance, sprites on their own timelines, labels through clips, the
// movie's FSCommands in order, the timers and the one resize.
#include "RecordingPlayer.h"
#include "SwfFixtureWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Writes small movies into memory with the fixture writer, opens them in a recording player, and
// compares frame numbers, play states and the log of host calls with what each movie should cause.
// One table turns lists of labels and actions into movies and steps them; the other tests use a
// root with a named sprite, nested sprites, or the stream calls themselves. Opening a movie
// already runs its first frame's actions, so values read before the first FrameAdvance can show
// their effect.
struct FramePlan {
    std::string label;
    CSwfActionWriter actions;
};

// A movie of plan.size() frames, each with its label and actions.
std::vector<uint8_t> PlannedMovie(const std::vector<FramePlan>& plan, uint16_t rate = 12 << 8)
{
    CSwfFixtureWriter w;
    // One square, placed once before the first ShowFrame, serves the whole movie, so the frames
    // differ only in label and actions.
    w.Shape(1, SolidRect(0, 0, 200, 200, {255, 0, 0}));
    w.Place(1, 1);
    for (const FramePlan& frame : plan) {
        if (!frame.label.empty())
            w.Label(frame.label);
        w.Actions(frame.actions);
        // ShowFrame closes the frame, so its label and actions have to be written before it.
        w.ShowFrame();
    }
    w.End();
    // The frame count comes from the plan, which keeps the header in step with the ShowFrame calls
    // above.
    return w.Movie(100, 100, rate, static_cast<uint16_t>(plan.size()));
}

struct TimelineCase {
    const char* name;
    std::function<std::vector<FramePlan>()> plan;
    bool loop;
    // Frames count from 0. A negative entry is not checked, for cases where only finishing the
    // step matters.
    std::vector<int> frames;  // after the load, then after each advance
    bool playingAtEnd;
};

const TimelineCase kTimelines[] = {
    {"plays and loops", [] { return std::vector<FramePlan>(3); }, true, {0, 1, 2, 0, 1}, true},
    {"stops at the end without looping", [] { return std::vector<FramePlan>(3); }, false, {0, 1, 2, 2, 2}, false},
    {"Stop holds its frame",
     [] {
         std::vector<FramePlan> p(3);
         p[1].actions.Stop();
         return p;
     },
     true, {0, 1, 1, 1}, false},
    {"GotoFrame on the first frame goes there and stops",
     [] {
         std::vector<FramePlan> p(4);
         // Runs while the movie opens, so the first expected frame is already 2 and not 0.
         p[0].actions.GotoFrame(2);
         return p;
     },
     true, {2, 2, 2}, false},
    {"GotoFrame then Play plays on from there",
     [] {
         std::vector<FramePlan> p(4);
         // Play undoes the stop that GotoFrame brings. Frame 3 is the last and the case does not
         // loop, so the next advance stays there and ends the playing.
         p[1].actions.GotoFrame(3).Play();
         return p;
     },
     false, {0, 3, 3}, false},
    {"GoToLabel finds its frame",
     [] {
         std::vector<FramePlan> p(5);
         // The label differs from the frame's own in case, so the lookup has to ignore case.
         p[1].actions.GoToLabel("End");
         p[4].label = "end";
         return p;
     },
     true, {0, 4, 4}, false},
    {"an unknown label changes nothing",
     [] {
         std::vector<FramePlan> p(3);
         p[1].actions.GoToLabel("nowhere");
         return p;
     },
     true, {0, 1, 2, 0}, true},
    {"NextFrame steps once and stops",
     [] {
         std::vector<FramePlan> p(4);
         p[1].actions.NextFrame();
         return p;
     },
     true, {0, 2, 2}, false},
    {"PrevFrame steps back and stops",
     [] {
         std::vector<FramePlan> p(4);
         // The advance from 1 enters frame 2 and is sent back within the same step, so frame 2
         // never shows up in the expected list.
         p[2].actions.PrevFrame();
         return p;
     },
     true, {0, 1, 1, 1}, false},
    {"a GotoFrame/Play cycle ends within the step",
     [] {
         std::vector<FramePlan> p(3);
         // Frames 1 and 2 send each other on without end. An advance that followed every jump
         // would not return, so the step has to give up by itself; where it lands is left open as
         // -1, and the movie still counts as playing.
         p[1].actions.GotoFrame(2).Play();
         p[2].actions.GotoFrame(1).Play();
         return p;
     },
     true, {0, -1, -1}, true},
    {"WaitForFrame past the end skips its actions",
     [] {
         std::vector<FramePlan> p(3);
         // The second argument is the number of actions to skip when the frame is not there. Frame
         // 10 of 3 is not, so Stop is passed over and the movie plays on.
         p[1].actions.WaitForFrame(10, 1).Stop();
         return p;
     },
     true, {0, 1, 2, 0}, true},
    {"WaitForFrame of a frame that is there runs them",
     [] {
         std::vector<FramePlan> p(3);
         p[1].actions.WaitForFrame(2, 1).Stop();
         return p;
     },
     true, {0, 1, 1}, false},
};

TEST(SwfTimeline, FramesAfterEachAdvance)
{
    for (const TimelineCase& c : kTimelines) {
        SCOPED_TRACE(c.name);
        CRecordingPlayer player;
        player.Open(PlannedMovie(c.plan()));
        // ASSERT leaves the whole test, so a movie that fails to open also ends the rows after it.
        ASSERT_TRUE(player.HasMovie());
        // Has to follow Open, because a newly opened movie is set to loop.
        player.SetLooping(c.loop);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            if (i > 0)
                player.FrameAdvance();
            if (c.frames[i] >= 0) {
                EXPECT_EQ(player.GetCurrentFrame(), c.frames[i]) << "after " << i << " advances";
            }
        }
        EXPECT_EQ(player.Playing(), c.playingAtEnd);
    }
}

// A root of two frames holding a sprite "clip" of three frames.
std::vector<uint8_t> SpriteMovie(const CSwfActionWriter& rootFirst, const CSwfActionWriter& spriteThird)
{
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 200, 200, {0, 0, 255}));
    // The sprite has a writer of its own, with its own ShowFrame and End, and is then embedded
    // with a frame count of 3 that must match.
    CSwfFixtureWriter sprite;
    sprite.Place(1, 1);
    sprite.ShowFrame();
    sprite.Label("Two");
    sprite.ShowFrame();
    sprite.Label("Three");
    sprite.Actions(spriteThird);
    sprite.ShowFrame();
    sprite.End();
    w.Sprite(2, sprite, 3);
    // The instance name given here is what SetTarget, GetClipFrame and label paths look up.
    w.Place(2, 1, {}, "clip");
    w.Actions(rootFirst);
    w.ShowFrame();
    w.ShowFrame();
    w.End();
    return w.Movie(100, 100, 12 << 8, 2);
}

TEST(SwfTimeline, SpriteRunsWhileTheRootIsStopped)
{
    CRecordingPlayer player;
    player.Open(SpriteMovie(CSwfActionWriter().Stop(), {}));
    std::vector<int> clip;
    for (int i = 0; i < 4; ++i) {
        // Sampled before each advance, so the four values are frames 0, 1, 2 and 0 again: the
        // sprite loops on its own while the root stands still.
        clip.push_back(player.GetClipFrame("clip"));
        player.FrameAdvance();
    }
    EXPECT_EQ(player.GetCurrentFrame(), 0);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(clip, (std::vector<int>{0, 1, 2, 0}));
}

TEST(SwfTimeline, SetTargetActsOnTheNamedClip)
{
    CRecordingPlayer player;
    // GotoFrame lands on the clip and the closing Stop on the root, so both end up stopped, the
    // clip at frame 1 and the root at 0.
    player.Open(SpriteMovie(CSwfActionWriter().SetTarget("clip").GotoFrame(1).SetTarget("").Stop(), {}));
    EXPECT_EQ(player.GetClipFrame("clip"), 1);
    EXPECT_FALSE(player.ClipPlaying("clip"));
    EXPECT_FALSE(player.Playing());
    player.FrameAdvance();
    EXPECT_EQ(player.GetClipFrame("clip"), 1);
    EXPECT_EQ(player.GetClipFrame("/clip"), 1);
    // An unknown path gives -1, which cannot be mistaken for a frame.
    EXPECT_EQ(player.GetClipFrame("nothing"), -1);
}

TEST(SwfTimeline, ClipLabelResolvesAndRunsTheFramesActions)
{
    CRecordingPlayer player;
    player.Open(SpriteMovie(CSwfActionWriter().Stop(), CSwfActionWriter().FSCommand("Vexlo", "Three")));
    CSwfClip* clip = nullptr;
    int frame = -1;
    ASSERT_TRUE(player.ResolveLabel("clip:Three", &clip, &frame));
    EXPECT_EQ(frame, 2);
    // Resolving only looks the label up. The clip has not moved and the frame's command has not
    // run.
    EXPECT_TRUE(player.commands.empty());
    player.GotoClipFrame(clip, frame);
    EXPECT_EQ(player.commands, (std::vector<std::string>{"Vexlo|Three"}));
    EXPECT_EQ(player.GetClipFrame("clip"), 2);
    EXPECT_FALSE(player.ClipPlaying("clip"));
    // Going there again is asked for by the host: the actions run again.
    player.GotoClipFrame(clip, frame);
    EXPECT_EQ(player.commands.size(), 2u);
    EXPECT_FALSE(player.ResolveLabel("clip:Four", &clip, &frame));
    EXPECT_FALSE(player.ResolveLabel("other:Three", &clip, &frame));
    // A failed lookup also clears the clip pointer, which still held the clip found earlier.
    EXPECT_EQ(clip, nullptr);
}

TEST(SwfTimeline, NestedClipPathsUseSlashes)
{
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 200, 200, {0, 0, 255}));
    CSwfFixtureWriter inner;
    inner.Place(1, 1);
    inner.ShowFrame();
    inner.Label("Deep");
    inner.ShowFrame();
    inner.End();
    // Inner is defined before outer because outer places it by its id, 2.
    w.Sprite(2, inner, 2);
    CSwfFixtureWriter outer;
    outer.Place(2, 1, {}, "inner");
    outer.ShowFrame();
    outer.End();
    w.Sprite(3, outer, 1);
    w.Place(3, 1, {}, "outer");
    w.ShowFrame();
    w.End();
    CRecordingPlayer player;
    player.Open(w.Movie(100, 100));
    CSwfClip* clip = nullptr;
    int frame = -1;
    ASSERT_TRUE(player.ResolveLabel("outer/inner:Deep", &clip, &frame));
    EXPECT_EQ(frame, 1);
    // Paths start at the root, and inner is a child of outer, so its bare name finds nothing.
    EXPECT_FALSE(player.ResolveLabel("inner:Deep", &clip, &frame));
}

TEST(SwfTimeline, FSCommandsArriveInOrderAfterTheStep)
{
    std::vector<FramePlan> plan(2);
    // The GetURL with the fscommand: prefix joins the same queue as the real FSCommands and keeps
    // its place between them.
    plan[0].actions.FSCommand("Vexlo", "COM:Zip").GetURL("fscommand:quit", "").FSCommand("Vexlo", "COM:Exit");
    plan[1].actions.GetURL("other.swf", "_level0").Stop();
    CRecordingPlayer player;
    player.Open(PlannedMovie(plan));
    EXPECT_EQ(player.commands, (std::vector<std::string>{"Vexlo|COM:Zip", "quit|", "Vexlo|COM:Exit"}));
    player.FrameAdvance();
    EXPECT_EQ(player.Count("StreamGetURL other.swf _level0"), 1);
    // An ordinary address goes to the host as a stream request and adds no command, so the count
    // stays at 3.
    EXPECT_EQ(player.commands.size(), 3u);
}

struct TimerCase {
    uint16_t rate;  // 8.8 fixed point
    int interval;
};

TEST(SwfTimeline, TimersStartOnlyWithAMovieAtItsRate)
{
    {
        CRecordingPlayer empty;
        empty.Play();
        empty.FrameAdvance();
        EXPECT_EQ(empty.Count("StartTimers"), 0);
    }
    // The interval is 1000 ms over the rate, held between 10 and 1000. 12 frames a second give 83,
    // 20 give 50; 255 would give 3 and is raised to 10, while half a frame gives 2000 and is cut
    // to 1000. A rate of 0 has no quotient and takes 1000.
    const TimerCase cases[] = {{12 << 8, 83}, {0, 1000}, {255 << 8, 10}, {1 << 7, 1000}, {20 << 8, 50}};
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.rate);
        CRecordingPlayer player;
        player.Open(PlannedMovie(std::vector<FramePlan>(2), c.rate));
        EXPECT_EQ(player.Count("StartTimers " + std::to_string(c.interval) + " 400"), 1);
        // The movie is already playing, so a second Play must not start the timers again.
        player.Play();
        EXPECT_EQ(player.Count("StartTimers"), 1);
        player.CloseMovie();
        EXPECT_EQ(player.Count("StopTimers"), 1);
    }
}

TEST(SwfTimeline, ResizeWindowOnceWithTheHeadersSize)
{
    for (size_t piece : {size_t(0), size_t(1), size_t(7)}) {
        SCOPED_TRACE(piece);
        CRecordingPlayer player;
        CSwfFixtureWriter w;
        w.ShowFrame();
        w.End();
        player.Open(w.Movie(550, 342), piece);
        // Counted once by name alone and once with its arguments; both being 1 means there was one
        // call and it carried the header's size.
        EXPECT_EQ(player.Count("ResizeWindow"), 1);
        EXPECT_EQ(player.Count("ResizeWindow 550 342"), 1);
        EXPECT_TRUE(player.HasMovie());
        EXPECT_TRUE(player.Looping());  // a new movie loops
    }
}

TEST(SwfTimeline, DroppingAnOpenStreamClosesIt)
{
    std::vector<uint8_t> movie = PlannedMovie(std::vector<FramePlan>(2));
    CRecordingPlayer player;
    SStream first, second;
    player.StreamInNew(&first, "first", nullptr);
    player.StreamInData(&first, movie.data(), movie.size() / 2);
    EXPECT_NE(first.movie, nullptr);
    // A second stream takes over while the first is half read. The player closes the first and
    // clears its movie pointer.
    player.StreamInNew(&second, "second", nullptr);
    EXPECT_EQ(player.Count("StreamClosed"), 1);
    EXPECT_EQ(first.movie, nullptr);
    // Late data and the destroy call for the dropped stream must have no effect. Subtracting the
    // half from the size also covers an odd length.
    player.StreamInData(&first, movie.data() + movie.size() / 2, movie.size() - movie.size() / 2);
    player.StreamInDestroy(&first);
    EXPECT_FALSE(player.HasMovie());
    player.StreamInData(&second, movie.data(), 10);
    // Ten bytes do not make a movie, yet closing still has to close the open stream, the second of
    // the two.
    player.CloseMovie();
    EXPECT_EQ(player.Count("StreamClosed"), 2);
    player.StreamInDestroy(&second);
    EXPECT_FALSE(player.HasMovie());
}

TEST(SwfTimeline, ReopeningClosesTheMovieFirst)
{
    CRecordingPlayer player;
    player.Open(PlannedMovie(std::vector<FramePlan>(3)));
    player.FrameAdvance();
    // No CloseMovie comes between the two Opens. One StopTimers against two StartTimers shows that
    // the first movie was shut down on the way.
    player.Open(PlannedMovie(std::vector<FramePlan>(2)));
    EXPECT_EQ(player.GetCurrentFrame(), 0);
    EXPECT_EQ(player.Count("StopTimers"), 1);
    EXPECT_EQ(player.Count("StartTimers"), 2);
    SMenuState state;
    player.GetMenuState(&state);
    EXPECT_TRUE(state.movieLoaded);
    EXPECT_EQ(state.frameCount, 2);
}

}  // namespace
