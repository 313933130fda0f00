// The plain rules of the Explorer and Navigator windows, apart from their
// windows: the window-state block inside a 670-byte window-option record
// (read and written field by field, little-endian, at fixed offsets), the
// size rule that limits a restored window, and which bar a style command
// shows, with the Close button and Preview button rules.
#pragma once

#include "app/base/WindowOptionRecord.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

// The two window kinds of one window logic.
enum class BrowseKind { explorer, navigator };

// Preview placements: the arrangement that holds the files and the preview.
enum PreviewPlacement
{
    PP_BELOW = 0,
    PP_BESIDE = 1,
    PP_NONE = 2,
    PP_UNSET = 5,   // before the first placement
};

// Action bar styles (any other value: no bar) and navigation bar styles (2
// and any other value: no bar).
enum ActionBarStyle { AB_CAPTIONED = 0, AB_LARGE = 1, AB_SMALL = 2, AB_HIDDEN = 3, AB_NONE = 4 };
enum NavigationBarStyle { NB_LONG = 0, NB_SHORT = 1, NB_NONE = 2, NB_HIDDEN = 3 };

// The three splitters' first column or row: current and minimum size.
struct SplitterSize
{
    int32_t current = 0;
    int32_t minimum = 0;
    bool operator==(const SplitterSize&) const = default;
};

// The window-state block. Offsets from the record's start:
//   0x08 int 6 (written), 0x10 action bar style, 0x14 navigation bar style,
//   0x18 reserved byte, 0x19 preferred placement, 0x1D current placement,
//   0x21 tree panel shown, 0x22 three sort keys, 0x3A char[260] location
//   path, 0x13E byte 0 (written), 0x242 WINDOWPLACEMENT (44 bytes),
//   0x26E tree, 0x276 beside, 0x27E below splitter sizes, 0x286 the files
//   view's own state (six ints).
struct WindowStateBlock
{
    static constexpr size_t kMarkOffset = 0x08;
    static constexpr size_t kActionStyleOffset = 0x10;
    static constexpr size_t kNavigationStyleOffset = 0x14;
    static constexpr size_t kReservedOffset = 0x18;
    static constexpr size_t kPreferredOffset = 0x19;
    static constexpr size_t kCurrentOffset = 0x1D;
    static constexpr size_t kTreeOffset = 0x21;
    static constexpr size_t kSortKeysOffset = 0x22;
    static constexpr size_t kPathOffset = 0x3A;
    static constexpr size_t kPathEndOffset = 0x13E;
    static constexpr size_t kPlacementOffset = 0x242;
    static constexpr size_t kPlacementLength = 44;
    static constexpr size_t kSplittersOffset = 0x26E;
    static constexpr size_t kViewStateOffset = 0x286;
    static constexpr size_t kViewStateInts = 6;

    int32_t actionStyle = AB_NONE;
    int32_t navigationStyle = NB_NONE;
    uint8_t reserved = 0;
    int32_t preferredPlacement = PP_BESIDE;
    int32_t currentPlacement = PP_UNSET;
    uint8_t treeShown = 0;
    std::array<int32_t, 3> sortKeys{};
    std::string path;
    WINDOWPLACEMENT placement{};
    SplitterSize tree, beside, below;
    std::array<int32_t, kViewStateInts> viewState{};
};

// Writes the block into the record (the header's version and size stay as
// they are).
void WriteWindowState(const WindowStateBlock& block, WindowOptionRecord& record);
// Reads the block; false, with the block untouched, unless the record
// carries version 2 and size 670.
bool ReadWindowState(const WindowOptionRecord& record, WindowStateBlock& block);

// A restored splitter size kept inside the window's extent.
SplitterSize ClampSplitterSize(SplitterSize size, int extent);

// The size rule's inputs: the styles and what the folder list measured.
struct SizeRuleInput
{
    BrowseKind kind;
    int actionStyle;
    int navigationStyle;
    int contentWidth;   // 0 while not known
    int rowCount;
    int rowHeight;
};

// The largest restored width and height; a width of 0 sets no limit (an
// Explorer without bars whose folder list has not measured yet).
SIZE WindowSizeLimit(const SizeRuleInput& input);
// The rectangle cut at its right or bottom edge to the limit.
RECT LimitWindowRect(RECT rect, SIZE limit);
// The first column or row of a splitter: a third, at least 20.
int FirstPaneSize(int extent);

// Tool bar resources of the action bars by style, and of the navigation bars.
constexpr UINT kActionBarIds[3] = {656, 658, 654};
constexpr UINT kShortNavigationBar = 674;
constexpr UINT kLongNavigationBar = 672;

// Index (0 Captioned, 1 Large, 2 Small) of the action bar a style shows in a
// window of the kind; -1 for none (always in the Navigator, which has none).
int ShownActionBar(BrowseKind kind, int style);
// The navigation bar's tool bar resource of a style; 0 for none.
UINT ShownNavigationBar(int style);
// Whether the navigation bar's Close button is a separator: unless the
// action bar is hidden.
bool CloseButtonIsSeparator(int actionStyle);

// The style of a bar-style command; -1 for another command.
int ActionStyleOfCommand(UINT command);
int NavigationStyleOfCommand(UINT command);

// The placement the Preview button goes to: none while a preview is shown,
// else the preferred one (the last of beside or below chosen).
int PreviewButtonPlacement(int currentPlacement, int preferredPlacement);

// The window's own commands.
enum BrowseCommand : UINT
{
    ID_BROWSE_NEW_NAVIGATOR = 57600,   // Ctrl+N, Navigator only
    ID_BROWSE_OPEN = 57601,
    ID_BROWSE_NEW_WINDOW = 57648,      // the main frame's, on the Navigator's File menu
    ID_BROWSE_CLOSE = 32951,
    ID_BROWSE_PARENT = 32774,
    ID_REUSE_WINDOWS = 33062,
    ID_PREVIEW_INITIATE = 33071,
    ID_PREVIEW_NEXT = 33087,
    ID_PREVIEW_PREVIOUS = 33088,
    ID_PREVIEW_UPDATE = 33095,
    ID_PREVIEW_CLEAR = 33100,
    ID_TREE_PANEL = 33211,
    ID_ACTION_CAPTIONED = 33152,
    ID_ACTION_LARGE = 33153,
    ID_ACTION_SMALL = 33154,
    ID_ACTION_HIDE = 33184,
    ID_NAVIGATION_LONG = 33185,
    ID_NAVIGATION_SHORT = 33186,
    ID_NAVIGATION_HIDE = 33187,
    ID_ARRANGE_TYPE = 32776,
    ID_ARRANGE_NAME = 32777,
    ID_ARRANGE_DATE = 32778,
    ID_ARRANGE_SIZE = 32780,
    ID_ARRANGE_KEENPACK = 32995,
    ID_SHOW_CONTROL_PANEL = 33022,
    ID_SHOW_APP_BAR = 33011,
    ID_FAVORITES = 33028,
    ID_VIRUS_SCAN = 33049,
    ID_CREATE_DESKTOP_SHORTCUT = 33055,
    ID_BROWSE_DELETE = 104,
    ID_FOLDER_COMBO_SLOT = 33169,      // the first navigation button, the combo's place
    ID_FOLDER_COMBO = 110,
};

// The SortKey of an "Arrange by" command; 0 for another command.
int ArrangeSortKey(UINT command);
