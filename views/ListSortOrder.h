// The sort-key lists of the file list and the archive member list, and how
// a sort command changes them. The first three keys are the user's; the
// fourth never changes.
#pragma once

#include "engine/catalogue/SortKey.h"

#include <cstdint>

// By name; by Keenpack status, then by name.
constexpr SortKeyList kFileListSortKeys{{SK_NAME, SK_NONE, SK_NONE, SK_NONE}};
constexpr SortKeyList kMemberListSortKeys{{SK_STATUS, SK_NAME, SK_NONE, SK_NONE}};

// The same key as the first one (either direction) reverses the first one;
// any other key goes to the front and a former occurrence among the first
// three leaves, so the third falls out when the key was not there.
void SortBy(SortKeyList& keys, int key);

// The first three keys to or from three consecutive 32-bit integers of a
// window record.
void GetSortOrder(const SortKeyList& keys, int32_t order[3]);
void SetSortOrder(SortKeyList& keys, const int32_t order[3]);
