// A removable drive A: whose disks are the folders <root>\1, <root>\2 ...,
// each labelled as a disk of a spanned set ("PKBACK# 001" ...). A disk prompt
// ("Insert disk #n") puts disk n in the drive, then the prompt goes on to
// the handler that was in place (the test's script).
#pragma once

#include "engine/RemovableMedia.h"
#include "framework/PromptSeam.h"

#include <string>

class SimulatedDisks : public CRemovableMedia
{
public:
    SimulatedDisks(std::string root, int inserted);
    ~SimulatedDisks() override;
    SimulatedDisks(const SimulatedDisks&) = delete;
    SimulatedDisks& operator=(const SimulatedDisks&) = delete;

    // The folder of 0-based disk n.
    std::string DiskFolder(int disk) const;
    void Insert(int disk) { m_inserted = disk; }
    int Inserted() const { return m_inserted; }

    UINT DriveType(const char* root) override;
    bool VolumeInformation(const char* root, std::string& label, DWORD& serial) override;
    std::string MapPath(const std::string& path) override;

private:
    std::string m_root;
    int m_inserted;
    CRemovableMedia* m_previous;
    CPromptSeam::Handler m_previousHandler;
};
