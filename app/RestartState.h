// What the program leaves in the registry when Windows logs off or shuts
// down, so that the next log-on restarts it quietly with its Explorer
// windows: the RunOnce command and the "Open Views" values, one window
// record per slot. Plain functions over the names and the bytes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr const char* kOpenViewsKey = "Software\\Corvane\\Vexlo\\Open Views";
inline constexpr const char* kRunOnceKey = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
inline constexpr const char* kRunOnceValue = "Vexlo";

// "ViewID" and the slot number in decimal.
std::string ViewValueName(int slot);

// A value a window can be made from: REG_BINARY of exactly one window
// record, whose header says version 2 and the record's size. Anything else
// (left by another version, or damaged) is skipped.
bool IsUsableViewValue(DWORD type, const uint8_t* data, size_t size);

// The quoted program path and " /s" (a quiet start); empty without a path.
std::string RunOnceCommand(const char* quotedProgram);
