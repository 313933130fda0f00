/*
 * Puts a simulated drive in place of A: and hooks the prompts, so that a request for a disk
 * inserts it; the destructor undoes both.
 */
#include "SimulatedDisks.h"

#include "zipformat/ZipRecords.h"

#include <cstdlib>
#include <cstring>

SimulatedDisks::SimulatedDisks(std::string root, int inserted)
    : m_drive(std::make_shared<SimulatedRemovableDrive>(std::move(root), 1440 * 1024))
{
    m_previousDrive = RemovableDrive::Substitute(0, m_drive);
    Insert(inserted);
    m_previousHandler = CPromptSeam::SetHandler([this](const PromptRequest& request) {
        // "Insert disk #3" gives 3, less 1 is disk 2; a prompt without the phrase leaves the drive
        // alone.
        size_t hash = request.text.find("Insert disk #");
        if (hash != std::string::npos)
            Insert(std::atoi(request.text.c_str() + hash + std::strlen("Insert disk #")) - 1);
        return m_previousHandler ? m_previousHandler(request) : PromptAnswer{IDCANCEL, {}};
    });
}

SimulatedDisks::~SimulatedDisks()
{
    // The handler captures this, so it must be gone before the object is.
    CPromptSeam::SetHandler(m_previousHandler);
    RemovableDrive::Substitute(0, m_previousDrive);
}

std::string SimulatedDisks::DiskFolder(int disk)
{
    int inserted = m_drive->CurrentDisk();
    // Inserting makes and labels the disk; the one that was in the drive then goes back.
    Insert(disk);
    Insert(inserted);
    return m_drive->DiskFolder(disk);
}

void SimulatedDisks::Insert(int disk)
{
    m_drive->WaitForDisk(disk);
    m_drive->SetLabel(MakeVolumeLabel(disk));
}
