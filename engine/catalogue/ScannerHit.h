// The known virus-scanner programs, and what the scanner search found.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct ScannerTableRow
{
    uint8_t minimize;
    const char* program;     // matched as a file-name pattern
    const char* parameters;  // the command-line template
};

// The table of known scanners, in table order.
std::span<const ScannerTableRow> KnownScanners();

struct ScannerHit
{
    uint8_t minimize = 0;
    std::string path;        // full path of the program found
    std::string parameters;
};
