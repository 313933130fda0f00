// The option table's text rules as plain functions over data: keyword
// expansion of default texts and value names, the boolean and number
// readings, the choice of a "TYPE" value name, and the bounded reading of
// a value's text.
#pragma once

#include "app/base/WindowOptionRecord.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// The shell extension's class identifier.
inline constexpr const char* kShellExtensionClsid = "{5E3C9A10-7B42-4D8E-A1F6-2C90B7D4E815}";

// What the keywords stand for.
struct RegistryKeywordContext
{
    std::string modulePath;        // the program's module path
    std::string shortModulePath;   // its 8.3 form (the long one when there is none)
    std::string downloadFolder;    // option 604 as it is in memory
    const WindowOptionRecord* explorer = nullptr;
    const WindowOptionRecord* navigator = nullptr;
    const WindowOptionRecord* controlPanel = nullptr;
};

// A value as it goes into the registry: its type and its bytes (a text with its NUL).
struct RegistryData
{
    DWORD type = REG_SZ;
    std::vector<uint8_t> bytes;
};

// The path in double quotes, for command lines; an already quoted path stays as it is.
std::string QuoteCommandPath(const std::string& path);

// The value a row writes without an explicit one: its default text with the
// keywords expanded. rowType is the row's REG_SZ or REG_BINARY; a binary
// keyword gives its bytes, any other text is written as the row's type says.
RegistryData ExpandDefaultText(const char* text, DWORD rowType, const RegistryKeywordContext& context);
// An explicit text for a row: a text row keeps its NUL, a binary row writes the characters only.
RegistryData ExplicitData(const char* text, DWORD rowType);

// The value name a row addresses: SZPROGRAMLOC the quoted module path,
// SZSHTPGMLOCm the short module path, SZCLSID the class identifier, any
// other name unchanged (TYPEX is resolved by the table, which enumerates the key).
std::string ExpandValueName(const char* name, const RegistryKeywordContext& context);

// TRUE unless the text equals "FALSE" without regard to case.
bool RegistryTextIsTrue(const char* text);
// The decimal number at the start of the text; 0 for a text without one ("one").
int RegistryTextToInt(const char* text);

// One value of a key, as enumerated.
struct RegistryValueEntry
{
    std::string name;
    DWORD type = REG_SZ;
    std::string text;   // the data of a text value
};
// The name of the first text value whose data equals defaultText (without
// regard to case), else "TYPE" and one more than the highest number behind
// "TYPE" in the names that begin with it (TYPE1 when there is none).
std::string ChooseTypeValueName(const std::vector<RegistryValueEntry>& values, const std::string& defaultText);

// The text of raw value data of at most limit bytes: cut at its first NUL
// and terminated, whether or not the data carried a NUL of its own.
std::string BoundedText(const uint8_t* data, size_t size, size_t limit);
