// The first pass's reading of a command line: the first "/" and its letter
// (lowered), and for "/c", "/e" and "/v" the path after it. Only the first
// "/" on the line counts.
#pragma once

#include <string>

struct FirstSwitch
{
    char letter = 0;    // 0 when the line holds no "/"
    std::string path;   // the rest of the line after "/c", "/e", "/v"
};

// After the letter one blank or more are skipped; a path written right
// after the letter is taken as it stands. The path is cut at limit - 1
// characters (the program's path buffers).
FirstSwitch ScanFirstSwitch(const std::string& line, size_t limit = 260);
