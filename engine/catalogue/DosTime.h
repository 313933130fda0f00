// File times as the catalogue keeps them: DOS date and time of local time.
#pragma once

#include <windows.h>

#include <cstdint>

struct DosStamp
{
    uint16_t date;
    uint16_t time;
};

// {0, 0} when the time cannot be converted (before 1980, or invalid).
DosStamp FileTimeToLocalDos(const FILETIME& time);

// Sets a record's dosDate and dosTime (packed fields take no references).
template <typename Record>
void SetDosStamp(Record& record, const FILETIME& time)
{
    const DosStamp stamp = FileTimeToLocalDos(time);
    record.dosDate = stamp.date;
    record.dosTime = stamp.time;
}
