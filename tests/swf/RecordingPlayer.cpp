/*
 * Host side of the engine for tests, with no window behind it. Open puts the movie in files before
 * it calls OpenURL, so that StreamGetURL finds the bytes when that name is requested. Callbacks
 * append a line to calls in the order they arrive, and tests read that log afterwards, directly or
 * through Count.
 */
#include "RecordingPlayer.h"

#include <algorithm>

void CRecordingPlayer::Open(const std::vector<uint8_t>& movie, size_t size)
{
    files["test.swf"] = movie;
    piece = size;
    OpenURL("test.swf");
}

int CRecordingPlayer::Count(const std::string& prefix) const
{
    // Searching from position 0 makes rfind a prefix test: "ResizeWindow" also matches
    // "ResizeWindow 50 40", and an empty prefix counts every call.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

int CRecordingPlayer::StartTimers(int frameInterval, int caretInterval)
{
    calls.push_back("StartTimers " + std::to_string(frameInterval) + " " + std::to_string(caretInterval));
    // The call is already logged at this point, so Count also sees a start that returns 0 for want
    // of a movie.
    return HasMovie() ? 1 : 0;
}

void CRecordingPlayer::StopTimers()
{
    calls.push_back("StopTimers");
}

void CRecordingPlayer::InvalidateWindow(const RECT*)
{
    calls.push_back("InvalidateWindow");
}

void CRecordingPlayer::GetPlayerRect(SRECT* rect)
{
    rect->xmin = 0;
    rect->xmax = m_width;
    rect->ymin = 0;
    rect->ymax = m_height;
}

void CRecordingPlayer::ResizeWindow(int width, int height)
{
    calls.push_back("ResizeWindow " + std::to_string(width) + " " + std::to_string(height));
}

void CRecordingPlayer::PostURL(const char* url, const char*, int, const char*, void*)
{
    calls.push_back(std::string("PostURL ") + url);
}

void CRecordingPlayer::StreamGetURL(const char* url, const char* target, void* notifyData)
{
    calls.push_back(std::string("StreamGetURL ") + url + " " + target);
    auto file = files.find(url);
    // An unknown name leaves only the log entry; no stream is started.
    if (file == files.end())
        return;
    std::vector<uint8_t> bytes = file->second;
    SStream stream;
    StreamInNew(&stream, url, notifyData);
    // An empty file gets a step of 1 and no data call. With piece 4, a file of 10 bytes arrives as
    // 4, 4 and 2.
    size_t step = piece == 0 ? std::max<size_t>(bytes.size(), 1) : piece;
    for (size_t at = 0; at < bytes.size(); at += step)
        StreamInData(&stream, bytes.data() + at, std::min(step, bytes.size() - at));
    StreamInDestroy(&stream);
}

void CRecordingPlayer::StreamClosed(SStream* stream)
{
    calls.push_back("StreamClosed");
    stream->movie = nullptr;
}

void CRecordingPlayer::ProcessFSCommand(const char* command, const char* argument)
{
    calls.push_back("ProcessFSCommand");
    commands.push_back(std::string(command) + "|" + argument);
}

void CRecordingPlayer::UpdateMenuState(const SMenuState*)
{
    calls.push_back("UpdateMenuState");
}

BOOL CRecordingPlayer::UpdateCursor()
{
    calls.push_back("UpdateCursor " + std::to_string(CursorKind()));
    return TRUE;
}
