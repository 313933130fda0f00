// CRegistryTable: the program's options, its shell registration and the
// browser's hand-over of downloads, as registry values addressed by a
// numeric id through one table of rows.
// Every operation takes a row id; an id without a row changes nothing and
// reports failure. Keys are opened for each operation and closed after it;
// writes create missing keys. Registry errors are never shown to the user.
//
// Reads are bounded: a text value of more than 260 bytes is refused, a text
// is always terminated, and a window-option record is taken only when the
// value is REG_BINARY of exactly 670 bytes (else the record in memory stays).
#pragma once

#include "app/base/OptionId.h"
#include "app/base/RegistryKeywords.h"

#include <windows.h>

#include <string>

// One row: the table ends with id 0xFFFFFFFF. A null value name is the
// key's default value. Texts in the default and value-name columns may be
// keywords (RegistryKeywords.h).
struct RegistryOptionRow
{
    DWORD id;
    HKEY hive;
    DWORD type;             // REG_SZ or REG_BINARY
    const char* key;
    const char* valueName;
    const char* defaultText;
};

extern const RegistryOptionRow RegistryOptionTable[];

class CRegistryTable
{
public:
    static constexpr size_t kTextLimit = 260;
    static constexpr DWORD kEndOfTable = 0xFFFFFFFF;

    CRegistryTable();
    virtual ~CRegistryTable();

    // The start-up's step: the module path, its quoted and its short form.
    void SetModulePath(const char* modulePath);

    // The first row with this id; nullptr when there is none.
    static const RegistryOptionRow* FindRow(DWORD id);

    BOOL ReadInt(DWORD id, int& value) const;
    BOOL ReadBool(DWORD id, BYTE& value) const;
    // With a buffer (buffer size bytes, at most 260 used): the value's text.
    // Without: the window-option rows read their record, others test the key.
    // TRUE whenever the key opened.
    BOOL QueryValue(DWORD id, char* buffer = nullptr, size_t bufferSize = kTextLimit) const;
    LONG WriteInt(DWORD id, int value);
    // 0 "FALSE", 1 "TRUE", 2 the row's default text, any other an empty text.
    LONG WriteBool(DWORD id, int mode);
    // The row with text, or without one with its expanded default; the registry error code.
    LONG WriteEntry(DWORD id, const char* text = nullptr);
    // The row of firstId and every following id, as long as the next id has a row.
    void WriteRun(DWORD firstId);
    void QueryRun(DWORD firstId);
    // The value (the row's own name when none is given); always FALSE.
    BOOL DeleteValue(DWORD id, const char* valueName = nullptr);
    // The row's value name for a "TYPE" entry, left in g_szSharedPath; nullptr for an unknown id.
    const char* MakeTypeValueName(DWORD id);

    // At every interactive start: a first registration (no class key yet)
    // writes the option defaults; then the shell rows, the Windows NT
    // extension, and the browser's keys while browser support is on.
    void RegisterShell();
    // True once the program's class key exists.
    bool IsShellRegistered() const;
    // The browser's keys when the browser is installed; "EditFlags" always.
    void AddBrowserSupport();
    // Removes what AddBrowserSupport wrote; always TRUE.
    BOOL RemoveBrowserSupport();

    RegistryKeywordContext KeywordContext() const;
    // The window-option record a row's default keyword names, or nullptr.
    static WindowOptionRecord* RecordOfRow(const RegistryOptionRow& row);

    char m_szProgramLoc[MAX_PATH] = {};
    char m_szQuotedProgramLoc[MAX_PATH] = {};
    char m_szShortProgramLoc[MAX_PATH] = {};
    // Option 604 as it is in memory (the ZIPDL keyword writes it).
    std::string m_strDownloadFolder = "c:\\My Zip Files\\download";

private:
    // The row's value name, TYPEX and the other keywords expanded.
    std::string ValueNameOf(const RegistryOptionRow& row) const;
    std::string TypeValueName(const RegistryOptionRow& row) const;
    LONG Write(const RegistryOptionRow& row, const std::string& valueName, const RegistryData& data) const;
    // The value's text, bounded; false when the key or value is missing or too long.
    bool ReadText(const RegistryOptionRow& row, std::string& text) const;
};
