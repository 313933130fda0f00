/*
 * Turns the option table's texts into registry values and names, and reads registry texts back. A
 * keyword is looked up in a context of paths and window-option records that the caller fills in,
 * and what is no keyword passes through as ordinary text. Text data carries its NUL in the bytes,
 * which BoundedText takes off again. Nothing here opens a key, so the functions work on data
 * alone.
 */
#include "app/base/RegistryKeywords.h"

#include <cstdlib>
#include <cstring>

namespace
{
RegistryData TextData(const std::string& text)
{
    RegistryData data;
    data.type = REG_SZ;
    data.bytes.assign(text.begin(), text.end());
    data.bytes.push_back(0);
    return data;
}

RegistryData RecordData(const WindowOptionRecord* record)
{
    RegistryData data;
    data.type = REG_BINARY;
    WindowOptionRecord empty;
    const WindowOptionRecord& source = record != nullptr ? *record : empty;
    data.bytes.assign(source.Data(), source.Data() + WindowOptionRecord::kSize);
    return data;
}

std::string ProgramFolder(const std::string& modulePath)
{
    // "C:\Tools\vexlo.exe" gives "C:\Tools": the backslash is left out, and InProgramFolder puts
    // it back.
    size_t slash = modulePath.find_last_of('\\');
    return slash == std::string::npos ? std::string() : modulePath.substr(0, slash);
}

// The shell extension is installed beside the program; nothing copies it
// into the Windows folder.
std::string InProgramFolder(const RegistryKeywordContext& context, const char* name)
{
    return ProgramFolder(context.modulePath) + "\\" + name;
}
}

std::string QuoteCommandPath(const std::string& path)
{
    // The size test keeps a path that is a single quote mark from counting as its own opening and
    // closing quote.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
        return path;
    return "\"" + path + "\"";
}

RegistryData ExpandDefaultText(const char* text, DWORD rowType, const RegistryKeywordContext& context)
{
    // Keywords match whole and with case. The binary ones ignore rowType, which only decides how a
    // text that is no keyword is written.
    const std::string keyword = text != nullptr ? text : "";
    if (keyword == "SZPROGRAMLOC")
        return TextData(context.modulePath);
    // The two commands: the program's path quoted, so that a path with blanks starts the program.
    if (keyword == "SZPROGRAMLOC-n")
        return TextData(QuoteCommandPath(context.modulePath) + " /n");
    if (keyword == "SZSHTPGMLOCzip")
        return TextData(QuoteCommandPath(context.shortModulePath) + " ^.ZIP");
    if (keyword == "SZSHTPGMLOCm")
        return TextData(context.shortModulePath);
    if (keyword == "ZIPDL")
        return TextData(context.downloadFolder);
    if (keyword == "EDITFLAG")
        return RegistryData{REG_BINARY, {0x00, 0x00, 0x01, 0x00}};
    if (keyword == "EWINOPT")
        return RecordData(context.explorer);
    if (keyword == "NWINOPT")
        return RecordData(context.navigator);
    if (keyword == "CWINOPT")
        return RecordData(context.controlPanel);
    if (keyword == "SZUNISTAL")
        return TextData(InProgramFolder(context, "uninstal.exe"));
    if (keyword == "DEFICON" || keyword == "SZSHELLEXTICON")
        return TextData(InProgramFolder(context, "qmxshex.dll,1"));
    if (keyword == "SZSHELLEXT")
        return TextData(InProgramFolder(context, "qmxshex.dll"));
    if (keyword == "SZCLSID")
        return TextData(kShellExtensionClsid);
    return ExplicitData(keyword.c_str(), rowType);
}

RegistryData ExplicitData(const char* text, DWORD rowType)
{
    std::string value = text != nullptr ? text : "";
    if (rowType != REG_BINARY)
        return TextData(value);
    // The same text "zip" is three bytes here and four in a text row, where the NUL is counted.
    return RegistryData{REG_BINARY, std::vector<uint8_t>(value.begin(), value.end())};
}

std::string ExpandValueName(const char* name, const RegistryKeywordContext& context)
{
    if (name == nullptr)
        return {};
    // As a value name this keyword is the quoted path, whereas as a default text it expands to the
    // path without added quotes.
    if (std::strcmp(name, "SZPROGRAMLOC") == 0)
        return QuoteCommandPath(context.modulePath);
    if (std::strcmp(name, "SZSHTPGMLOCm") == 0)
        return context.shortModulePath;
    if (std::strcmp(name, "SZCLSID") == 0)
        return kShellExtensionClsid;
    return name;
}

bool RegistryTextIsTrue(const char* text)
{
    return text == nullptr || ::_stricmp(text, "FALSE") != 0;
}

int RegistryTextToInt(const char* text)
{
    return text != nullptr ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0;
}

std::string ChooseTypeValueName(const std::vector<RegistryValueEntry>& values, const std::string& defaultText)
{
    // A name already holding the text is reused first, so writing the same row twice does not add
    // a second value.
    for (const RegistryValueEntry& value : values)
        if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && ::_stricmp(value.text.c_str(), defaultText.c_str()) == 0)
            return value.name;
    long highest = 0;
    for (const RegistryValueEntry& value : values)
        if (::_strnicmp(value.name.c_str(), "TYPE", 4) == 0)
            highest = std::max(highest, std::strtol(value.name.c_str() + 4, nullptr, 10));
    // With TYPE2 and TYPE7 present the new name is TYPE8; gaps are not filled, and a name without
    // digits counts as 0.
    return "TYPE" + std::to_string(highest + 1);
}

std::string BoundedText(const uint8_t* data, size_t size, size_t limit)
{
    size_t length = std::min(size, limit);
    const char* text = reinterpret_cast<const char*>(data);
    return std::string(text, ::strnlen(text, length));
}
