// ANSI text to the wide text that the shell's interfaces take.
#pragma once

#include <string>

// The text converted with the ANSI code page (precomposed); empty for null.
std::wstring WidenAnsi(const char* text);
