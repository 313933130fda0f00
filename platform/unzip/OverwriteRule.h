// Whether an item is written over what is already at its output path.
//   add:     always; an existing file is replaced.
//   update:  when no file is there, or the member is newer than the file.
//   freshen: only when a file is there and the member is newer.
// "Newer" compares DOS date and time stamps (date in the high 16 bits), the
// resolution the member carries: a file of the same stamp is up to date.
// When the block sets several modes the most sparing wins (freshen, then
// update); a block that sets neither adds.
#pragma once

#include <cstdint>

enum class OverwriteMode
{
    Add,
    Update,
    Freshen
};

OverwriteMode OverwriteModeOf(int freshen, int update);

bool ShouldWrite(OverwriteMode mode, bool targetExists, uint32_t memberStamp, uint32_t targetStamp);

inline uint32_t DosStamp(uint16_t date, uint16_t time)
{
    return (uint32_t(date) << 16) | time;
}
