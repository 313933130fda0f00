/*
 * Converts the window-state records of the environment file between their fixed little-endian byte
 * form and a struct, and walks the run of records behind the settings block. Decoder and encoder
 * each pass their own pair of callbacks to one field visitor, so an offset is written down once.
 * The reader decodes each full-size slice, tests it and hands the usable ones on. The working copy
 * and the restore flag are only defined here; no function below touches them.
 */
#include "app/base/FrameStateRecord.h"

#include "zipformat/ByteOrder.h"

#include <algorithm>
#include <cstring>

FrameStateRecord g_FrameState;
int g_bRestoringEnvironment = 0;

namespace {

// One visit of every field at its offset, shared by the decoder and the
// encoder so the two cannot drift apart.
template <typename Record, typename IntField, typename TextField>
void VisitFields(Record& r, IntField intField, TextField textField)
{
    intField(0, r.type);
    intField(4, r.unread4);
    textField(8, r.path);
    textField(268, r.unread268);
    intField(528, r.toolBarVisible);
    intField(532, r.statusBarVisible);
    intField(536, r.folderNode);
    // Four keys fill 540 to 555, so the placement begins at 556; a longer array would run into it.
    for (size_t i = 0; i < r.sortKeys.size(); ++i)
        intField(540 + 4 * i, r.sortKeys[i]);
    auto& p = r.placement;
    intField(556, p.length);
    intField(560, p.flags);
    intField(564, p.showCmd);
    intField(568, p.minX);
    intField(572, p.minY);
    intField(576, p.maxX);
    intField(580, p.maxY);
    intField(584, p.normal.left);
    intField(588, p.normal.top);
    intField(592, p.normal.right);
    intField(596, p.normal.bottom);
    intField(600, r.dockedWidth);
    intField(604, r.dockVisible);
    intField(608, r.splitterState);
    intField(612, r.layoutState);
    intField(616, r.listRect.left);
    intField(620, r.listRect.top);
    intField(624, r.listRect.right);
    intField(628, r.listRect.bottom);
    // Six filters from 632: the last starts at 652 and ends at 656, which is exactly kSize.
    for (size_t i = 0; i < r.keenpackFilters.size(); ++i)
        intField(632 + 4 * i, r.keenpackFilters[i]);
}

} // namespace

FrameStateRecord DecodeFrameStateRecord(std::span<const uint8_t, FrameStateRecord::kSize> bytes)
{
    FrameStateRecord record;
    VisitFields(
        record, [&](size_t offset, int32_t& value) { value = static_cast<int32_t>(GetU32(bytes.data() + offset)); },
        [&](size_t offset, std::array<char, FrameStateRecord::kPathSize>& text) {
            // All 260 bytes are taken as they come, so the text may lack a NUL until
            // IsUsableFrameStateRecord has looked for one.
            std::memcpy(text.data(), bytes.data() + offset, text.size());
        });
    return record;
}

std::array<uint8_t, FrameStateRecord::kSize> EncodeFrameStateRecord(const FrameStateRecord& record)
{
    std::array<uint8_t, FrameStateRecord::kSize> bytes{};
    VisitFields(
        record,
        [&](size_t offset, const int32_t& value) { PutU32(bytes.data() + offset, static_cast<uint32_t>(value)); },
        [&](size_t offset, const std::array<char, FrameStateRecord::kPathSize>& text) {
            std::memcpy(bytes.data() + offset, text.data(), text.size());
        });
    return bytes;
}

bool IsUsableFrameStateRecord(const FrameStateRecord& record)
{
    bool knownType = record.type >= FrameStateRecord::typeMainFrame && record.type <= FrameStateRecord::typeArchive;
    bool pathEnds = std::find(record.path.begin(), record.path.end(), '\0') != record.path.end();
    return knownType && pathEnds && record.placement.length == FrameStateRecord::kPlacementLength;
}

FrameStateRecord MainFrameStartState()
{
    FrameStateRecord record;
    record.toolBarVisible = 1;
    record.statusBarVisible = 1;
    return record;
}

size_t ReadFrameStateRecords(std::span<const uint8_t> bytes,
                             const std::function<void(const FrameStateRecord&)>& onRecord)
{
    size_t handed = 0;
    // Each turn drops one record from the front, also after the continue: 1400 bytes give two
    // records and leave 88, which end the loop.
    for (; bytes.size() >= FrameStateRecord::kSize; bytes = bytes.subspan(FrameStateRecord::kSize)) {
        FrameStateRecord record = DecodeFrameStateRecord(bytes.first<FrameStateRecord::kSize>());
        if (!IsUsableFrameStateRecord(record))
            continue;
        onRecord(record);
        ++handed;
    }
    return handed;
}
