/*
 * Stands between the host's window and streams and the movie stage. Input and timer ticks go to
 * m_stage, and AfterStep then hands the results back to the host: the area to repaint, a changed
 * cursor and the movie's requests. Stream bytes gather in m_load until StreamInDestroy gives them
 * to the stage. The stage and the drawing buffer count from 0,0, so window coordinates are shifted
 * by the origin that PlayerRect last stored.
 */
#include "SPlayer.h"

#include <algorithm>

SPlayer::SPlayer() : m_alive(std::make_shared<bool>(true))
{
}

SPlayer::~SPlayer()
{
    // The host's part is gone: no callback may run from here.
    *m_alive = false;
    // The stream is the host's and may outlive the player; its movie pointer must not be left
    // pointing into the load destroyed here.
    if (m_load && m_load->stream != nullptr)
        m_load->stream->movie = nullptr;
}

int SPlayer::RebuildBuffers(BOOL update)
{
    RasterRect rect = PlayerRect();
    // An empty rectangle counts as success but makes no buffer, which is why Draw tests
    // m_drawBuffer again after calling this.
    if (rect.Empty())
        return 1;
    RECT area{m_originX, m_originY, m_originX + rect.right, m_originY + rect.bottom};
    if (!CreateDrawingBuffer(area))
        return 0;
    m_stage.SetPlayerRect(rect);
    m_stage.MarkAllDirty();
    InvalidateWindow(nullptr);
    if (update)
        DrawDirty();
    return 1;
}

bool SPlayer::CreateDrawingBuffer(const RECT& rect)
{
    // The new buffer is built aside, so a failed Create leaves the present one in use.
    auto buffer = std::make_unique<CBitBuffer>();
    if (!buffer->Create(rect))
        return false;
    m_drawBuffer = std::move(buffer);
    return true;
}

void SPlayer::OpenURL(const char* url)
{
    CloseMovie();
    StreamGetURL(url, "_level0", nullptr);
}

void SPlayer::CloseMovie()
{
    CloseStream();
    bool had = m_stage.HasMovie();
    m_stage.Clear();
    if (m_timers) {
        m_timers = false;
        StopTimers();
    }
    if (had)
        InvalidateWindow(nullptr);
}

void SPlayer::CloseStream()
{
    if (!m_load)
        return;
    SStream* stream = m_load->stream;
    // The load goes before the host is called, so a StreamInDestroy made from within StreamClosed
    // finds no load and returns at once.
    m_load.reset();
    if (stream != nullptr && stream->movie != nullptr)
        StreamClosed(stream);
}

void SPlayer::Play()
{
    m_stage.Play();
    // m_timers stays false when StartTimers returns 0, so a later Play tries again; while it is
    // true no second pair is started.
    if (m_stage.HasMovie() && !m_timers)
        m_timers = StartTimers(m_stage.Movie()->FrameInterval(), kCaretInterval) != 0;
}

void SPlayer::StopPlay()
{
    // The timers are left running here; CloseMovie or a failed load stops them.
    m_stage.Stop();
}

void SPlayer::GotoFrame(int frame)
{
    m_stage.GotoFrame(frame);
    AfterStep();
}

bool SPlayer::ResolveLabel(const char* path, CSwfClip** clip, int* frame)
{
    CSwfClip* found = nullptr;
    int at = -1;
    bool ok = path != nullptr && m_stage.ResolveLabel(path, found, at);
    // Both outputs are written on failure too, as null and -1, values that GotoClipFrame ignores.
    if (clip != nullptr)
        *clip = ok ? found : nullptr;
    if (frame != nullptr)
        *frame = ok ? at : -1;
    return ok;
}

void SPlayer::GotoClipFrame(CSwfClip* clip, int frame)
{
    if (clip == nullptr || frame < 0)
        return;
    clip->SetPlaying(false);
    // Passing true queues the frame's actions even when the clip already stands on it;
    // DoActionsAndUpdate then runs them.
    clip->GotoFrame(frame, true);
    DoActionsAndUpdate();
}

void SPlayer::DoActionsAndUpdate()
{
    m_stage.RunPendingActions();
    AfterStep();
}

void SPlayer::FrameAdvance()
{
    m_stage.FrameAdvance();
    AfterStep();
}

void SPlayer::MouseMove(int x, int y, BOOL leftDown)
{
    m_stage.MouseMove(x - m_originX, y - m_originY, leftDown != FALSE);
    AfterStep();
}

void SPlayer::MouseDown(int x, int y)
{
    m_stage.MouseDown(x - m_originX, y - m_originY);
    AfterStep();
}

void SPlayer::MouseUp(int x, int y)
{
    m_stage.MouseUp(x - m_originX, y - m_originY);
    AfterStep();
}

void SPlayer::Key(int code, int modifiers)
{
    m_stage.Key(code, modifiers);
    AfterStep();
}

void SPlayer::Draw(HDC dc, const RECT& rect)
{
    if (!m_drawBuffer && (!RebuildBuffers(FALSE) || !m_drawBuffer))
        return;
    DrawDirty();
    const RECT& at = m_drawBuffer->Rect();
    // The wanted area is cut to the buffer and turned into buffer pixels. With a buffer 200 wide
    // at left 10, a request from 0 to 50 gives a part from 0 to 40, blitted at window x 10.
    RECT part{std::max(rect.left, at.left) - at.left, std::max(rect.top, at.top) - at.top,
              std::min(rect.right, at.right) - at.left, std::min(rect.bottom, at.bottom) - at.top};
    if (part.right > part.left && part.bottom > part.top)
        m_drawBuffer->Blit(dc, part, part.left + at.left, part.top + at.top);
}

void SPlayer::DrawDirty()
{
    if (!m_drawBuffer)
        return;
    RasterTarget target = m_drawBuffer->Target();
    RasterTarget background;
    bool hasImage = m_backgroundImage != nullptr && m_backgroundImage->Valid();
    if (hasImage)
        background = m_backgroundImage->Target();
    m_stage.DrawDirty(target, hasImage ? &background : nullptr);
}

void SPlayer::LayoutAgain()
{
    // PlayerRect also refreshes the origin, which AfterStep needs to turn dirty bounds into window
    // coordinates.
    m_stage.SetPlayerRect(PlayerRect());
    AfterStep();
}

void SPlayer::SetBackgroundColor(uint32_t color, int level)
{
    m_stage.SetBackgroundColor(color, level);
    AfterStep();
}

void SPlayer::ResetBackgroundColor()
{
    m_stage.ResetBackgroundColor();
    AfterStep();
}

void SPlayer::SetScaleMode(int mode)
{
    m_stage.SetScaleMode(mode);
    AfterStep();
}

void SPlayer::GetMenuState(SMenuState* state) const
{
    if (state == nullptr)
        return;
    state->movieLoaded = m_stage.HasMovie();
    state->playing = m_stage.Playing();
    state->looping = m_stage.Looping();
    state->showMenu = m_showMenu;
    state->currentFrame = m_stage.CurrentFrame();
    state->frameCount = m_stage.HasMovie() ? static_cast<int>(m_stage.Movie()->root.frames.size()) : 0;
}

void SPlayer::StreamInNew(SStream* stream, const char* name, void* notifyData)
{
    (void)name;
    (void)notifyData;
    if (stream == nullptr)
        return;
    CloseStream();
    m_load = std::make_unique<Load>();
    m_load->stream = stream;
    // The load's address marks the current stream: StreamInData and StreamInDestroy ignore a
    // stream whose movie differs from it.
    stream->movie = m_load.get();
}

void SPlayer::StreamInData(SStream* stream, const void* data, size_t count)
{
    if (stream == nullptr || !m_load || stream->movie != m_load.get() || m_load->refused || data == nullptr)
        return;
    // The stored size never exceeds the limit, so this subtraction cannot wrap, whereas adding
    // count to the size could.
    if (count > kMaxSwfMovieBytes - m_load->bytes.size()) {
        m_load->refused = true;
        m_load->bytes = {};
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_load->bytes.insert(m_load->bytes.end(), bytes, bytes + count);
    if (m_load->resized)
        return;
    SwfMovie header;
    // The header is read again from the first byte with each piece until enough has arrived;
    // resized then ends the attempts. Data that is not a readable header refuses the load, and
    // later pieces are dropped.
    switch (CSwfParser::ReadHeader(m_load->bytes.data(), m_load->bytes.size(), header)) {
    case SwfParseResult::Ok:
        m_load->resized = true;
        ResizeWindow(header.WidthPixels(), header.HeightPixels());
        break;
    case SwfParseResult::NeedMore:
        break;
    default:
        m_load->refused = true;
        m_load->bytes = {};
        break;
    }
}

void SPlayer::StreamInDestroy(SStream* stream)
{
    if (stream == nullptr || !m_load || stream->movie != m_load.get())
        return;
    // The load leaves the member before the movie starts. If AfterStep passes on a URL and the
    // host opens a stream for it, StreamInNew must find no old load to close.
    std::unique_ptr<Load> load = std::move(m_load);
    stream->movie = nullptr;
    if (load->refused)
        return;
    if (m_stage.Load(load->bytes.data(), load->bytes.size()) != SwfParseResult::Ok) {
        // Timers started for an earlier movie would otherwise go on ticking after the failed load.
        if (m_timers) {
            m_timers = false;
            StopTimers();
        }
        return;
    }
    m_stage.SetPlayerRect(PlayerRect());
    if (!m_timers)
        m_timers = StartTimers(m_stage.Movie()->FrameInterval(), kCaretInterval) != 0;
    AfterStep();
}

void SPlayer::AfterStep()
{
    // The flag and the requests are held in locals because a callback may destroy the player and
    // its members. After UpdateCursor and after each request the flag is tested before a member is
    // used again.
    std::shared_ptr<bool> alive = m_alive;
    std::vector<SwfRequest> requests = m_stage.TakeRequests();
    if (!m_stage.DirtyAreas().empty()) {
        RasterRect dirty = m_stage.DirtyBounds();
        RECT rect{dirty.left + m_originX, dirty.top + m_originY, dirty.right + m_originX, dirty.bottom + m_originY};
        InvalidateWindow(&rect);
    }
    if (m_stage.CursorKind() != m_lastCursor) {
        // Stored before the callback, so a nested AfterStep does not report the same cursor again.
        m_lastCursor = m_stage.CursorKind();
        UpdateCursor();
        if (!*alive)
            return;
    }
    for (const SwfRequest& request : requests) {
        if (request.fsCommand)
            ProcessFSCommand(request.url.c_str(), request.target.c_str());
        else
            StreamGetURL(request.url.c_str(), request.target.c_str(), nullptr);
        if (!*alive)
            return;
    }
}

RasterRect SPlayer::PlayerRect()
{
    SRECT rect;
    GetPlayerRect(&rect);
    m_originX = rect.xmin;
    m_originY = rect.ymin;
    // A reversed rectangle gives size 0, not a negative one: xmin 10 with xmax 5 yields width 0,
    // which RebuildBuffers treats as empty.
    return {0, 0, std::max(0, rect.xmax - rect.xmin), std::max(0, rect.ymax - rect.ymin)};
}
