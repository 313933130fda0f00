/*
 * Turns the bytes of a movie into frames and a character dictionary, one tag at a time. Parse
 * checks the header and hands the rest to ReadTags, which cuts out each tag's body and lets
 * ReadTag either add to the frame being built or define a character through Add. Sprites go
 * through ReadTags a second time with their own timeline. A damaged tag costs just that tag, while
 * a spent budget stops the whole parse. The budgets are counters shared by the root and its
 * sprites, so they are reset only in Parse.
 */
#include "SwfParser.h"

#include "SwfBitmapDecoder.h"
#include "SwfRecords.h"

#include <cstring>

namespace {

// Codes without a name here reach the default of ReadTag and leave no trace in the movie.
enum TagCode {
    TagEnd = 0,
    TagShowFrame = 1,
    TagDefineShape = 2,
    TagPlaceObject = 4,
    TagRemoveObject = 5,
    TagSetBackgroundColor = 9,
    TagDefineFont = 10,
    TagDefineText = 11,
    TagDoAction = 12,
    TagDefineBitsLossless = 20,
    TagDefineShape2 = 22,
    TagPlaceObject2 = 26,
    TagRemoveObject2 = 28,
    TagDefineShape3 = 32,
    TagDefineText2 = 33,
    TagDefineButton2 = 34,
    TagDefineBitsLossless2 = 36,
    TagDefineSprite = 39,
    TagFrameLabel = 43,
    TagDefineFont2 = 48,
};

// Bitmaps of a movie together, in pixels (four bytes each).
constexpr size_t kMaxSwfBitmapBudget = 32u * 1024 * 1024;

// Tells ReadTag what to refuse inside a sprite. A new definition tag must be listed here as well
// as in ReadTag's switch, or sprites would start to accept it.
bool IsDefinition(int code)
{
    switch (code) {
    case TagDefineShape: case TagDefineShape2: case TagDefineShape3: case TagDefineFont:
    case TagDefineFont2: case TagDefineText: case TagDefineText2: case TagDefineBitsLossless:
    case TagDefineBitsLossless2: case TagDefineButton2: case TagDefineSprite:
        return true;
    default:
        return false;
    }
}

RasterMatrix Affine(double scale, double x, double y)
{
    RasterMatrix m;
    m.a = m.d = scale;
    m.tx = x;
    m.ty = y;
    return m;
}

void TransformPoint(const RasterMatrix& m, double& x, double& y)
{
    // The new x waits in nx because the line for y still needs the old one.
    double nx = m.a * x + m.c * y + m.tx;
    y = m.b * x + m.d * y + m.ty;
    x = nx;
}

}  // namespace

// Can be called again as bytes arrive: "FW" alone gives NeedMore, "FX" gives NotSwf at once. The
// movie's version, rate and count are written before the last checks, so they mean something only
// when the result is Ok.
SwfParseResult CSwfParser::ReadHeader(const uint8_t* data, size_t size, SwfMovie& movie)
{
    CSwfBitReader in(data, size);
    uint8_t sig[3] = {in.U8(), in.U8(), in.U8()};
    if (in.Failed())
        return std::memcmp(data, "FWS", size) == 0 ? SwfParseResult::NeedMore : SwfParseResult::NotSwf;
    if (std::memcmp(sig, "FWS", 3) != 0)
        return SwfParseResult::NotSwf;
    movie.version = in.U8();
    uint32_t length = in.U32();
    SwfRect frame = ReadSwfRect(in);
    movie.frameRate = in.U16();
    movie.frameCount = in.U16();
    if (in.Failed())
        return SwfParseResult::NeedMore;
    if (length > kMaxSwfMovieBytes)
        return SwfParseResult::TooLarge;
    movie.xMin = frame.xMin;
    movie.xMax = frame.xMax;
    movie.yMin = frame.yMin;
    movie.yMax = frame.yMax;
    // The differences are taken in long long so that extreme corners cannot overflow. The limit is
    // 8192 * 20 = 163840 twips a side; a frame of zero size passes, one with its corners swapped
    // does not.
    long long width = (long long)frame.xMax - frame.xMin, height = (long long)frame.yMax - frame.yMin;
    if (width < 0 || height < 0 || width > kMaxSwfStageSide * 20LL || height > kMaxSwfStageSide * 20LL)
        return SwfParseResult::TooLarge;
    return SwfParseResult::Ok;
}

SwfParseResult CSwfParser::Parse(const uint8_t* data, size_t size, SwfMovie& movie)
{
    // The movie is not emptied first. Pass a fresh one, since an id already in its dictionary
    // would keep its old character. The pointer is used by the methods below for as long as Parse
    // runs.
    m_movie = &movie;
    m_frames = m_items = m_bitmapPixels = 0;
    if (size > kMaxSwfMovieBytes)
        return SwfParseResult::TooLarge;
    SwfParseResult header = ReadHeader(data, size, movie);
    // Parse takes its data as complete, so a header that is cut short can no longer be finished
    // and the data is not a movie.
    if (header != SwfParseResult::Ok)
        return header == SwfParseResult::NeedMore ? SwfParseResult::NotSwf : header;
    // The tags start after the header's bytes, which ReadHeader checked.
    CSwfBitReader probe(data, size);
    probe.Skip(8);
    ReadSwfRect(probe);
    probe.Skip(4);
    uint32_t length = data[4] | data[5] << 8 | data[6] << 16 | uint32_t(data[7]) << 24;
    // The length in the header is only a hint: it is cut to the bytes at hand and raised to at
    // least the header's end, so the subtraction below cannot wrap. With 500 bytes, a length of
    // 400 and a header of 21, the tags get 379 bytes.
    size_t end = std::min<size_t>(size, std::max<size_t>(length, probe.Position()));
    CSwfBitReader in(data + probe.Position(), end - probe.Position());
    if (!ReadTags(in, movie.root, false))
        return SwfParseResult::TooLarge;
    return SwfParseResult::Ok;
}

// Fills timeline until the End tag or the end of the data. False means that a budget ran out, not
// that the data was damaged; damaged data ends the loop with true and keeps the frames read so
// far.
bool CSwfParser::ReadTags(CSwfBitReader& in, SwfTimeline& timeline, bool inSprite)
{
    SwfFrame frame;
    State state = State::TagHead;
    int code = 0;
    uint32_t length = 0;
    while (state != State::Done) {
        switch (state) {
        case State::TagHead: {
            uint16_t head = in.U16();
            // The upper ten bits are the code and the lower six the length: 0x0243 is code 9 with
            // 3 bytes. A low part of 0x3F announces a 32-bit length instead.
            code = head >> 6;
            length = head & 0x3F;
            if (length == 0x3F)
                length = in.U32();
            state = in.Failed() || length > in.Remaining() ? State::Done : State::TagBody;
            break;
        }
        case State::TagBody: {
            CSwfBitReader body = in.Sub(length);
            if (code == TagEnd) {
                state = State::Done;
                break;
            }
            if (code == TagShowFrame) {
                if (++m_frames > kMaxSwfFrames)
                    return false;
                // Tags collect in frame until ShowFrame closes it, so those after the last
                // ShowFrame never reach the timeline. The moved-from frame must be replaced by a
                // new one before the next tag writes to it.
                timeline.frames.push_back(std::move(frame));
                frame = SwfFrame();
            } else {
                ReadTag(code, body, frame, inSprite);
            }
            // Checked after each tag rather than in Spend, so a tag may overshoot the budget by
            // what it holds itself. DefineSprite also relies on this check to report its own
            // failure.
            if (m_items > kMaxSwfItems)
                return false;
            state = State::TagHead;
            break;
        }
        case State::Done:
            break;
        }
    }
    return true;
}

void CSwfParser::ReadTag(int code, CSwfBitReader& body, SwfFrame& frame, bool inSprite)
{
    // This stops a sprite within a sprite, and with it any deeper recursion of ReadTags.
    if (inSprite && IsDefinition(code))
        return;
    switch (code) {
    case TagDefineShape: DefineShape(body, 1); break;
    case TagDefineShape2: DefineShape(body, 2); break;
    case TagDefineShape3: DefineShape(body, 3); break;
    case TagDefineSprite: DefineSprite(body); break;
    case TagDefineButton2: DefineButton2(body); break;
    case TagDefineFont: DefineFont(body, false); break;
    case TagDefineFont2: DefineFont(body, true); break;
    case TagDefineText: DefineText(body, false); break;
    case TagDefineText2: DefineText(body, true); break;
    case TagDefineBitsLossless: DefineBitmap(body, false); break;
    case TagDefineBitsLossless2: DefineBitmap(body, true); break;
    case TagSetBackgroundColor: {
        RasterColor color = ReadSwfRgb(body);
        if (!body.Failed()) {
            frame.hasBackground = true;
            frame.background = color;
        }
        break;
    }
    case TagFrameLabel: {
        std::string label = body.String();
        // With several labels in one frame the last readable one stands.
        if (!body.Failed())
            frame.label = label;
        break;
    }
    case TagDoAction: {
        SwfActionList actions = ReadActions(body);
        // The extra one makes an empty list count too, as it still takes up an element in the
        // frame.
        Spend(actions.size() + 1);
        frame.actions.push_back(std::move(actions));
        break;
    }
    case TagPlaceObject: {
        SwfDisplayTag tag;
        tag.hasCharacter = true;
        tag.characterId = body.U16();
        tag.depth = body.U16();
        tag.hasMatrix = true;
        tag.matrix = ReadSwfMatrix(body);
        // The colour transform has no flag in this older tag; bytes left after the matrix are the
        // sign that it is there.
        if (!body.AtEnd()) {
            tag.hasColorTransform = true;
            tag.colorTransform = ReadSwfColorTransform(body, false);
        }
        // Dropping a tag whose character is unknown at this point is what keeps references
        // pointing backwards. A definition that comes later does not bring the tag back.
        if (!body.Failed() && Defined(tag.characterId)) {
            Spend(1);
            frame.displayTags.push_back(std::move(tag));
        }
        break;
    }
    case TagPlaceObject2: {
        SwfDisplayTag tag;
        // The flags say which fields are present, and those follow in the order read here. Each
        // must be read even if nobody uses it, or the ones after it would shift. Flags of 0x06,
        // for example, mean a character id and then a matrix.
        uint8_t flags = body.U8();
        tag.depth = body.U16();
        tag.move = (flags & 0x01) != 0;
        tag.hasCharacter = (flags & 0x02) != 0;
        if (tag.hasCharacter)
            tag.characterId = body.U16();
        tag.hasMatrix = (flags & 0x04) != 0;
        if (tag.hasMatrix)
            tag.matrix = ReadSwfMatrix(body);
        tag.hasColorTransform = (flags & 0x08) != 0;
        if (tag.hasColorTransform)
            tag.colorTransform = ReadSwfColorTransform(body, true);
        tag.hasRatio = (flags & 0x10) != 0;
        if (tag.hasRatio)
            tag.ratio = body.U16();
        tag.hasName = (flags & 0x20) != 0;
        if (tag.hasName)
            tag.name = body.String();
        // A clipping layer is kept out of the drawing (what it would clip is
        // drawn whole); clip actions after it are skipped.
        tag.mask = (flags & 0x40) != 0;
        if (!body.Failed() && (!tag.hasCharacter || Defined(tag.characterId))) {
            Spend(1);
            frame.displayTags.push_back(std::move(tag));
        }
        break;
    }
    case TagRemoveObject:
    case TagRemoveObject2: {
        SwfDisplayTag tag;
        tag.remove = true;
        // The older tag names the character before the depth. The id is read only to get past it,
        // as removal goes by depth alone.
        if (code == TagRemoveObject)
            body.U16();
        tag.depth = body.U16();
        if (!body.Failed()) {
            Spend(1);
            frame.displayTags.push_back(std::move(tag));
        }
        break;
    }
    default:
        break;  // skipped by its length
    }
}

void CSwfParser::Add(uint16_t id, SwfCharacter&& character)
{
    // The first definition of an id stands; later ones are ignored, so a
    // reference never changes what it meant when it was read.
    if (!Defined(id))
        m_movie->characters.emplace(id, std::move(character));
}

void CSwfParser::DefineShape(CSwfBitReader& body, int version)
{
    uint16_t id = body.U16();
    ReadSwfRect(body);
    SwfCharacter character;
    ReadSwfShapeWithStyles(body, version, *m_movie, character.shape);
    // Charged before the failure check, so shapes that are then thrown away use up budget as well.
    // The kind needs no setting, because Shape is the default.
    Spend(character.shape.edges.size() + character.shape.fills.size() + character.shape.lines.size() + 1);
    if (!body.Failed())
        Add(id, std::move(character));
}

void CSwfParser::DefineSprite(CSwfBitReader& body)
{
    uint16_t id = body.U16();
    body.U16();  // frame count: the ShowFrame tags are what counts
    if (body.Failed() || Defined(id))
        return;
    auto timeline = std::make_unique<SwfTimeline>();
    if (!ReadTags(body, *timeline, true)) {
        // ReadTag returns nothing, so the failure travels through the counter: pushing it over the
        // limit makes the outer ReadTags return false right after this tag. This is needed when
        // the frame budget ran out and m_items is still low.
        m_items = kMaxSwfItems + 1;
        return;
    }
    SwfCharacter character;
    character.kind = SwfCharacterKind::Sprite;
    character.sprite = std::move(timeline);
    // The id enters the dictionary only after the body was read. A sprite that places itself
    // therefore finds its own id undefined, and the tag is dropped, which rules out endless
    // nesting.
    Add(id, std::move(character));
}

// Serves DoAction tags and button conditions alike. It stops at a zero code, the end of the data
// or a record that runs past it, and returns the actions read until then.
SwfActionList CSwfParser::ReadActions(CSwfBitReader& in)
{
    SwfActionList actions;
    while (!in.AtEnd()) {
        SwfAction action;
        action.code = in.U8();
        if (action.code == 0)
            break;
        // Codes below 0x80 have no length and no operands; the next byte is already another
        // action.
        if (action.code < 0x80) {
            actions.push_back(action);
            continue;
        }
        uint16_t length = in.U16();
        CSwfBitReader data = in.Sub(length);
        if (in.Failed())
            break;
        switch (action.code) {
        case SwfAction::GotoFrame:
            action.frame = data.U16();
            break;
        case SwfAction::WaitForFrame:
            action.frame = data.U16();
            action.skipCount = data.U8();
            break;
        case SwfAction::GoToLabel:
        case SwfAction::SetTarget:
            action.text = data.String();
            break;
        case SwfAction::GetURL:
            action.text = data.String();
            action.target = data.String();
            break;
        default:
            break;
        }
        // Operands are read from their own span, so a record too short for them loses only itself
        // and the next one still starts in the right place. Unknown codes are kept with their
        // operands unread.
        if (!data.Failed())
            actions.push_back(std::move(action));
    }
    return actions;
}

void CSwfParser::DefineButton2(CSwfBitReader& body)
{
    uint16_t id = body.U16();
    auto button = std::make_unique<SwfButton>();
    button->trackAsMenu = (body.U8() & 0x01) != 0;
    body.U16();  // offset of the conditions: they follow the records
    while (!body.Failed()) {
        uint8_t flags = body.U8();
        if (flags == 0)
            break;
        SwfButtonRecord record;
        record.states = flags & 0x0F;
        record.characterId = body.U16();
        record.depth = body.U16();
        record.matrix = ReadSwfMatrix(body);
        record.colorTransform = ReadSwfColorTransform(body, true);
        // Only shapes, which include texts, are kept as button states. A record with another kind
        // of character is still read to its end, since the next one starts there.
        const SwfCharacter* shown = m_movie->Find(record.characterId);
        if (!body.Failed() && shown != nullptr && shown->kind == SwfCharacterKind::Shape)
            button->records.push_back(record);
    }
    while (!body.Failed() && !body.AtEnd()) {
        uint16_t size = body.U16();
        // The size counts its own two bytes, so 12 means 10 more; zero marks the last condition,
        // which takes all that is left. A size of 1 gives an empty reader, whose first reads fail
        // and end the loop.
        CSwfBitReader condition = size == 0 ? body.Sub(body.Remaining()) : body.Sub(size >= 2 ? size - 2 : 0);
        SwfButtonCondition entry;
        uint8_t first = condition.U8();
        uint8_t second = condition.U8();
        if (condition.Failed())
            break;
        // The first byte holds IdleToOverDown in its top bit down to
        // IdleToOverUp in its lowest; the second the key and OverDownToIdle.
        static const uint16_t kFirstByte[8] = {IdleToOverUp,     OverUpToIdle,      OverUpToOverDown,
                                               OverDownToOverUp, OverDownToOutDown, OutDownToOverDown,
                                               OutDownToIdle,    IdleToOverDown};
        for (int bit = 0; bit < 8; ++bit)
            if (first & (1 << bit))
                entry.transitions |= kFirstByte[bit];
        if (second & 1)
            entry.transitions |= OverDownToIdle;
        // A second byte of 0x1B sets OverDownToIdle by its lowest bit and leaves 0x1B >> 1 = 13 as
        // the key.
        entry.key = second >> 1;
        entry.actions = ReadActions(condition);
        Spend(entry.actions.size() + 1);
        button->conditions.push_back(std::move(entry));
        if (size == 0)
            break;
    }
    Spend(button->records.size() + 1);
    if (body.Failed())
        return;
    SwfCharacter character;
    character.kind = SwfCharacterKind::Button;
    character.button = std::move(button);
    Add(id, std::move(character));
}

void CSwfParser::DefineFont(CSwfBitReader& body, bool font2)
{
    uint16_t id = body.U16();
    bool wideOffsets = false;
    int count = 0;
    if (font2) {
        uint8_t flags = body.U8();
        wideOffsets = (flags & 0x08) != 0;
        body.U8();  // language
        body.Skip(body.U8());
        count = body.U16();
    }
    if (body.Failed())
        return;
    // Offsets count from the start of the offset table.
    CSwfBitReader table(body.Here(), body.Remaining());
    auto offset = [&]() -> size_t { return wideOffsets ? table.U32() : table.U16(); };
    size_t first = 0;
    std::vector<size_t> offsets;
    if (!font2) {
        // This form stores no glyph count. The first outline begins right after the table of
        // two-byte offsets, so a first offset of 6 means three glyphs. It is kept as an entry,
        // having been read already.
        first = offset();
        count = static_cast<int>(first / 2);
        offsets.push_back(first);
    }
    while (static_cast<int>(offsets.size()) < count && !table.Failed())
        offsets.push_back(offset());
    size_t end = body.Remaining();
    if (font2 && count > 0)
        end = offset();  // the code table
    // Past this check the table was read in full, so offsets has an entry for each glyph, and end
    // lies within the body.
    if (table.Failed() || end > body.Remaining())
        return;
    SwfCharacter character;
    character.kind = SwfCharacterKind::Font;
    for (int i = 0; i < count; ++i) {
        // A glyph runs to where the next one starts: with offsets 8 and 20 and an end of 44, the
        // first has 12 bytes and the second 24.
        size_t from = offsets[i], to = i + 1 < count ? offsets[i + 1] : end;
        RasterShape glyph;
        if (from < to && to <= end) {
            CSwfBitReader outline(body.Here() + from, to - from);
            ReadSwfGlyphShape(outline, glyph);
        }
        Spend(glyph.edges.size() + 1);
        // Glyphs with an empty or backward span are added too, without edges. Texts pick glyphs by
        // index, and a gap would shift all that follow.
        character.glyphs.push_back(std::move(glyph));
    }
    Add(id, std::move(character));
}

// Builds one shape out of a text by copying the outlines of its glyphs into place, so the font is
// not needed for drawing it. Font, colour, height and pen position carry over from record to
// record until a record changes them.
void CSwfParser::DefineText(CSwfBitReader& body, bool withAlpha)
{
    uint16_t id = body.U16();
    ReadSwfRect(body);
    RasterMatrix matrix = ReadSwfMatrix(body);
    int glyphBits = body.U8();
    int advanceBits = body.U8();
    if (glyphBits > 32 || advanceBits > 32)
        return;
    SwfCharacter character;
    const SwfCharacter* font = nullptr;
    double height = 0, x = 0, y = 0;
    int style = 0;
    while (!body.Failed()) {
        uint8_t flags = body.U8();
        if (flags == 0)
            break;
        if (flags & 0x08) {
            font = m_movie->Find(body.U16());
            if (font != nullptr && font->kind != SwfCharacterKind::Font)
                font = nullptr;
        }
        if (flags & 0x04) {
            RasterFill fill;
            fill.color = withAlpha ? ReadSwfRgba(body) : ReadSwfRgb(body);
            character.shape.fills.push_back(fill);
            // Fill styles are numbered from 1, so the size after adding is the new fill's number.
            // Zero stays free for "no colour yet", in which case glyphs are not drawn.
            style = static_cast<int>(character.shape.fills.size());
        }
        if (flags & 0x01)
            x = body.S16();
        if (flags & 0x02)
            y = body.S16();
        // The height belongs to the font flag but comes after the colour and the pen position, so
        // it cannot be read together with the font id.
        if (flags & 0x08)
            height = body.U16();
        int glyphs = body.U8();
        for (int i = 0; i < glyphs && !body.Failed(); ++i) {
            uint32_t index = body.Bits(glyphBits);
            int advance = body.SignedBits(advanceBits);
            if (font != nullptr && index < font->glyphs.size() && style != 0) {
                // Glyphs are drawn on a 1024-unit em square.
                RasterMatrix place = MultiplyRasterMatrix(Affine(height / 1024.0, x, y), matrix);
                // Each edge is a copy, as the font's own outline must stay as it is for later
                // texts. At a height of 240 the scale is about 0.234, so a glyph point at 512 lies
                // 120 twips from the pen before the text's matrix applies.
                for (RasterEdge edge : font->glyphs[index].edges) {
                    TransformPoint(place, edge.x0, edge.y0);
                    TransformPoint(place, edge.cx, edge.cy);
                    TransformPoint(place, edge.x1, edge.y1);
                    // The glyph's fill numbers only say which side is inside; that side gets the
                    // text's colour, and the outline gets no stroke.
                    edge.fill0 = edge.fill0 ? style : 0;
                    edge.fill1 = edge.fill1 ? style : 0;
                    edge.line = 0;
                    character.shape.edges.push_back(edge);
                }
                Spend(font->glyphs[index].edges.size());
                // A few bits can call up a glyph with many edges, so waiting for the check in
                // ReadTags would let one tag grow far past the budget. Leaving here drops the
                // text, and ReadTags then ends the parse.
                if (m_items > kMaxSwfItems)
                    return;
            }
            // The pen moves on even when the glyph could not be drawn, so the rest of the line
            // keeps its place.
            x += advance;
        }
        // Glyph entries are packed in bits, but the next record starts on a whole byte.
        body.AlignByte();
    }
    if (!body.Failed())
        Add(id, std::move(character));
}

void CSwfParser::DefineBitmap(CSwfBitReader& body, bool withAlpha)
{
    uint16_t id = body.U16();
    // A repeated id is turned away before decoding, so it costs neither time nor bitmap budget.
    if (body.Failed() || Defined(id))
        return;
    // What the movie's bitmaps hold together is bounded before this one is
    // decoded: its size is in the bytes after the format.
    if (body.Remaining() >= 5) {
        // Width and height are two bytes each, low byte first: 640 by 480 asks for 307200 pixels.
        // A bitmap that would exceed the budget is left out while the parse goes on, unlike the
        // frame and item limits.
        size_t pixels = size_t(body.Here()[1] | body.Here()[2] << 8) * size_t(body.Here()[3] | body.Here()[4] << 8);
        if (m_bitmapPixels + pixels > kMaxSwfBitmapBudget)
            return;
    }
    auto bitmap = std::make_unique<RasterBitmap>();
    if (!DecodeSwfLosslessBitmap(body.Here(), body.Remaining(), withAlpha, *bitmap))
        return;
    // Charged by what was really decoded, so a bitmap that fails to decode uses none of the
    // budget.
    m_bitmapPixels += bitmap->pixels.size();
    SwfCharacter character;
    character.kind = SwfCharacterKind::Bitmap;
    character.bitmap = std::move(bitmap);
    Add(id, std::move(character));
}
