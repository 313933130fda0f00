// The one order of names in the program: without regard to case, the same in
// the catalogue's lookups, in every sort and in every walk over names, so that
// a name found by one is found by all. Characters fold to lower case through
// the ANSI code page (so accented letters fold like the file system folds
// them); the fold table is made once.
#pragma once

#include <cstddef>

// c folded to lower case.
char FoldNameChar(char c);
// <0, 0 or >0, comparing the folded characters as unsigned bytes.
int CompareNames(const char* a, const char* b);
// The same over at most limit characters.
int CompareNamesN(const char* a, const char* b, size_t limit);
// True when the names are equal without regard to case.
bool NamesEqual(const char* a, const char* b);
