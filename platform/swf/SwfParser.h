// Reads an uncompressed ("FWS") movie into a SwfMovie.
//
// The parser is a state machine over one bounded bit reader:
//   Header   signature, version, length, frame rectangle, rate, count;
//            refuses what is not "FWS", over kMaxSwfMovieBytes, or wider
//            or taller than kMaxSwfStageSide pixels.
//   TagHead  a tag's code and length (short or long form); a length past
//            the data ends the movie there (what was read is kept).
//   TagBody  the tag over a sub-reader of exactly its length: definitions
//            (shapes, fonts, texts, bitmaps, buttons, sprites), display
//            tags, actions, labels and ShowFrame. A body that fails its
//            reads or names a character not yet defined is skipped; every
//            other tag (sounds included) is skipped by its length.
//   Sprite   a DefineSprite body runs TagHead/TagBody again over its own
//            span, taking only the tags a sprite may hold; a sprite inside
//            a sprite is skipped, so nesting is one level deep.
//   Done     the End tag or the end of the data.
// Work is bounded by the data: each step consumes bytes, and the frame and
// item budgets below bound what a hostile movie can make the parser hold.
#pragma once

#include "SwfBitReader.h"
#include "SwfMovie.h"

#include <cstddef>
#include <cstdint>

constexpr size_t kMaxSwfMovieBytes = 64u * 1024 * 1024;
constexpr int kMaxSwfStageSide = 8192;
// Frames of all timelines together, and edges, styles, display tags and
// actions together: far above any movie a person draws, low enough that
// a hostile one cannot hold gigabytes.
constexpr size_t kMaxSwfFrames = 64 * 1024;
constexpr size_t kMaxSwfItems = 4u * 1024 * 1024;

enum class SwfParseResult {
    Ok,
    NeedMore,   // header not complete yet
    NotSwf,     // not an uncompressed movie
    TooLarge,   // over the byte, stage, frame or item limits
};

class CSwfParser {
public:
    // The header alone, as soon as its bytes are there.
    static SwfParseResult ReadHeader(const uint8_t* data, size_t size, SwfMovie& movie);
    SwfParseResult Parse(const uint8_t* data, size_t size, SwfMovie& movie);

private:
    enum class State { TagHead, TagBody, Done };  // after the header

    bool ReadTags(CSwfBitReader& in, SwfTimeline& timeline, bool inSprite);
    void ReadTag(int code, CSwfBitReader& body, SwfFrame& frame, bool inSprite);
    void DefineShape(CSwfBitReader& body, int version);
    void DefineSprite(CSwfBitReader& body);
    void DefineButton2(CSwfBitReader& body);
    void DefineFont(CSwfBitReader& body, bool font2);
    void DefineText(CSwfBitReader& body, bool withAlpha);
    void DefineBitmap(CSwfBitReader& body, bool withAlpha);
    SwfActionList ReadActions(CSwfBitReader& in);
    bool Defined(uint16_t id) const { return m_movie->Find(id) != nullptr; }
    void Add(uint16_t id, SwfCharacter&& character);
    void Spend(size_t items) { m_items += items; }

    SwfMovie* m_movie = nullptr;
    size_t m_frames = 0;
    size_t m_items = 0;
    size_t m_bitmapPixels = 0;
};
