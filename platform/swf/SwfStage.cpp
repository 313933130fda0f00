/*
 * Plays one loaded movie: it steps a tree of clips, feeds them mouse and key input, runs the
 * queued action lists and paints the result. Input, frame steps and jumps end in
 * RunPendingActions, which drains the queue and then calls Update. Update flattens the tree into a
 * draw list, compares it with the last one and records the areas that differ; Draw and DrawDirty
 * take their shapes from that list. The queue and the draw list point into the movie, so Clear
 * drops them along with it.
 */
#include "SwfStage.h"

#include "SwfHitTest.h"
#include "SwfLayout.h"

#include <algorithm>
#include <cstring>

namespace {

// More dirty areas than this are drawn as their union: past it, one
// larger area costs less than walking the shapes once per area.
constexpr size_t kMaxDirtyAreas = 16;

// Exact equality is enough: an object that has not moved gets its matrix composed from the same
// numbers each time, with the same result.
bool SameMatrix(const RasterMatrix& x, const RasterMatrix& y)
{
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// The struct is eight ints with no padding, so equal bytes mean equal transforms.
bool SameTransform(const RasterColorTransform& x, const RasterColorTransform& y)
{
    return std::memcmp(&x, &y, sizeof x) == 0;
}

bool Overlaps(const RasterRect& x, const RasterRect& y)
{
    return x.left < y.right && y.left < x.right && x.top < y.bottom && y.top < x.bottom;
}

// An empty rectangle is skipped, not merged: a default one at 0,0 would otherwise stretch the
// result to the origin.
RasterRect Union(const RasterRect& x, const RasterRect& y)
{
    if (x.Empty())
        return y;
    if (y.Empty())
        return x;
    return {std::min(x.left, y.left), std::min(x.top, y.top), std::max(x.right, y.right),
            std::max(x.bottom, y.bottom)};
}

RasterRect Intersect(const RasterRect& x, const RasterRect& y)
{
    return {std::max(x.left, y.left), std::max(x.top, y.top), std::min(x.right, y.right),
            std::min(x.bottom, y.bottom)};
}

// The look a button shows in each state.
uint8_t ButtonLook(SwfButtonState state)
{
    switch (state) {
    case SwfButtonState::OverUp: return SwfButtonRecord::Over;
    case SwfButtonState::OverDown: return SwfButtonRecord::Down;
    case SwfButtonState::OutDown: return SwfButtonRecord::Over;
    default: return SwfButtonRecord::Up;
    }
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t n = std::strlen(prefix);
    return text.size() >= n && SwfNamesEqual(text.substr(0, n), prefix);
}

}  // namespace

CSwfStage::CSwfStage() = default;

CSwfStage::~CSwfStage()
{
    Clear();
}

SwfParseResult CSwfStage::Load(const uint8_t* data, size_t size)
{
    Clear();
    auto movie = std::make_unique<SwfMovie>();
    CSwfParser parser;
    SwfParseResult result = parser.Parse(data, size, *movie);
    if (result != SwfParseResult::Ok)
        return result;
    m_movie = std::move(movie);
    // Set before the root clip enters frame 0, so that a colour arriving through FrameBackground
    // from there is not overwritten.
    m_movieBackground = 0xFFFFFFFF;
    m_loop = true;
    m_root = std::make_unique<CSwfClip>(static_cast<ISwfClipOwner&>(*this), *m_movie, m_movie->root, nullptr, 0, std::string());
    m_root->GotoFrame(0);
    Layout();
    RunPendingActions();
    return SwfParseResult::Ok;
}

void CSwfStage::Clear()
{
    // The clips were built on the movie's data, so they go before it.
    m_root.reset();
    m_movie.reset();
    m_pending.clear();
    m_requests.clear();
    m_cursor = SwfCursorArrow;
    if (!m_drawn.empty())
        MarkAllDirty();
    m_drawn.clear();
}

void CSwfStage::Play()
{
    if (m_root)
        m_root->SetPlaying(true);
}

void CSwfStage::Stop()
{
    if (m_root)
        m_root->SetPlaying(false);
}

bool CSwfStage::Playing() const
{
    return m_root && m_root->Playing();
}

int CSwfStage::CurrentFrame() const
{
    return m_root ? m_root->CurrentFrame() : 0;
}

void CSwfStage::GotoFrame(int frame)
{
    if (!m_root)
        return;
    m_root->GotoFrame(frame);
    RunPendingActions();
}

// Walks the path one part at a time from the given clip, or from the root when there is none or
// the path starts with a slash. Empty parts are skipped, so a//b equals a/b and an empty path
// gives the start itself. A step that yields null ends the walk with null.
CSwfClip* CSwfStage::FindClip(const std::string& path, CSwfClip* from)
{
    if (!m_root)
        return nullptr;
    CSwfClip* clip = from != nullptr ? from : m_root.get();
    size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        clip = m_root.get();
        pos = 1;
    }
    while (clip != nullptr && pos < path.size()) {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            clip = clip->Parent();
        else if (SwfNamesEqual(part, "_root") || SwfNamesEqual(part, "_level0"))
            clip = m_root.get();
        else
            clip = clip->FindChild(part);
    }
    return clip;
}

bool CSwfStage::ResolveLabel(const std::string& path, CSwfClip*& clip, int& frame)
{
    // With menu:open the label open is sought in the clip menu; without a colon the whole text is
    // a label of the root.
    size_t colon = path.find(':');
    clip = colon == std::string::npos ? m_root.get() : FindClip(path.substr(0, colon));
    if (clip == nullptr)
        return false;
    frame = clip->Timeline().FindLabel(colon == std::string::npos ? path : path.substr(colon + 1));
    return frame >= 0;
}

bool CSwfStage::GotoLabel(const std::string& path)
{
    CSwfClip* clip = nullptr;
    int frame = -1;
    if (!ResolveLabel(path, clip, frame))
        return false;
    clip->SetPlaying(false);
    clip->GotoFrame(frame, true);
    RunPendingActions();
    return true;
}

int CSwfStage::ClipFrame(const std::string& path)
{
    CSwfClip* clip = FindClip(path);
    return clip != nullptr ? clip->CurrentFrame() : -1;
}

bool CSwfStage::ClipPlaying(const std::string& path)
{
    CSwfClip* clip = FindClip(path);
    return clip != nullptr && clip->Playing();
}

// An action can queue more lists, even endlessly, so lists and actions together draw on one
// budget, and what remains when it runs out is dropped. Update comes last, once the tree has
// settled, so states passed through on the way are not recorded as dirty.
void CSwfStage::RunPendingActions()
{
    int budget = kMaxActionsPerStep;
    while (!m_pending.empty() && budget > 0) {
        SwfPendingActions next = m_pending.front();
        m_pending.pop_front();
        --budget;
        auto clip = m_clips.find(next.clip);
        if (clip != m_clips.end())
            Execute(*next.actions, clip->second, budget);
    }
    m_pending.clear();
    Update();
}

void CSwfStage::Execute(const SwfActionList& actions, CSwfClip* clip, int& budget)
{
    // SetTarget changes the clip the actions after it act on; a target that
    // is not found makes them act on nothing until the next SetTarget.
    const unsigned home = clip->Serial();
    unsigned target = home;
    for (size_t i = 0; i < actions.size() && budget > 0; ++i, --budget) {
        const SwfAction& action = actions[i];
        // Looked up afresh for each action, since a frame jump just before may have destroyed the
        // clip.
        auto found = m_clips.find(target);
        CSwfClip* on = found == m_clips.end() ? nullptr : found->second;
        // Paths are resolved from the clip that owns the list, not from the previous target, and
        // empty text returns to it. If that clip is gone, the rest of the list is abandoned.
        if (action.code == SwfAction::SetTarget) {
            auto self = m_clips.find(home);
            if (self == m_clips.end())
                return;
            CSwfClip* to = action.text.empty() ? self->second : FindClip(action.text, self->second);
            target = to != nullptr ? to->Serial() : 0;
            continue;
        }
        // Handled before the test for a missing target, because a request needs no clip.
        if (action.code == SwfAction::GetURL) {
            SwfRequest request;
            if (StartsWithNoCase(action.text, "FSCommand:")) {
                request.fsCommand = true;
                request.url = action.text.substr(10);
            } else {
                request.url = action.text;
            }
            request.target = action.target;
            m_requests.push_back(std::move(request));
            continue;
        }
        if (on == nullptr)
            continue;
        switch (action.code) {
        case SwfAction::NextFrame:
            on->SetPlaying(false);
            on->GotoFrame(on->CurrentFrame() + 1);
            break;
        case SwfAction::PrevFrame:
            on->SetPlaying(false);
            on->GotoFrame(on->CurrentFrame() - 1);
            break;
        case SwfAction::Play:
            on->SetPlaying(true);
            break;
        case SwfAction::Stop:
            on->SetPlaying(false);
            break;
        case SwfAction::GotoFrame:
            on->SetPlaying(false);
            on->GotoFrame(action.frame);
            break;
        case SwfAction::GoToLabel: {
            int frame = on->Timeline().FindLabel(action.text);
            if (frame >= 0) {
                on->SetPlaying(false);
                on->GotoFrame(frame);
            }
            break;
        }
        // Frames count from 0, so in a clip of 5 frames a wait for frame 5 skips skipCount
        // actions; the loop's own ++i then moves past the wait itself. Skipped actions cost no
        // budget.
        case SwfAction::WaitForFrame:
            // Every frame is loaded once the movie is: only a frame past the
            // end is never there.
            if (action.frame >= on->FrameCount())
                i += action.skipCount;
            break;
        default:
            break;
        }
    }
}

void CSwfStage::FrameAdvance()
{
    if (!m_root)
        return;
    m_root->Advance(m_loop);
    RunPendingActions();
}

void CSwfStage::MouseMove(int x, int y, bool buttonDown)
{
    Mouse(x, y, buttonDown, MouseEvent::Move);
}

void CSwfStage::MouseDown(int x, int y)
{
    Mouse(x, y, true, MouseEvent::Press);
}

void CSwfStage::MouseUp(int x, int y)
{
    Mouse(x, y, false, MouseEvent::Release);
}

void CSwfStage::Mouse(int x, int y, bool down, MouseEvent event)
{
    if (!m_root)
        return;
    std::vector<ButtonRef> buttons;
    CollectButtons(*m_root, m_toPixels, buttons);
    // Buttons are collected in the order they are drawn, so the last one that contains the point
    // is the one on top.
    const ButtonRef* top = nullptr;
    for (const ButtonRef& button : buttons)
        if (ButtonContains(button, x, y))
            top = &button;
    m_cursor = SwfCursorArrow;
    // Every button is stepped, not just the top one, so that the one the mouse has left can change
    // state too. Stepping only queues actions, so the tree, and with it the pointers in buttons,
    // stays put until RunPendingActions.
    for (const ButtonRef& button : buttons) {
        StepButton(button, &button == top, down, event);
        if (button.object->buttonState == SwfButtonState::OverUp ||
            button.object->buttonState == SwfButtonState::OverDown)
            m_cursor = SwfCursorButton;
    }
    RunPendingActions();
}

// Moves a button one transition at a time and fires each on the way: a press on an Idle button
// gives IdleToOverUp and then OverUpToOverDown, so actions tied to either run. A mouse that
// arrives already held down affects only a trackAsMenu button.
void CSwfStage::StepButton(const ButtonRef& button, bool over, bool down, MouseEvent event)
{
    const bool menu = button.object->character->button->trackAsMenu;
    const bool press = event == MouseEvent::Press;
    const bool release = event == MouseEvent::Release;
    switch (button.object->buttonState) {
    case SwfButtonState::Idle:
        if (!over)
            break;
        if (!down || press) {
            Fire(button, IdleToOverUp, SwfButtonState::OverUp);
            if (press)
                Fire(button, OverUpToOverDown, SwfButtonState::OverDown);
        } else if (menu) {
            Fire(button, IdleToOverDown, SwfButtonState::OverDown);
        }
        break;
    case SwfButtonState::OverUp:
        if (!over)
            Fire(button, OverUpToIdle, SwfButtonState::Idle);
        else if (press)
            Fire(button, OverUpToOverDown, SwfButtonState::OverDown);
        break;
    case SwfButtonState::OverDown:
        // A move with the button up counts as a release too, in case the release itself never
        // reached the stage.
        if (over && (release || !down)) {
            Fire(button, OverDownToOverUp, SwfButtonState::OverUp);
        } else if (!over) {
            // A menu button lets go at once when the mouse leaves; any other holds the press in
            // OutDown, so that coming back still counts.
            if (menu) {
                Fire(button, OverDownToIdle, SwfButtonState::Idle);
            } else {
                Fire(button, OverDownToOutDown, SwfButtonState::OutDown);
                if (release || !down)
                    Fire(button, OutDownToIdle, SwfButtonState::Idle);
            }
        }
        break;
    case SwfButtonState::OutDown:
        if (over) {
            Fire(button, OutDownToOverDown, SwfButtonState::OverDown);
            if (release || !down)
                Fire(button, OverDownToOverUp, SwfButtonState::OverUp);
        } else if (release || !down) {
            Fire(button, OutDownToIdle, SwfButtonState::Idle);
        }
        break;
    }
}

// The actions are queued for the clip that holds the button, not run here. One condition may name
// several transitions as bits, hence the mask test.
void CSwfStage::Fire(const ButtonRef& button, uint16_t transition, SwfButtonState next)
{
    button.object->buttonState = next;
    for (const SwfButtonCondition& condition : button.object->character->button->conditions)
        if (condition.transitions & transition)
            m_pending.push_back({button.owner->Serial(), &condition.actions});
}

// Codes outside 1..127 are ignored, so a condition whose key is 0 never fires. Every collected
// button is asked, wherever the mouse is.
void CSwfStage::Key(int code, int modifiers)
{
    (void)modifiers;
    if (!m_root || code <= 0 || code > 127)
        return;
    std::vector<ButtonRef> buttons;
    CollectButtons(*m_root, m_toPixels, buttons);
    for (const ButtonRef& button : buttons)
        for (const SwfButtonCondition& condition : button.object->character->button->conditions)
            if (condition.key == code)
                m_pending.push_back({button.owner->Serial(), &condition.actions});
    RunPendingActions();
}

// The swap empties the queue, so each request is handed out once.
std::vector<SwfRequest> CSwfStage::TakeRequests()
{
    std::vector<SwfRequest> requests;
    requests.swap(m_requests);
    return requests;
}

void CSwfStage::CollectButtons(CSwfClip& clip, const RasterMatrix& matrix, std::vector<ButtonRef>& out)
{
    for (auto& [depth, object] : clip.DisplayList()) {
        RasterMatrix toPixels = MultiplyRasterMatrix(object.matrix, matrix);
        if (object.clip)
            CollectButtons(*object.clip, toPixels, out);
        else if (object.character->kind == SwfCharacterKind::Button)
            out.push_back({&object, &clip, toPixels});
    }
}

// Tests the records marked Hit, which need not be drawn in any state. The point is taken back
// through the inverse matrix into the shape's own units; a record whose matrix has no inverse is
// passed over.
bool CSwfStage::ButtonContains(const ButtonRef& button, int x, int y) const
{
    for (const SwfButtonRecord& record : button.object->character->button->records) {
        if (!(record.states & SwfButtonRecord::Hit))
            continue;
        RasterMatrix inverse;
        if (!InvertRasterMatrix(MultiplyRasterMatrix(record.matrix, button.toPixels), inverse))
            continue;
        // The pixel's centre, in the shape's twips.
        double px = x + 0.5, py = y + 0.5;
        double sx = inverse.a * px + inverse.c * py + inverse.tx;
        double sy = inverse.b * px + inverse.d * py + inverse.ty;
        const SwfCharacter* shape = m_movie->Find(record.characterId);
        if (shape != nullptr && RasterShapeContains(shape->shape, sx, sy))
            return true;
    }
    return false;
}

void CSwfStage::SetPlayerRect(const RasterRect& rect)
{
    m_playerRect = rect;
    Layout();
}

void CSwfStage::SetScaleMode(int mode)
{
    m_scaleMode = mode;
    Layout();
}

// The matrix must be set before Update, which computes the new bounds from it. Since any item may
// have moved, the whole player rectangle is marked.
void CSwfStage::Layout()
{
    if (m_movie)
        m_toPixels = ComputeSwfLayout(m_movie->xMin, m_movie->xMax, m_movie->yMin, m_movie->yMax, m_playerRect,
                                      m_scaleMode);
    MarkAllDirty();
    Update();
}

void CSwfStage::SetBackgroundColor(uint32_t color, int level)
{
    // An equal or higher level replaces the colour and a lower one is ignored: after level 3, a
    // call with 2 does nothing.
    if (level <= 0 || level < m_backgroundLevel)
        return;  // level 0 is the movie's own
    m_overrideBackground = color;
    m_backgroundLevel = level;
    MarkAllDirty();
}

void CSwfStage::ResetBackgroundColor()
{
    m_backgroundLevel = 0;
    m_overrideBackground = 0;
    MarkAllDirty();
}

uint32_t CSwfStage::BackgroundColor() const
{
    return m_backgroundLevel > 0 ? m_overrideBackground : m_movieBackground;
}

// The movie's colour is kept even while an override hides it, so ResetBackgroundColor can bring it
// back; only a visible change marks the stage dirty.
void CSwfStage::FrameBackground(const CSwfClip&, RasterColor color)
{
    uint32_t value = 0xFF000000u | uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b;
    if (value != m_movieBackground) {
        m_movieBackground = value;
        if (m_backgroundLevel == 0)
            MarkAllDirty();
    }
}

void CSwfStage::BuildDrawList(const CSwfClip& clip, const RasterMatrix& matrix, const RasterColorTransform& cxform,
                              const std::string& key, std::vector<SwfDrawItem>& out) const
{
    for (const auto& [depth, object] : clip.DisplayList()) {
        if (out.size() >= kMaxDrawItems)
            return;
        if (object.mask)
            continue;
        RasterMatrix toPixels = MultiplyRasterMatrix(object.matrix, matrix);
        RasterColorTransform combined = CombineColorTransforms(object.colorTransform, cxform);
        // The key names a place, not a character: the path of depths, plus the record's index for
        // buttons. Record 0 of a button at depth 5 in a sprite at depth 3 is 3/5b0. Update matches
        // items between lists by it.
        std::string here = key + std::to_string(depth);
        switch (object.character->kind) {
        case SwfCharacterKind::Shape:
            out.push_back({here, &object.character->shape, toPixels, combined, {}});
            break;
        case SwfCharacterKind::Sprite:
            if (object.clip)
                BuildDrawList(*object.clip, toPixels, combined, here + "/", out);
            break;
        case SwfCharacterKind::Button: {
            const SwfButton& button = *object.character->button;
            uint8_t look = ButtonLook(object.buttonState);
            // Records draw in their own depth order, stable for equal depths.
            std::vector<size_t> order;
            for (size_t i = 0; i < button.records.size(); ++i)
                if (button.records[i].states & look)
                    order.push_back(i);
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t x, size_t y) { return button.records[x].depth < button.records[y].depth; });
            for (size_t i : order) {
                const SwfButtonRecord& record = button.records[i];
                const SwfCharacter* shown = m_movie->Find(record.characterId);
                out.push_back({here + "b" + std::to_string(i), &shown->shape,
                               MultiplyRasterMatrix(record.matrix, toPixels),
                               CombineColorTransforms(record.colorTransform, combined), {}});
            }
            break;
        }
        default:
            break;
        }
    }
}

void CSwfStage::Update()
{
    std::vector<SwfDrawItem> now;
    if (m_root)
        BuildDrawList(*m_root, m_toPixels, RasterColorTransform(), std::string(), now);
    for (SwfDrawItem& item : now)
        item.bounds = RasterShapeBounds(*item.shape, item.toPixels);
    std::map<std::string, const SwfDrawItem*> before;
    for (const SwfDrawItem& item : m_drawn)
        before.emplace(item.key, &item);
    for (const SwfDrawItem& item : now) {
        auto old = before.find(item.key);
        if (old == before.end()) {
            AddDirty(item.bounds);
            continue;
        }
        const SwfDrawItem& was = *old->second;
        if (was.shape != item.shape || !SameMatrix(was.toPixels, item.toPixels) ||
            !SameTransform(was.colorTransform, item.colorTransform)) {
            AddDirty(was.bounds);
            AddDirty(item.bounds);
        }
        // What is left in before after the loop was not matched, so it has vanished and its old
        // area needs repainting.
        before.erase(old);
    }
    for (const auto& [key, item] : before)
        AddDirty(item->bounds);
    // Done last, because before points into the old list.
    m_drawn = std::move(now);
}

void CSwfStage::MarkAllDirty()
{
    m_dirty.clear();
    AddDirty(m_playerRect);
}

void CSwfStage::AddDirty(const RasterRect& rect)
{
    RasterRect area = Intersect(rect, m_playerRect);
    if (area.Empty())
        return;
    // Overlapping areas are merged, so no pixel is drawn twice.
    for (bool merged = true; merged;) {
        // The grown area may now overlap ones already passed, so the search starts over after each
        // merge. With 0..10 and 20..30 stored, adding 8..22 becomes 0..22 and then 0..30.
        merged = false;
        for (size_t i = 0; i < m_dirty.size(); ++i) {
            if (Overlaps(m_dirty[i], area)) {
                area = Union(area, m_dirty[i]);
                m_dirty.erase(m_dirty.begin() + i);
                merged = true;
                break;
            }
        }
    }
    m_dirty.push_back(area);
    if (m_dirty.size() > kMaxDirtyAreas) {
        RasterRect all = DirtyBounds();
        m_dirty.assign(1, all);
    }
}

RasterRect CSwfStage::DirtyBounds() const
{
    RasterRect all;
    for (const RasterRect& rect : m_dirty)
        all = Union(all, rect);
    return all;
}

// Narrows the clip on a copy of the target, which shares its pixels. Items are those of the last
// Update, and the background goes down first because shapes are blended over what is there.
void CSwfStage::Draw(RasterTarget& target, const RasterRect& area, const RasterTarget* background) const
{
    RasterTarget clipped = target;
    clipped.clip = Intersect(Intersect(area, target.clip), {0, 0, target.width, target.height});
    if (clipped.clip.Empty())
        return;
    uint32_t color = BackgroundColor();
    if (color != kSwfNoBackground) {
        RasterFillRect(clipped, clipped.clip, {uint8_t(color >> 16), uint8_t(color >> 8), uint8_t(color), 255});
    } else if (background != nullptr && background->pixels != nullptr) {
        RasterRect from = Intersect(clipped.clip, {0, 0, background->width, background->height});
        for (int y = from.top; y < from.bottom; ++y)
            std::copy(background->pixels + size_t(y) * background->stride + from.left,
                      background->pixels + size_t(y) * background->stride + from.right,
                      target.pixels + size_t(y) * target.stride + from.left);
    }
    for (const SwfDrawItem& item : m_drawn)
        if (Overlaps(item.bounds, clipped.clip))
            DrawRasterShape(clipped, *item.shape, item.toPixels, item.colorTransform);
}

void CSwfStage::DrawDirty(RasterTarget& target, const RasterTarget* background)
{
    for (const RasterRect& area : m_dirty)
        Draw(target, area, background);
    m_dirty.clear();
}

// Serials let a queued list outlive its clip: once UnregisterClip has run, the lookup misses
// instead of giving a dead pointer. 0 is skipped on wrap because Execute uses it for a target not
// found.
unsigned CSwfStage::RegisterClip(CSwfClip* clip)
{
    unsigned serial = m_nextSerial++;
    if (m_nextSerial == 0)
        m_nextSerial = 1;
    m_clips[serial] = clip;
    return serial;
}

void CSwfStage::UnregisterClip(unsigned serial)
{
    m_clips.erase(serial);
}

// Only queues, so a call made in the middle of Execute does not run one list inside another;
// RunPendingActions reaches it in turn.
void CSwfStage::QueueActions(const SwfPendingActions& actions)
{
    m_pending.push_back(actions);
}
