/*
 * Moves a timeline between frames by replaying display tags onto a list keyed by depth. GotoFrame
 * runs ApplyFrame for each frame on the way, and ApplyFrame either erases a depth or lets Place
 * add, swap or change the object there. A placed sprite gets a child clip owned by its display
 * object, so erasing the object destroys the whole branch. Actions are queued for the frame landed
 * on, not for those passed over.
 */
#include "SwfClip.h"

#include <algorithm>

CSwfClip::CSwfClip(ISwfClipOwner& owner, const SwfMovie& movie, const SwfTimeline& timeline, CSwfClip* parent,
                   int nesting, std::string name)
    : m_owner(owner), m_movie(movie), m_timeline(timeline), m_parent(parent), m_nesting(nesting),
      m_name(std::move(name)), m_serial(owner.RegisterClip(this))
{
}

CSwfClip::~CSwfClip()
{
    // Child clips are destroyed and unregistered here, while this clip is still registered.
    m_displayList.clear();
    m_owner.UnregisterClip(m_serial);
}

void CSwfClip::GotoFrame(int frame, bool again)
{
    if (m_timeline.frames.empty())
        return;
    frame = std::clamp(frame, 0, FrameCount() - 1);
    if (frame == m_frame && !again)
        return;
    // Going from frame 5 to 2 replays 0, 1 and 2 into an empty list, with the old objects on offer
    // for reuse; those not taken are destroyed with old. Going from 0 to 3 applies 1, 2 and 3.
    // Entering the current frame again applies nothing and only queues its actions.
    if (frame < m_frame || m_frame < 0) {
        std::map<uint16_t, SwfDisplayObject> old;
        old.swap(m_displayList);
        for (int i = 0; i <= frame; ++i)
            ApplyFrame(i, &old);
    } else {
        for (int i = m_frame + 1; i <= frame; ++i)
            ApplyFrame(i, nullptr);
    }
    m_frame = frame;
    // The queue gets the serial, not a pointer to a clip that may be gone when the actions run.
    for (const SwfActionList& actions : m_timeline.frames[frame].actions)
        m_owner.QueueActions({m_serial, &actions});
}

void CSwfClip::Advance(bool loop)
{
    // Child sprites advance even when this clip is stopped, and they always loop. A sprite placed
    // by the step below therefore stays on its first frame for this tick.
    for (auto& [depth, object] : m_displayList)
        if (object.clip)
            object.clip->Advance(true);
    if (m_timeline.frames.empty())
        m_playing = false;  // nothing to play: a host waiting for the end is not kept waiting
    if (!m_playing)
        return;
    // A one-frame clip with loop set takes none of these branches: it stays playing, and its
    // actions are not queued again.
    if (m_frame + 1 < FrameCount())
        GotoFrame(m_frame + 1);
    else if (loop && FrameCount() > 1)
        GotoFrame(0);
    else if (!loop)
        m_playing = false;
}

CSwfClip* CSwfClip::FindChild(const std::string& name)
{
    for (auto& [depth, object] : m_displayList)
        if (object.clip && !name.empty() && SwfNamesEqual(object.name, name))
            return object.clip.get();
    return nullptr;
}

void CSwfClip::ApplyFrame(int frame, std::map<uint16_t, SwfDisplayObject>* reuse)
{
    const SwfFrame& tags = m_timeline.frames[frame];
    if (tags.hasBackground && m_parent == nullptr)
        m_owner.FrameBackground(*this, tags.background);
    for (const SwfDisplayTag& tag : tags.displayTags) {
        if (tag.remove)
            m_displayList.erase(tag.depth);
        else
            Place(tag, reuse);
    }
}

void CSwfClip::Place(const SwfDisplayTag& tag, std::map<uint16_t, SwfDisplayObject>* reuse)
{
    auto it = m_displayList.find(tag.depth);
    // A move tag with a character swaps only when the depth is empty or holds a different one;
    // with the same character it just updates the object's properties below.
    bool replace = tag.hasCharacter && (!tag.move || it == m_displayList.end() || it->second.characterId != tag.characterId);
    if (!tag.hasCharacter && it == m_displayList.end())
        return;  // a move of nothing
    if (tag.hasCharacter && !tag.move && it != m_displayList.end())
        return;  // the depth is taken: a new character needs it removed first
    if (replace) {
        const SwfCharacter* character = m_movie.Find(tag.characterId);
        if (character == nullptr || character->kind == SwfCharacterKind::Font ||
            character->kind == SwfCharacterKind::Bitmap)
            return;
        SwfDisplayObject object;
        object.characterId = tag.characterId;
        object.character = character;
        // A swapped-in character inherits placement, colours and name unless the tag brings its
        // own.
        if (it != m_displayList.end()) {
            object.matrix = it->second.matrix;
            object.colorTransform = it->second.colorTransform;
            object.name = it->second.name;
        }
        if (reuse != nullptr) {
            auto kept = reuse->find(tag.depth);
            if (kept != reuse->end() && kept->second.characterId == tag.characterId) {
                // Moving the child clip over keeps its frame and playing state when the parent
                // goes back.
                object.clip = std::move(kept->second.clip);
                object.buttonState = kept->second.buttonState;
            }
        }
        // Beyond these limits the sprite still takes its depth, but has no clip and so no content
        // of its own.
        if (character->kind == SwfCharacterKind::Sprite && !object.clip && m_nesting < kMaxNesting &&
            m_owner.CanAddClip()) {
            object.clip = std::make_unique<CSwfClip>(m_owner, m_movie, *character->sprite, this, m_nesting + 1,
                                                     tag.hasName ? tag.name : object.name);
            // Fills the child's list at once, including sprites nested in it. Its actions are
            // queued ahead of this clip's, which GotoFrame queues after all tags are applied.
            object.clip->GotoFrame(0);
        }
        it = m_displayList.insert_or_assign(tag.depth, std::move(object)).first;
    }
    SwfDisplayObject& object = it->second;
    if (tag.hasMatrix)
        object.matrix = tag.matrix;
    if (tag.hasColorTransform)
        object.colorTransform = tag.colorTransform;
    if (tag.hasRatio)
        object.ratio = tag.ratio;
    // A tag without a character says nothing about masking, so a plain move keeps the mask flag.
    if (tag.hasCharacter)
        object.mask = tag.mask;
    if (tag.hasName) {
        object.name = tag.name;
        if (object.clip)
            object.clip->m_name = tag.name;
    }
}
