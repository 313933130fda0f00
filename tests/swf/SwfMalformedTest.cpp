// Malformed and hostile movies: every prefix and a fixed-seed run of byte
// and bit mutations load or are refused without a crash or a hang; a
// refused movie leaves the player empty and usable; edge headers play or
// are refused cleanly; each bound of the parser holds.
#include "RecordingPlayer.h"
#include "SwfBitReader.h"
#include "SwfFixtureWriter.h"
#include "SwfSampleMovies.h"
#include "SwfStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace {

// Loads the bytes and, when they load, plays, clicks, keys and draws.
SwfParseResult Exercise(const std::vector<uint8_t>& bytes)
{
    CSwfStage stage;
    SwfParseResult result = stage.Load(bytes.data(), bytes.size());
    if (result != SwfParseResult::Ok) {
        // A refused load must not leave a half-read movie behind.
        EXPECT_FALSE(stage.HasMovie());
        return result;
    }
    stage.SetPlayerRect({0, 0, 64, 48});
    // The buffer holds exactly the 64 x 48 pixels of the player rectangle, with no spare room
    // around it for a stray write.
    std::vector<uint32_t> pixels(64 * 48);
    RasterTarget target{pixels.data(), 64, 48, 64, {0, 0, 64, 48}};
    for (int i = 0; i < 3; ++i) {
        stage.FrameAdvance();
        // Press and release fall on different points: in the last round the button goes down at
        // 30, 12 and comes up at 12, 30. That also covers a press that is released somewhere else.
        stage.MouseMove(10 + i * 10, 10, false);
        stage.MouseDown(10 + i * 10, 12);
        stage.MouseUp(12, 10 + i * 10);
        stage.Key(96, 0);
        stage.Key(18, 1);
        stage.DrawDirty(target, nullptr);
    }
    // The result is ignored here and below, since few movies have this label. What counts is that
    // the lookup, the jump and the emptying of the request queue come back at all.
    stage.GotoLabel("Panel/NButton:DISABLED");
    stage.GotoFrame(0);
    stage.TakeRequests();
    return result;
}

TEST(SwfMalformed, EveryPrefixLoadsOrIsRefused)
{
    for (const SampleMovie& sample : SampleMovies()) {
        SCOPED_TRACE(sample.name);
        // The whole sample must load first; otherwise the prefixes would only repeat one early
        // refusal.
        ASSERT_EQ(Exercise(sample.bytes), SwfParseResult::Ok);
        // Lengths run from 0 to one byte short of the full movie. The result is not compared,
        // because a cut movie may rightly load or be refused; the failure looked for is a crash or
        // a hang.
        for (size_t length = 0; length < sample.bytes.size(); ++length)
            Exercise(std::vector<uint8_t>(sample.bytes.begin(), sample.bytes.begin() + length));
    }
}

TEST(SwfMalformed, FixedSeedMutations)
{
    std::vector<SampleMovie> samples = SampleMovies();
    // The standard fixes the output of mt19937 for a given seed, and the remainders below keep the
    // run the same on every library, which the std distributions would not. An added or removed
    // draw changes all the mutations after it.
    std::mt19937 random(20261220);
    int loaded = 0;
    for (int run = 0; run < 1200; ++run) {
        // Each run starts from a fresh copy, so changes do not pile up, and the samples take
        // turns.
        std::vector<uint8_t> bytes = samples[run % samples.size()].bytes;
        // One to four changes. Two may hit the same byte, and a random value may equal the old
        // one, so a run can end up with the sample unchanged.
        int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            size_t at = random() % bytes.size();
            if (random() % 2)
                bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
            else
                bytes[at] = static_cast<uint8_t>(random());
        }
        if (Exercise(bytes) == SwfParseResult::Ok)
            ++loaded;
    }
    // If every mutated movie were refused, the playing and drawing code would never have met
    // damaged data.
    EXPECT_GT(loaded, 0);
}

TEST(SwfMalformed, ARefusedMovieLeavesThePlayerEmptyAndUsable)
{
    std::vector<uint8_t> good = SampleMovies()[1].bytes;
    std::vector<uint8_t> compressed = good;
    // Only the signature changes, from FWS to CWS, which is enough for the load to be refused.
    compressed[0] = 'C';
    CRecordingPlayer player;
    player.Open(good);
    ASSERT_TRUE(player.HasMovie());
    player.Open(compressed);
    EXPECT_FALSE(player.HasMovie());
    // The counts run from the player's creation, so this one call belongs to the first good movie
    // and shows that the refused one asked for no resize.
    EXPECT_EQ(player.Count("ResizeWindow"), 1);
    EXPECT_EQ(player.Count("StopTimers"), 1);
    EXPECT_EQ(player.GetCurrentFrame(), 0);
    EXPECT_FALSE(player.Playing());
    // With no movie loaded these calls must do nothing: the timer count stays at the 1 left by the
    // first Open.
    player.Play();
    player.FrameAdvance();
    player.MouseDown(10, 10);
    player.Key(96, 0);
    EXPECT_EQ(player.Count("StartTimers"), 1);
    player.Open(good);
    EXPECT_TRUE(player.HasMovie());
    EXPECT_EQ(player.Count("StartTimers"), 2);
    EXPECT_EQ(player.Count("ResizeWindow"), 2);
}

// A movie with no tags at all, not even an End tag. The rate is 8.8 fixed point, so 12 << 8 means
// 12 frames a second.
std::vector<uint8_t> Header(uint16_t rate, uint16_t frames, int width = 100, int height = 100)
{
    return CSwfFixtureWriter().Movie(width, height, rate, frames);
}

// Overwrites the file length in bytes 4 to 7, low byte first, and leaves the data as it is: 1000
// becomes E8 03 00 00. The vector is taken by value, so the caller's movie is not touched. It
// needs at least 8 bytes.
std::vector<uint8_t> WithLength(std::vector<uint8_t> bytes, uint32_t length)
{
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = uint8_t(length >> (8 * i));
    return bytes;
}

struct HeaderCase {
    const char* name;
    std::vector<uint8_t> bytes;
    SwfParseResult result;
    // The frames expected after loading; a refused case is not checked for it.
    int frames;
};

TEST(SwfMalformed, HeadersPlayOrAreRefused)
{
    CSwfFixtureWriter oneFrame;
    oneFrame.ShowFrame();
    oneFrame.ShowFrame();
    oneFrame.End();
    // The frames counted are the ShowFrame tags read, not the header's number, so a header count
    // of 0 still gives 2. A ShowFrame takes 2 bytes, so a length of the bare header plus 2 ends
    // right after the first one and gives 1 frame. The size limit is tested on the declared length
    // alone, since the data behind it is only a few bytes.
    const HeaderCase cases[] = {
        {"nothing", {}, SwfParseResult::NotSwf, 0},
        {"signature only", {'F', 'W', 'S'}, SwfParseResult::NotSwf, 0},
        {"compressed", {'C', 'W', 'S', 6, 30, 0, 0, 0}, SwfParseResult::NotSwf, 0},
        {"the header alone", Header(12 << 8, 1), SwfParseResult::Ok, 0},
        {"frame count 0", oneFrame.Movie(100, 100, 12 << 8, 0), SwfParseResult::Ok, 2},
        {"frame rate 0", oneFrame.Movie(100, 100, 0, 2), SwfParseResult::Ok, 2},
        {"a length past the data", WithLength(oneFrame.Movie(100, 100), 1000), SwfParseResult::Ok, 2},
        {"a length short of the tags", WithLength(oneFrame.Movie(100, 100), uint32_t(Header(12 << 8, 1).size() + 2)), SwfParseResult::Ok, 1},
        {"over 64 MiB", WithLength(Header(12 << 8, 1), 64u * 1024 * 1024 + 1), SwfParseResult::TooLarge, 0},
        {"8192 pixels wide", Header(12 << 8, 1, 8192, 10), SwfParseResult::Ok, 0},
        {"wider than 8192 pixels", Header(12 << 8, 1, 8193, 10), SwfParseResult::TooLarge, 0},
        {"taller than 8192 pixels", Header(12 << 8, 1, 10, 9000), SwfParseResult::TooLarge, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSwfStage stage;
        EXPECT_EQ(stage.Load(c.bytes.data(), c.bytes.size()), c.result);
        if (c.result != SwfParseResult::Ok)
            continue;
        EXPECT_EQ(static_cast<int>(stage.Movie()->root.frames.size()), c.frames);
        for (int i = 0; i < 3; ++i)
            stage.FrameAdvance();
        EXPECT_GE(stage.CurrentFrame(), 0);
        if (c.frames == 0) {
            EXPECT_FALSE(stage.Playing());  // nothing to wait for
        }
    }
    CRecordingPlayer player;
    player.Open(oneFrame.Movie(100, 100, 0, 2));
    // A frame rate of 0 must still start the timers, once, and with these arguments; counting the
    // bare name would not check them.
    EXPECT_EQ(player.Count("StartTimers 1000 400"), 1);
}

// One movie per hostile definition, then what the dictionary holds.
struct HostileCase {
    const char* name;
    // Adds the case's tags only. The test appends ShowFrame and End, so whatever is placed here
    // lands in frame 0.
    std::function<void(CSwfFixtureWriter&)> write;
    // Runs only after the movie has loaded: a bad definition is to be dropped by itself, without
    // refusing the rest of the movie.
    std::function<void(const SwfMovie&)> check;
};

void TagWithBody(CSwfFixtureWriter& w, int code, std::vector<uint8_t> body) { w.Tag(code, body); }

const HostileCase kHostile[] = {
    {"a sprite that places itself",
     [](CSwfFixtureWriter& w) {
         CSwfFixtureWriter inner;
         // This names the very sprite that encloses it. If the tag were kept, creating the sprite
         // would mean creating another inside it, without end.
         inner.Place(2, 1);
         inner.ShowFrame();
         inner.End();
         w.Sprite(2, inner, 1);
         w.Place(2, 1);
     },
     [](const SwfMovie& m) { EXPECT_TRUE(m.Find(2)->sprite->frames[0].displayTags.empty()); }},
    {"an undefined character placed",
     [](CSwfFixtureWriter& w) { w.Place(40, 1); },
     [](const SwfMovie& m) { EXPECT_TRUE(m.root.frames[0].displayTags.empty()); }},
    {"a bitmap whose size overflows",
     [](CSwfFixtureWriter& w) { TagWithBody(w, 20, {1, 0, 5, 0xFF, 0xFF, 0xFF, 0xFF, 0x78, 0x9C, 0x03, 0, 0, 0, 0, 1}); },
     [](const SwfMovie& m) { EXPECT_EQ(m.Find(1), nullptr); }},
    {"a bitmap that does not inflate to its size",
     [](CSwfFixtureWriter& w) {
         CSwfFixtureWriter small;
         // The pixel data inflates to a single pixel, while the size patched in below asks for
         // two.
         small.Bitmap(1, 5, 1, 1, {0xFF00FF00});
         std::vector<uint8_t> tag = small.Tags();
         tag[2 + 5] = 2;  // now 2 x 1 pixels
         // The first 2 bytes are dropped because Tag writes a header of its own. They are the
         // whole old header only while the body stays under 63 bytes, as it does for one pixel.
         w.Tag(20, std::vector<uint8_t>(tag.begin() + 2, tag.end()));
     },
     [](const SwfMovie& m) { EXPECT_EQ(m.Find(1), nullptr); }},
    {"an unknown bitmap format",
     [](CSwfFixtureWriter& w) {
         CSwfFixtureWriter small;
         small.Bitmap(1, 5, 1, 1, {0xFF00FF00});
         std::vector<uint8_t> tag = small.Tags();
         // The format byte comes right after the 16-bit id, at offset 2 of the body.
         tag[2 + 2] = 4;
         w.Tag(20, std::vector<uint8_t>(tag.begin() + 2, tag.end()));
     },
     [](const SwfMovie& m) { EXPECT_EQ(m.Find(1), nullptr); }},
    {"a redefined id keeps the first definition",
     [](CSwfFixtureWriter& w) {
         // The two shapes differ in colour, so a red of 1 or 4 tells which definition was kept.
         w.Shape(1, SolidRect(0, 0, 100, 100, {1, 2, 3}));
         w.Shape(1, SolidRect(0, 0, 100, 100, {4, 5, 6}));
     },
     [](const SwfMovie& m) { EXPECT_EQ(m.Find(1)->shape.fills[0].color.r, 1); }},
    {"a style index past the table",
     [](CSwfFixtureWriter& w) {
         FixtureShape shape = SolidRect(0, 0, 100, 100, {1, 2, 3});
         shape.AddRect(0, 0, 50, 50, 1, 1);
         shape.steps[0].fill1 = 1;
         FixtureShape wrong = shape;
         // An index must fit the bits written for it. One fill needs 1 bit, which cannot hold 3;
         // two fills need 2 bits, which can, and 3 is then one past the table.
         wrong.fills.push_back(wrong.fills[0]);  // two fills: index bits 2
         wrong.steps.push_back({FixtureStep::Style, 0, 0, 0, 0, 3, 3, -1});
         wrong.steps.push_back({FixtureStep::Line, 10, 10});
         w.Shape(1, wrong);
         // Placed so that the Exercise call in the test also draws the shape with the bad index.
         w.Place(1, 1);
     },
     [](const SwfMovie& m) {
         // The load keeps the index as it was read, so drawing code has to compare it with the
         // table's size before using it.
         const RasterShape& shape = m.Find(1)->shape;
         EXPECT_EQ(shape.edges.back().fill1, 3);  // drawn as nothing by the rasteriser
     }},
    {"a glyph past its font",
     [](CSwfFixtureWriter& w) {
         FixtureShape glyph;
         glyph.AddRect(0, -512, 512, 0, 1);
         w.Font(3, {glyph});
         // The font has one glyph, index 0, and the run asks for index 5. The text itself must
         // still be defined, only without outlines.
         w.Text(4, {{3, {0, 0, 0}, 0, 0, 200, {{5, 100}}}});
     },
     [](const SwfMovie& m) { EXPECT_TRUE(m.Find(4)->shape.edges.empty()); }},
    {"a button showing an undefined character",
     [](CSwfFixtureWriter& w) { w.Button2(5, {{15, 77, 1}}, {}); },
     [](const SwfMovie& m) { EXPECT_TRUE(m.Find(5)->button->records.empty()); }},
    {"a tag longer than the movie",
     [](CSwfFixtureWriter& w) {
         w.Shape(1, SolidRect(0, 0, 100, 100, {1, 2, 3}));
         w.Tag(2, std::vector<uint8_t>(100, 0));
         std::vector<uint8_t>& tags = const_cast<std::vector<uint8_t>&>(w.Tags());
         // The tag still declares 100 bytes but 50 are left. The ShowFrame and End that the test
         // appends add 4, so they fall inside the cut tag's claimed body and no frame is ever
         // read, while the shape before it survives.
         tags.resize(tags.size() - 50);
     },
     [](const SwfMovie& m) {
         EXPECT_NE(m.Find(1), nullptr);
         EXPECT_TRUE(m.root.frames.empty());
     }},
};

TEST(SwfMalformed, HostileDefinitionsAreSkipped)
{
    for (const HostileCase& c : kHostile) {
        SCOPED_TRACE(c.name);
        CSwfFixtureWriter w;
        c.write(w);
        w.ShowFrame();
        w.End();
        std::vector<uint8_t> bytes = w.Movie(100, 100);
        CSwfStage stage;
        ASSERT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
        c.check(*stage.Movie());
        // Loads the same bytes again in a new stage, to play, click and draw what the check has
        // only looked at.
        Exercise(bytes);
    }
}

TEST(SwfMalformed, SpriteNestingIsBounded)
{
    // Each sprite places the one before it: 100 levels deep.
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 100, 100, {1, 2, 3}));
    for (uint16_t id = 2; id <= 101; ++id) {
        CSwfFixtureWriter inner;
        // Every level uses the same instance name, so the loop below can walk down by asking each
        // clip for "n".
        inner.Place(id - 1, 1, {}, "n");
        inner.ShowFrame();
        inner.End();
        w.Sprite(id, inner, 1);
    }
    w.Place(101, 1, {}, "n");
    w.ShowFrame();
    w.End();
    std::vector<uint8_t> bytes = w.Movie(100, 100);
    CSwfStage stage;
    ASSERT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
    int depth = 0;
    for (CSwfClip* clip = stage.Root(); clip != nullptr; clip = clip->FindChild("n"))
        ++depth;
    // The count includes the root, hence the 1 on top of the allowed levels.
    EXPECT_EQ(depth, CSwfClip::kMaxNesting + 1);
    // The only shape sits below the hundredth sprite, past the limit, so nothing is left to draw.
    EXPECT_TRUE(stage.DrawList().empty());
}

TEST(SwfMalformed, SpriteFanOutIsBounded)
{
    // Each sprite places the one before it ten times: 10^12 clips asked for.
    CSwfFixtureWriter w;
    w.Shape(1, SolidRect(0, 0, 100, 100, {1, 2, 3}));
    for (uint16_t id = 2; id <= 13; ++id) {
        CSwfFixtureWriter inner;
        for (uint16_t depth = 1; depth <= 10; ++depth)
            inner.Place(id - 1, depth);
        inner.ShowFrame();
        // The second frame gives the FrameAdvance below something to do in the nested sprites too.
        inner.ShowFrame();
        inner.End();
        w.Sprite(id, inner, 2);
    }
    w.Place(13, 1);
    w.ShowFrame();
    w.End();
    std::vector<uint8_t> bytes = w.Movie(100, 100);
    CSwfStage stage;
    ASSERT_EQ(stage.Load(bytes.data(), bytes.size()), SwfParseResult::Ok);
    stage.SetPlayerRect({0, 0, 100, 100});
    stage.FrameAdvance();
    // Both checks are needed: the limit must hold, and reaching it must shorten the list, not
    // empty it.
    EXPECT_LE(stage.DrawList().size(), CSwfStage::kMaxDrawItems);
    EXPECT_FALSE(stage.DrawList().empty());
}

// Bits come from the high end of each byte. 0xB5 is 10110101: the first three give 5, and the
// other five, read as signed, give -16 + 5 = -11. String starts at a byte boundary, so the 7
// unread bits of 0x80 are skipped.
TEST(SwfBitReader, BoundedReads)
{
    const uint8_t data[] = {0xB5, 0x0F, 0x80, 0x41, 0x42, 0x00, 0x43};
    CSwfBitReader in(data, sizeof data);
    EXPECT_EQ(in.Bits(3), 5u);           // 101
    EXPECT_EQ(in.SignedBits(5), -11);    // 10101
    EXPECT_EQ(in.U8(), 0x0F);
    EXPECT_EQ(in.SignedBits(1), -1);
    EXPECT_EQ(in.String(), "AB");
    EXPECT_FALSE(in.Failed());
    // One byte is left and five are asked for. Both readers fail, and the failure lasts: later
    // reads give 0 and nothing counts as remaining, although that byte was never read.
    CSwfBitReader rest = in.Sub(5);
    EXPECT_TRUE(in.Failed());
    EXPECT_TRUE(rest.Failed());
    EXPECT_EQ(in.U16(), 0);
    EXPECT_EQ(in.Remaining(), 0u);
    // "AB" with no closing zero gives an empty string, not the part that was there. The three-byte
    // U32 below likewise gives 0 and no partial value.
    CSwfBitReader unterminated(data + 3, 2);
    EXPECT_EQ(unterminated.String(), "");
    EXPECT_TRUE(unterminated.Failed());
    CSwfBitReader shortWord(data, 3);
    EXPECT_EQ(shortWord.U32(), 0u);
    EXPECT_TRUE(shortWord.Failed());
}

// Writes the seed corpus of the fuzz target into $QMX_SWF_SEED_DIR; run
// with --gtest_also_run_disabled_tests when the samples change.
TEST(SwfMalformed, DISABLED_WriteSeedCorpus)
{
    const char* folder = std::getenv("QMX_SWF_SEED_DIR");
    // Has to stop the test here, because the path below cannot be built from a null pointer.
    ASSERT_NE(folder, nullptr);
    for (const SampleMovie& sample : SampleMovies()) {
        // The folder must exist already, as opening a stream does not create it. Files of the same
        // name are replaced.
        std::ofstream out(std::string(folder) + "/" + sample.name + ".swf", std::ios::binary);
        out.write(reinterpret_cast<const char*>(sample.bytes.data()), std::streamsize(sample.bytes.size()));
    }
}

}  // namespace
