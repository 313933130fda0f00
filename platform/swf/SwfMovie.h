// A parsed movie: its header, its character dictionary and its root
// timeline. Everything here is plain data that CSwfParser fills from the
// bytes and the stage (CSwfStage) plays; nothing points outside the movie,
// and every character a timeline, a button or a fill names was defined
// before it, so following the references always ends.
#pragma once

#include "SwfRaster.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Labels and clip names compare without case for the letters a to z.
bool SwfNamesEqual(const std::string& a, const std::string& b);

// One action of a DoAction tag or a button condition, its operands decoded.
struct SwfAction {
    enum Code : uint8_t {
        NextFrame = 0x04,
        PrevFrame = 0x05,
        Play = 0x06,
        Stop = 0x07,
        GotoFrame = 0x81,
        GetURL = 0x83,
        WaitForFrame = 0x8A,
        SetTarget = 0x8B,
        GoToLabel = 0x8C,
    };
    uint8_t code = 0;
    uint16_t frame = 0;      // GotoFrame, WaitForFrame
    uint8_t skipCount = 0;   // WaitForFrame
    std::string text;        // GoToLabel, SetTarget, the URL of GetURL
    std::string target;      // GetURL
};
using SwfActionList = std::vector<SwfAction>;

// A PlaceObject, PlaceObject2, RemoveObject or RemoveObject2 tag.
struct SwfDisplayTag {
    bool remove = false;
    uint16_t depth = 0;
    bool move = false;  // modifies what is at the depth
    bool hasCharacter = false;
    uint16_t characterId = 0;
    bool hasMatrix = false;
    RasterMatrix matrix;
    bool hasColorTransform = false;
    RasterColorTransform colorTransform;
    bool hasRatio = false;
    uint16_t ratio = 0;
    bool hasName = false;
    std::string name;
    bool mask = false;  // a clipping layer: masks are not drawn
};

struct SwfFrame {
    std::vector<SwfDisplayTag> displayTags;  // in the movie's order
    std::vector<SwfActionList> actions;      // one list per DoAction
    std::string label;
    bool hasBackground = false;
    RasterColor background;
};

struct SwfTimeline {
    std::vector<SwfFrame> frames;
    int FindLabel(const std::string& label) const;  // frame index, or -1
};

struct SwfButtonRecord {
    enum State : uint8_t { Up = 1, Over = 2, Down = 4, Hit = 8 };
    uint8_t states = 0;
    uint16_t characterId = 0;
    uint16_t depth = 0;
    RasterMatrix matrix;
    RasterColorTransform colorTransform;
};

// The transitions a button condition can name, as its flag bits.
enum SwfButtonTransition : uint16_t {
    IdleToOverUp = 0x0001,
    OverUpToIdle = 0x0002,
    OverUpToOverDown = 0x0004,
    OverDownToOverUp = 0x0008,
    OverDownToOutDown = 0x0010,
    OutDownToOverDown = 0x0020,
    OutDownToIdle = 0x0040,
    IdleToOverDown = 0x0080,
    OverDownToIdle = 0x0100,
};

struct SwfButtonCondition {
    uint16_t transitions = 0;
    uint8_t key = 0;  // engine key code 1..19 or ASCII 32..126; 0 none
    SwfActionList actions;
};

struct SwfButton {
    bool trackAsMenu = false;
    std::vector<SwfButtonRecord> records;
    std::vector<SwfButtonCondition> conditions;
};

enum class SwfCharacterKind { Shape, Sprite, Button, Font, Bitmap };

// A shape or a text is one RasterShape in twips; a font keeps its glyphs
// for the texts that follow it.
struct SwfCharacter {
    SwfCharacterKind kind = SwfCharacterKind::Shape;
    RasterShape shape;
    std::vector<RasterShape> glyphs;
    std::unique_ptr<SwfTimeline> sprite;
    std::unique_ptr<SwfButton> button;
    std::unique_ptr<RasterBitmap> bitmap;
};

struct SwfMovie {
    uint8_t version = 0;
    int xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // twips
    uint16_t frameRate = 0;                     // 8.8 fixed point
    uint16_t frameCount = 0;                    // as the header says
    SwfTimeline root;
    std::map<uint16_t, SwfCharacter> characters;

    int WidthPixels() const { return (xMax - xMin) / 20; }
    int HeightPixels() const { return (yMax - yMin) / 20; }
    const SwfCharacter* Find(uint16_t id) const;
    // The frame interval in ms: a rate of 0 plays at one frame a second.
    int FrameInterval() const;
};
