// FrameStateRecord: the 656-byte window-state record of the environment file,
// one per window to re-create at the next start. Decoded and encoded field by
// field, little-endian, at these offsets:
//   0 int window type (1 main frame, 2 Navigator, 3 Finder, 4 docked
//   Vaz Evedudavi, 5 archive window); 4 int (not read); 8 char[260] path;
//   268 char[260] (not read); 528 int tool bar visible; 532 int status bar
//   visible; 536 int catalogue folder node; 540 4 ints sort keys;
//   556 WINDOWPLACEMENT (44 bytes: length, flags, show command at 564,
//   min and max position, normal rectangle); 600 int docked width; 604 int
//   docking frame visible; 608 int; 612 int; 616 RECT; 632 6 ints Keenpack
//   view filters.
// Standard C++ only, so that the host-native fuzz build compiles it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

struct FrameStateRecord
{
    static constexpr size_t kSize = 656;
    static constexpr size_t kPathSize = 260;
    static constexpr int32_t kPlacementLength = 44;

    enum Type : int32_t
    {
        typeMainFrame = 1,
        typeNavigator = 2,
        typeFinder = 3,
        typeDockedVaz = 4,
        typeArchive = 5,
    };

    struct Rect
    {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect&) const = default;
    };
    // The WINDOWPLACEMENT as laid out on disk.
    struct Placement
    {
        int32_t length = 0;
        int32_t flags = 0;
        int32_t showCmd = 0;
        int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
        Rect normal;
        bool operator==(const Placement&) const = default;
    };

    int32_t type = 0;
    int32_t unread4 = 0;
    std::array<char, kPathSize> path{};
    std::array<char, kPathSize> unread268{};
    int32_t toolBarVisible = 0;
    int32_t statusBarVisible = 0;
    int32_t folderNode = 0;
    std::array<int32_t, 4> sortKeys{};
    Placement placement;
    int32_t dockedWidth = 0;
    int32_t dockVisible = 0;
    int32_t splitterState = 0; // 608
    int32_t layoutState = 0;   // 612
    Rect listRect;
    std::array<int32_t, 6> keenpackFilters{};

    bool operator==(const FrameStateRecord&) const = default;
};

FrameStateRecord DecodeFrameStateRecord(std::span<const uint8_t, FrameStateRecord::kSize> bytes);
std::array<uint8_t, FrameStateRecord::kSize> EncodeFrameStateRecord(const FrameStateRecord& record);

// A record the windows can be made from: a known type, the path terminated
// within its buffer, a placement of the Win32 length. Anything else would
// make a window from garbage, so the reader skips it.
bool IsUsableFrameStateRecord(const FrameStateRecord& record);

// The records in the bytes after the settings block: each usable one goes to
// onRecord in turn, unusable ones are skipped; a tail shorter than a record
// ends the loop. Returns how many were handed over.
size_t ReadFrameStateRecords(std::span<const uint8_t> bytes,
                             const std::function<void(const FrameStateRecord&)>& onRecord);

// What the main frame's start-up puts in the working copy: all zero, both
// bars visible.
FrameStateRecord MainFrameStartState();

// The working copy the windows take their layout from while they are
// re-created, and the flag that says a restore is running (1) or not (0).
extern FrameStateRecord g_FrameState;
extern int g_bRestoringEnvironment;
