// The hand-over between the disks of a spanned set, which the archive writer
// calls when a disk is full, when a run ends and when recovery needs an
// earlier disk. The spanning code (operations) provides it: the engine
// cannot include it, so the program's wiring (InstallProgramServices)
// registers its maker (SetMaker) and the writer makes one for each run on a
// removable target.
#pragma once

#include <memory>

class RunnerProgress;

class DiskChanger
{
public:
    virtual ~DiskChanger() = default;

    // Finishes the current disk and has the next one put in: 0 when the job
    // goes on there (the settings record's output descriptor, write position
    // and disk number then name it), 1 when the user refused, 105 when the
    // archive is not spanned or the new disk failed (the result code then
    // says how).
    virtual int NextDisk() = 0;
    // Truncates the current disk's archive file at the write position and
    // labels the disk: 0, 103 or 104.
    virtual int FinishDisk(bool /*forceLabel*/) { return 0; }
    // Has the 0-based disk of the set put in and its archive file opened for
    // reading and writing (the settings record's descriptors and disk number
    // then name it): 0, or 1 when the user refused. A changer that only
    // moves on (a test's) finishes nothing and refuses every earlier disk.
    virtual int InsertDisk(int /*disk*/) { return 1; }

    using Maker = std::unique_ptr<DiskChanger> (*)(RunnerProgress* runner);
    // Registers the maker; returns the previous one.
    static Maker SetMaker(Maker maker);
    // The run's changer; nullptr when no spanning code is linked in.
    static std::unique_ptr<DiskChanger> Make(RunnerProgress* runner);
};
