/*
 * Turns a status number into display text through a table whose order must follow the enum's
 * values.
 */
#include "engine/archive/KeenpackStatus.h"

namespace {

// Indexed by KeenpackStatus.
const char* const kStatusNames[] = {
    "Changed file",   "Unchanged file",    "Orphaned file", "Abandoned file",        "New file",
    "removed",        "Non Keenpack file", "present",       "present, source newer",
};

} // namespace

const char* KeenpackStatusName(int status)
{
    // Counted from the table, so a status added to the enum alone gives "" rather than a read past
    // the end.
    constexpr int count = static_cast<int>(sizeof kStatusNames / sizeof kStatusNames[0]);
    return status >= 0 && status < count ? kStatusNames[status] : "";
}
