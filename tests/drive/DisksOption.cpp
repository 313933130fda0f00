/*
 * Takes the simulated drive's options out of a command's arguments and puts the drive in place of
 * drive 0, optionally wiring it to the disk prompts.
 */
#include "Drive.h"

#include "engine/media/SimulatedRemovableDrive.h"

#include <cstdlib>

std::shared_ptr<SimulatedRemovableDrive> TakeDisksOption(DriveArgs& args)
{
    std::string folder;
    std::string size;
    for (size_t i = 0; i < args.size();)
    {
        const bool disks = args[i] == "--disks";
        // An option that is the last word has no value and stays in args.
        if ((disks || args[i] == "--disk-size") && i + 1 < args.size())
        {
            (disks ? folder : size) = args[i + 1];
            args.erase(args.begin() + i, args.begin() + i + 2);
        }
        else
        {
            ++i;
        }
    }
    if (folder.empty() && size.empty())
        return nullptr;
    if (folder.empty() || size.empty())
        DriveFail("--disks and --disk-size go together");
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(size.c_str(), &end, 10);
    // strtoull accepts a minus sign and wraps, turning -1 into the largest value, hence the check
    // of the first character.
    if (*end != '\0' || bytes == 0 || size[0] == '-')
        DriveFail("bad value for --disk-size: " + size);
    auto drive = std::make_shared<SimulatedRemovableDrive>(folder, bytes);
    RemovableDrive::Substitute(0, drive);
    return drive;
}

std::shared_ptr<SimulatedRemovableDrive> UseDisksOption(DriveArgs& args)
{
    std::shared_ptr<SimulatedRemovableDrive> drive = TakeDisksOption(args);
    if (!drive)
        return drive;
    drive->SetBlankImages(true);
    // A set is read from its last disk, as a user would put it in.
    drive->WaitForDisk(drive->LastUsedDisk());
    // The callback holds its own shared pointer, so the drive outlives the caller's copy.
    OnDiskPromptAnswered([drive](int disk) { drive->WaitForDisk(disk); });
    return drive;
}
