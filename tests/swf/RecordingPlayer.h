// A player for the tests: it records every call the engine makes back,
// serves movies from memory in pieces of a chosen size and reports a fixed
// player rectangle.
#pragma once

#include "SPlayer.h"

#include <map>
#include <string>
#include <vector>

class CRecordingPlayer : public SPlayer {
public:
    CRecordingPlayer(int width = 100, int height = 100) : m_width(width), m_height(height) {}
    ~CRecordingPlayer() override { CloseMovie(); }

    // Serves the bytes as "test.swf" and opens them.
    void Open(const std::vector<uint8_t>& movie, size_t piece = 0);
    int Count(const std::string& prefix) const;

    int StartTimers(int frameInterval, int caretInterval) override;
    void StopTimers() override;
    void InvalidateWindow(const RECT* rect) override;
    void GetPlayerRect(SRECT* rect) override;
    void ResizeWindow(int width, int height) override;
    void PostURL(const char* url, const char* target, int bodyLength, const char* body, void* notifyData) override;
    void StreamGetURL(const char* url, const char* target, void* notifyData) override;
    void StreamClosed(SStream* stream) override;
    void ProcessFSCommand(const char* command, const char* argument) override;
    void UpdateMenuState(const SMenuState* state) override;
    BOOL UpdateCursor() override;

    std::vector<std::string> calls;
    std::vector<std::string> commands;  // "command|argument"
    std::map<std::string, std::vector<uint8_t>> files;
    size_t piece = 0;  // 0: the whole file at once
    int m_width, m_height;
};
