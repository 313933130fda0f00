// The folder tree of a list file, read as a plain function over a byte
// stream so that the document and the fuzz target run the same parser.
//
// After the version and the filter text the file holds nested node lists:
// an entry is u16 size (name length + 1), u16 flag word, the name with its
// NUL, then its children's list; every list ends with a u16 0. The first
// entry is the root, whose list holds the drives; a u16 follows the root's
// list and the tree ends there.
//
// The path of each entry is built in a 260-byte buffer ("C:\A\B\"). The
// reading stops, keeping what was reported so far, at the end of the bytes,
// at an entry larger than the buffer, or at a path that would not fit. Every
// level adds at least its separator to the path, so the nesting (and the
// recursion) ends within 260 levels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Up to count bytes into the buffer; fewer only at the end of the stream.
using ListFileRead = std::function<size_t(void* buffer, size_t count)>;
// Each entry below the root in file order: its path and its flag word.
using ListFileEntry = std::function<void(const char* path, uint16_t flags)>;

constexpr size_t kListPathBuffer = 260;

void ReadListFileTree(const ListFileRead& read, const ListFileEntry& entry);
