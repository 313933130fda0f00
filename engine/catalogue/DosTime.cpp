/*
 * Shifts the UTC file time to local time before packing it into DOS words.
 */
#include "engine/catalogue/DosTime.h"

DosStamp FileTimeToLocalDos(const FILETIME& time)
{
    FILETIME local;
    WORD date = 0;
    WORD clock = 0;
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToDosDateTime(&local, &date, &clock))
        date = clock = 0;
    return {date, clock};
}
