// The state record through LoadState and SaveState: what is copied follows
// the record's size field, the size always comes back as 48, and an unsound
// field leaves the bar's value as it was.
#include "AppBarTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Gives a bar the bytes a derived window would read and takes what it would write.
class StateBar : public CAppBar
{
public:
    void Give(const std::vector<uint8_t>& bytes) { LoadState(bytes); }
    std::vector<uint8_t> Take() const
    {
        // The copy into a vector lets the tests check the length at run time and compare with
        // plain byte lists.
        auto bytes = SaveState();
        return {bytes.begin(), bytes.end()};
    }
};

// The defaults a derived bar sets before it loads: docked left, auto-hidden
// and on top, as the Zip List bar starts.
AppBarState Defaults()
{
    AppBarState s;
    s.edge = AppBarState::edgeLeft;
    s.autoHide = 1;
    s.alwaysOnTop = 1;
    s.dockedSize = {158, 48, 158, 48};
    s.floating = AppBarState::Rect{100, 100, 325, 400};
    return s;
}

// A record docked right, 200 wide, neither auto-hidden nor on top.
AppBarState Stored()
{
    // Each field set here differs from the one in Defaults(), so after a load the value tells
    // whether it came from the record or stayed from before.
    AppBarState s;
    s.edge = AppBarState::edgeRight;
    s.autoHide = 0;
    s.alwaysOnTop = 0;
    s.dockedSize = {200, 70, 200, 70};
    s.floating = AppBarState::Rect{40, 50, 300, 450};
    return s;
}

// The size field and the real length are set apart from each other, so a record can claim more or
// less than it holds. A shorter length cuts the encoded bytes; a longer one pads them with 0xAB,
// which would show if a load read past the fields.
std::vector<uint8_t> Bytes(const AppBarState& s, uint32_t sizeField, size_t length = AppBarState::kSize)
{
    AppBarState record = s;
    record.size = sizeField;
    auto encoded = EncodeAppBarState(record);
    std::vector<uint8_t> bytes(encoded.begin(), encoded.end());
    bytes.resize(length, 0xAB);
    return bytes;
}

// Takes the state by value, so the caller's copy stays as it was and calls can be nested inside
// Bytes().
template <typename Change>
AppBarState With(AppBarState s, Change change)
{
    change(s);
    return s;
}

struct LoadCase
{
    const char* name;
    std::vector<uint8_t> record;
    AppBarState expected;
};

// Pairs each record with the state a bar holding Defaults() must end up with. Fields are judged
// one by one: an unsound field falls back to its default while the sound ones around it are still
// taken.
std::vector<LoadCase> LoadCases()
{
    // The lambdas below refer to these two locals; With() runs them at once, before the function
    // returns.
    const AppBarState d = Defaults();
    const AppBarState r = Stored();
    return {
        {"full", Bytes(r, 48), r},
        {"long_size_field_60", Bytes(r, 60, 60), r},
        // size, edge, the two flags and the left size.
        {"short_size_field_20", Bytes(r, 20), With(d, [&](AppBarState& s) {
             // The 20 bytes end right after the first docked size, so the other three sizes and
             // the floating rectangle keep their defaults.
             s.edge = r.edge;
             s.autoHide = r.autoHide;
             s.alwaysOnTop = r.alwaysOnTop;
             s.dockedSize[0] = r.dockedSize[0];
         })},
        {"fewer_bytes_than_its_size_field", Bytes(r, 48, 12), With(d, [&](AppBarState& s) {
             // Twelve bytes hold the size, the edge and autoHide. alwaysOnTop would start at
             // offset 12, so it keeps its default although the size field claims 48: the shorter
             // of the two lengths counts.
             s.edge = r.edge;
             s.autoHide = r.autoHide;
         })},
        {"size_field_0", Bytes(r, 0), d},
        {"nothing", {}, d},
        {"edge_7", Bytes(With(r, [](AppBarState& s) { s.edge = 7; }), 48), With(r, [&](AppBarState& s) { s.edge = d.edge; })},
        {"edge_unknown", Bytes(With(r, [](AppBarState& s) { s.edge = -1; }), 48),
         With(r, [&](AppBarState& s) { s.edge = d.edge; })},
        {"floating_edge", Bytes(With(r, [](AppBarState& s) { s.edge = -2; }), 48), With(r, [](AppBarState& s) { s.edge = -2; })},
        {"flags_not_0_or_1", Bytes(With(r, [](AppBarState& s) { s.autoHide = 2; s.alwaysOnTop = 0xFFFFFFFF; }), 48),
         With(r, [&](AppBarState& s) { s.autoHide = d.autoHide; s.alwaysOnTop = d.alwaysOnTop; })},
        {"negative_size", Bytes(With(r, [](AppBarState& s) { s.dockedSize[2] = -5; }), 48),
         With(r, [&](AppBarState& s) { s.dockedSize[2] = d.dockedSize[2]; })},
        // Left and right against the width, top and bottom against the height.
        {"sizes_beyond_the_screen", Bytes(With(r, [](AppBarState& s) { s.dockedSize = {1025, 769, 1024, 768}; }), 48),
         With(r, [&](AppBarState& s) { s.dockedSize = {d.dockedSize[0], d.dockedSize[1], 1024, 768}; })},
        {"empty_floating_rectangle", Bytes(With(r, [](AppBarState& s) { s.floating = {10, 10, 10, 200}; }), 48),
         With(r, [&](AppBarState& s) { s.floating = d.floating; })},
        {"inverted_floating_rectangle", Bytes(With(r, [](AppBarState& s) { s.floating = {300, 300, 100, 100}; }), 48),
         With(r, [&](AppBarState& s) { s.floating = d.floating; })},
        {"floating_rectangle_off_the_work_area", Bytes(With(r, [](AppBarState& s) { s.floating = {2000, 100, 2200, 400}; }), 48),
         With(r, [&](AppBarState& s) { s.floating = d.floating; })},
        // The taskbar's strip (738 to 768) is outside the work area.
        {"floating_rectangle_on_the_taskbar", Bytes(With(r, [](AppBarState& s) { s.floating = {0, 738, 200, 768}; }), 48),
         With(r, [&](AppBarState& s) { s.floating = d.floating; })},
        {"floating_rectangle_partly_on_the_screen", Bytes(With(r, [](AppBarState& s) { s.floating = {-100, -50, 10, 400}; }), 48),
         With(r, [](AppBarState& s) { s.floating = {-100, -50, 10, 400}; })},
    };
}

class AppBarLoadTest : public testing::TestWithParam<LoadCase>
{
protected:
    // Built before the test body runs, so the fake shell is in place when the bar's constructor
    // asks for the taskbar's state.
    FakeShell m_shell;
};

TEST_P(AppBarLoadTest, TakesTheSoundFieldsTheSizeFieldCovers)
{
    StateBar bar;
    // Must come before the load, because fields the load rejects or doesn't reach keep what is set
    // here.
    bar.m_state = Defaults();
    bar.Give(GetParam().record);
    EXPECT_EQ(bar.State(), GetParam().expected);
    const std::vector<uint8_t> saved = bar.Take();
    // Stops the test on a wrong length, since the next check reads the first four bytes.
    ASSERT_EQ(saved.size(), 48u);
    // 0x30 is 48. The size is written afresh, even after a record that claimed 0, 20 or 60.
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 4), (std::vector<uint8_t>{0x30, 0, 0, 0}));
    auto expected = EncodeAppBarState(GetParam().expected);
    EXPECT_EQ(saved, std::vector<uint8_t>(expected.begin(), expected.end()));
}

// Each record's name becomes part of its test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Records, AppBarLoadTest, testing::ValuesIn(LoadCases()),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(AppBarStateTest, ANewBarSavesFloatingWithEverythingElseZero)
{
    FakeShell shell;
    StateBar bar;
    std::vector<uint8_t> expected(48, 0);
    expected[0] = 0x30;
    // 0xFE followed by three 0xFF bytes is -2 in little-endian order, the value of edgeFloat. It
    // is the one field besides the size that isn't zero.
    expected[4] = 0xFE;
    expected[5] = expected[6] = expected[7] = 0xFF;
    EXPECT_EQ(bar.Take(), expected);
    EXPECT_EQ(bar.m_nAppBarFlags, 7);
    EXPECT_EQ(bar.m_sizeStep.cx, 1);
    EXPECT_EQ(bar.m_sizeStep.cy, 1);
    EXPECT_EQ(bar.CurrentEdge(), AppBarState::edgeFloat);
    EXPECT_EQ(bar.m_bShown, 0);
}

TEST(AppBarStateTest, ANewBarReadsTheTaskbarsState)
{
    // The shell must exist before the bar. Nothing is called on the bar between its construction
    // and the check, so the constructor itself has to read the state.
    FakeShell shell(ABE_BOTTOM, ABS_AUTOHIDE | ABS_ALWAYSONTOP);
    StateBar bar;
    EXPECT_EQ(bar.m_uTaskbarState, static_cast<UINT>(ABS_AUTOHIDE | ABS_ALWAYSONTOP));
}

TEST(AppBarStateTest, FieldsSitLittleEndianAtTheirOffsets)
{
    AppBarState s;
    s.edge = AppBarState::edgeBottom;
    s.autoHide = 1;
    s.alwaysOnTop = 0;
    // The two bytes of each size differ from each other and from those of the other sizes, so a
    // swapped byte order or a swapped field changes the result. The -1 and 0x10000 below test the
    // sign and the third byte.
    s.dockedSize = {0x0102, 0x0304, 0x0506, 0x0708};
    s.floating = AppBarState::Rect{-1, 2, 0x10000, 4};
    const auto bytes = EncodeAppBarState(s);
    // The rows are 16 bytes each: the size, the edge and the two flags at 0 to 15, the docked
    // sizes from 16 and the floating rectangle from 32, 48 bytes in all.
    const std::vector<uint8_t> expected = {
        0x30, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
        0x02, 0x01, 0, 0, 0x04, 0x03, 0, 0, 0x06, 0x05, 0, 0, 0x08, 0x07, 0, 0,
        0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 1, 0, 4, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
    // Decoding the same bytes must give the state back, negative coordinate included.
    EXPECT_EQ(DecodeAppBarState(bytes), s);
}
} // namespace
