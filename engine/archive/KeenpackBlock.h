// The two lists of the Keenpack data block, which ends the end-record comment
// after the user comment: the source-folder tree and the source-record tree,
// each written depth first as nested lists that end with a single 0 byte.
//
// The trees are handed over flat, in depth-first order with each entry's
// depth (0 for the top list), so that the codec needs nothing of the
// document's own tree storage. Each entry's depth is at most one more than
// the entry before it (the first entry has depth 0).
#pragma once

#include "zipformat/ZipRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct KeenpackFolderEntry
{
    int depth = 0;
    std::string name;   // a drive's top folder is the letter and the colon
};

struct KeenpackSourceEntry
{
    int depth = 0;
    KeenpackSourceBody body;   // nameLength is set by the encoder
    std::string name;          // the file mask, or the mask of a delete rule
};

// Longest name the reader takes (a path's length, NUL included).
constexpr size_t kMaxKeenpackName = 260;

// Appends each list's bytes to out; false when the depths do not form a tree
// or a name is too long.
bool AppendFolderList(const std::vector<KeenpackFolderEntry>& folders, std::vector<uint8_t>& out);
bool AppendSourceList(const std::vector<KeenpackSourceEntry>& records, std::vector<uint8_t>& out);

// Parse a list that starts at in; used is set to the bytes it took. False
// when the bytes end before the list does, or a name is too long or not
// terminated.
bool ParseFolderList(const uint8_t* in, size_t available, std::vector<KeenpackFolderEntry>& folders,
                     size_t& used);
bool ParseSourceList(const uint8_t* in, size_t available, std::vector<KeenpackSourceEntry>& records,
                     size_t& used);

// Deepest folder a list may hold: a path of that many levels already fills
// a path buffer.
constexpr int kMaxKeenpackDepth = 128;

// True when a trailer found at trailerOffset agrees with itself: the block
// ends with the trailer, the comment lengths add up, the user comment lies
// right after the end record and right before the block, and the source-record
// list lies inside the block behind the folder list's start.
bool KeenpackTrailerAgrees(const KeenpackTrailer& t, uint64_t trailerOffset);

// True when every folder of a parsed list is one a source tree can hold: no
// deeper than kMaxKeenpackDepth, no name "." or "..", no separator in a
// name, and a colon only as the second character of a drive's letter ("C:").
bool KeenpackFoldersValid(const std::vector<KeenpackFolderEntry>& folders);
