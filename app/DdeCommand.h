// The DDE server's vocabulary as plain functions over text: the command
// table of EXECUTE, the item table of POKE and REQUEST, and the bounded
// reading of a transaction's bytes. Standard C++ only, so that the fuzz
// build compiles it too.
//
// A command is "[", a table name (which holds its opening parenthesis),
// then either nothing more than two characters ("[DEFOPEN()]") or an
// argument in double quotes and ")]": "[OPEN("C:\a.zip")]".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum DdeCommandIndex : int
{
    ddeOpen = 0,
    ddeNsOpen,
    ddeUpdate,
    ddeDefOpen,
    ddePrepForZip,
    ddeNonDefDropOnZip,
    ddeDefDropOnZip,
    ddeExtractHere,
    ddeExtractToSubfolder,
    ddeExtractGuide,
    ddeDefExtractHere,
    ddeDeleteFromZip,
    ddeZipHere,
    ddeZipGuide,
    ddeExpOpen,
    ddeNavOpen,
    ddeCpOpen,
    ddeExitThread,
    ddeCommandCount,
};

// In search order: the first name that is a prefix of the text after "["
// wins, with exact case.
extern const char* const kDdeCommandNames[ddeCommandCount];

enum DdeItemIndex : int
{
    ddeItemTarget = 0,
    ddeItemUzTarget,
    ddeItemUzSource,
    ddeItemFileList,
    ddeItemQDefMenuFlag,
    ddeItemQZipSource,
    ddeItemCount,
};

extern const char* const kDdeItemNames[ddeItemCount];

// Command texts and poked data hold their NUL within this many bytes.
constexpr std::size_t kDdeTextLimit = 260;

// The text of a transaction's bytes up to its NUL; none when no NUL comes
// within kDdeTextLimit bytes (or within the data).
std::optional<std::string> DdeTextFromBytes(const void* data, std::size_t size);

// Parses an EXECUTE's bytes. On success the table index and the argument
// between the quotes (empty for a bare tail); on failure index -1 and an
// empty argument. Refused: no NUL within kDdeTextLimit, no "[", no name of
// the table, a tail of three or more characters that is not '"', text,
// '")]'.
bool ParseDdeCommand(std::string_view bytes, int& index, std::string& argument);

// The item's table index, compared without regard to case as DDEML
// compares string handles; -1 when it is not in the table.
int FindDdeItemName(std::string_view name);
