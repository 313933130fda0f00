// The window-state record's codec and the record loop over the bytes after
// the settings block: where each field lands, which records are refused.
#include "app/base/FrameStateRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using Bytes = std::array<uint8_t, FrameStateRecord::kSize>;

// Fills in the three things IsUsableFrameStateRecord depends on: type, terminated path and
// placement length. snprintf cuts an overlong path and still ends it with a NUL, so only the type
// passed in can make the result unusable.
FrameStateRecord Usable(int32_t type, const char* path = "")
{
    FrameStateRecord record;
    record.type = type;
    std::snprintf(record.path.data(), record.path.size(), "%s", path);
    record.placement.length = FrameStateRecord::kPlacementLength;
    return record;
}

// Puts the encoded record directly behind the previous one, without padding, which is the layout
// ReadFrameStateRecords steps through.
void Append(std::vector<uint8_t>& bytes, const FrameStateRecord& record)
{
    Bytes encoded = EncodeFrameStateRecord(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
}

} // namespace

TEST(FrameStateRecord, EachIntFieldLandsAtItsOffset)
{
    struct Case
    {
        size_t offset;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*set)(FrameStateRecord&, int32_t);
    };
    // Arrays and rectangles are sampled at their first and last element, which fixes the stride
    // between them: sortKeys[3] lies at 540 + 3 * 4 = 552, and keenpackFilters[5] at 632 + 5 * 4 =
    // 652.
    const Case cases[] = {
        {0, [](FrameStateRecord& r, int32_t v) { r.type = v; }},
        {4, [](FrameStateRecord& r, int32_t v) { r.unread4 = v; }},
        {528, [](FrameStateRecord& r, int32_t v) { r.toolBarVisible = v; }},
        {532, [](FrameStateRecord& r, int32_t v) { r.statusBarVisible = v; }},
        {536, [](FrameStateRecord& r, int32_t v) { r.folderNode = v; }},
        {540, [](FrameStateRecord& r, int32_t v) { r.sortKeys[0] = v; }},
        {552, [](FrameStateRecord& r, int32_t v) { r.sortKeys[3] = v; }},
        {556, [](FrameStateRecord& r, int32_t v) { r.placement.length = v; }},
        {560, [](FrameStateRecord& r, int32_t v) { r.placement.flags = v; }},
        {564, [](FrameStateRecord& r, int32_t v) { r.placement.showCmd = v; }},
        {568, [](FrameStateRecord& r, int32_t v) { r.placement.minX = v; }},
        {572, [](FrameStateRecord& r, int32_t v) { r.placement.minY = v; }},
        {576, [](FrameStateRecord& r, int32_t v) { r.placement.maxX = v; }},
        {580, [](FrameStateRecord& r, int32_t v) { r.placement.maxY = v; }},
        {584, [](FrameStateRecord& r, int32_t v) { r.placement.normal.left = v; }},
        {596, [](FrameStateRecord& r, int32_t v) { r.placement.normal.bottom = v; }},
        {600, [](FrameStateRecord& r, int32_t v) { r.dockedWidth = v; }},
        {604, [](FrameStateRecord& r, int32_t v) { r.dockVisible = v; }},
        {608, [](FrameStateRecord& r, int32_t v) { r.splitterState = v; }},
        {612, [](FrameStateRecord& r, int32_t v) { r.layoutState = v; }},
        {616, [](FrameStateRecord& r, int32_t v) { r.listRect.left = v; }},
        {628, [](FrameStateRecord& r, int32_t v) { r.listRect.bottom = v; }},
        {632, [](FrameStateRecord& r, int32_t v) { r.keenpackFilters[0] = v; }},
        {652, [](FrameStateRecord& r, int32_t v) { r.keenpackFilters[5] = v; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        FrameStateRecord record;
        // Four different bytes expose a wrong byte order, and the set top bit makes the number
        // negative, so a decoder that loses the sign fails as well.
        c.set(record, static_cast<int32_t>(0x81020304));
        Bytes bytes = EncodeFrameStateRecord(record);
        Bytes expected{};
        expected[c.offset] = 0x04;
        expected[c.offset + 1] = 0x03;
        expected[c.offset + 2] = 0x02;
        expected[c.offset + 3] = 0x81;
        // All bytes are compared, not just the four of the field, so a setter that reaches a
        // second place or a default that is not zero also fails.
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(DecodeFrameStateRecord(bytes), record);
    }
}

TEST(FrameStateRecord, TextFieldsFillTheirWholeSpan)
{
    // Both texts span 260 bytes, 8 to 267 and 268 to 527. The zeros between the first and last
    // mark would stop a copy that ends at a NUL, so the codec has to carry the whole buffer.
    FrameStateRecord record;
    record.path.front() = 'a';
    record.path.back() = 'b';
    record.unread268.front() = 'c';
    record.unread268.back() = 'd';
    Bytes bytes = EncodeFrameStateRecord(record);
    Bytes expected{};
    expected[8] = 'a';
    expected[267] = 'b';
    expected[268] = 'c';
    expected[527] = 'd';
    EXPECT_EQ(bytes, expected);
}

TEST(FrameStateRecord, EveryByteSurvivesDecodeAndEncode)
{
    // 7 shares no factor with 256, so the pattern runs through every byte value before it repeats,
    // and swapped or dropped neighbours show. Most fields become nonsense here: decoding must keep
    // them as they are and leave judging to IsUsableFrameStateRecord.
    Bytes bytes;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    EXPECT_EQ(EncodeFrameStateRecord(DecodeFrameStateRecord(bytes)), bytes);
}

TEST(FrameStateRecord, UsableOnlyWithKnownTypeTerminatedPathAndPlacementLength)
{
    struct Case
    {
        const char* name;
        void (*spoil)(FrameStateRecord&);
        bool usable;
    };
    // Each case changes one property of a record that is otherwise usable, so a failure points to
    // a single check.
    const Case cases[] = {
        {"as made", [](FrameStateRecord&) {}, true},
        {"type 5", [](FrameStateRecord& r) { r.type = 5; }, true},
        {"type 0", [](FrameStateRecord& r) { r.type = 0; }, false},
        {"type 6", [](FrameStateRecord& r) { r.type = 6; }, false},
        {"negative type", [](FrameStateRecord& r) { r.type = -1; }, false},
        {"path filling its buffer", [](FrameStateRecord& r) { r.path.fill('x'); }, false},
        {"path ending on the last byte",
         [](FrameStateRecord& r) {
             // 259 characters with the NUL in the last of the 260 bytes are the longest path that
             // still passes.
             r.path.fill('x');
             r.path.back() = 0;
         },
         true},
        {"placement length 0", [](FrameStateRecord& r) { r.placement.length = 0; }, false},
        {"placement length 45", [](FrameStateRecord& r) { r.placement.length = 45; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStateRecord record = Usable(FrameStateRecord::typeMainFrame);
        c.spoil(record);
        EXPECT_EQ(IsUsableFrameStateRecord(record), c.usable);
    }
}

TEST(FrameStateRecord, LoopSkipsUnusableRecordsAndStopsAtAShortTail)
{
    std::vector<uint8_t> bytes;
    Append(bytes, Usable(FrameStateRecord::typeNavigator, "C:\\Data"));
    // Type 9 is refused, but the loop must still step over the whole record, or the archive record
    // behind it would be read from the wrong offset.
    FrameStateRecord unknown = Usable(9);
    Append(bytes, unknown);
    Append(bytes, Usable(FrameStateRecord::typeArchive, "C:\\a.zip"));
    // A whole usable record cut to 300 bytes must not be taken.
    Bytes tail = EncodeFrameStateRecord(Usable(FrameStateRecord::typeMainFrame));
    bytes.insert(bytes.end(), tail.begin(), tail.begin() + 300);

    std::vector<FrameStateRecord> seen;
    size_t handed = ReadFrameStateRecords(bytes, [&](const FrameStateRecord& r) { seen.push_back(r); });
    // The result counts the records given to the callback, so the skipped one is not in it.
    EXPECT_EQ(handed, 2u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Usable(FrameStateRecord::typeNavigator, "C:\\Data"));
    EXPECT_EQ(seen[1], Usable(FrameStateRecord::typeArchive, "C:\\a.zip"));
}

TEST(FrameStateRecord, LoopOverNothingOrLessThanARecordHandsNothing)
{
    // 655 is one byte short of a record.
    for (size_t size : {0u, 1u, 655u}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes(size, 0);
        // A type takes four bytes, so the sizes 0 and 1 are left alone; indexing the empty vector
        // would be undefined.
        if (size >= 4)
            bytes[0] = 1;
        EXPECT_EQ(ReadFrameStateRecords(bytes, [](const FrameStateRecord&) { FAIL(); }), 0u);
    }
}

TEST(FrameStateRecord, MainFrameStartStateIsZeroWithBothBarsShown)
{
    // Type and placement length stay 0, so this state would not pass IsUsableFrameStateRecord
    // until both are filled in.
    Bytes expected{};
    expected[528] = 1;
    expected[532] = 1;
    EXPECT_EQ(EncodeFrameStateRecord(MainFrameStartState()), expected);
}
