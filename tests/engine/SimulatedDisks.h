// Drive A: as a simulated removable drive whose disks are the folders
// <root>\1, <root>\2 ..., each labelled as a disk of a spanned set
// ("PKBACK# 001" ...). A disk prompt ("Insert disk #n") puts disk n in the
// drive, then the prompt goes on to the handler that was in place (the
// test's script).
#pragma once

#include "engine/media/SimulatedRemovableDrive.h"
#include "framework/PromptSeam.h"

#include <memory>
#include <string>

class SimulatedDisks
{
public:
    SimulatedDisks(std::string root, int inserted);
    ~SimulatedDisks();
    SimulatedDisks(const SimulatedDisks&) = delete;
    SimulatedDisks& operator=(const SimulatedDisks&) = delete;

    // The folder of 0-based disk n, made and labelled as a disk of the set.
    std::string DiskFolder(int disk);
    void Insert(int disk);
    int Inserted() const { return m_drive->CurrentDisk(); }

private:
    std::shared_ptr<SimulatedRemovableDrive> m_drive;
    std::shared_ptr<RemovableDrive> m_previousDrive;
    CPromptSeam::Handler m_previousHandler;
};
