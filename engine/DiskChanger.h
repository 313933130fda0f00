// The hand-over to the next disk of a spanned set, which the archive writes
// call when a disk is full. The spanning code provides it.
#pragma once

class DiskChanger
{
public:
    virtual ~DiskChanger() = default;

    // Finishes the current disk and has the next one put in: 0 when the job
    // goes on there (the settings record's output descriptor, write position
    // and disk number then name it), 1 when the user refused, 105 when the
    // archive is not spanned.
    virtual int NextDisk() = 0;
};
