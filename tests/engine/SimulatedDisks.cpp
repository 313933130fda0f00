#include "SimulatedDisks.h"

#include "engine/ZipRecords.h"

#include <cstdlib>
#include <cstring>

namespace {

bool OnDriveA(const char* path)
{
    return (path[0] == 'A' || path[0] == 'a') && path[1] == ':';
}

} // namespace

SimulatedDisks::SimulatedDisks(std::string root, int inserted) : m_root(std::move(root)), m_inserted(inserted)
{
    m_previous = CRemovableMedia::Install(this);
    m_previousHandler = CPromptSeam::SetHandler([this](const PromptRequest& request) {
        size_t hash = request.text.find("Insert disk #");
        if (hash != std::string::npos)
            Insert(std::atoi(request.text.c_str() + hash + std::strlen("Insert disk #")) - 1);
        return m_previousHandler ? m_previousHandler(request) : PromptAnswer{IDCANCEL, {}};
    });
}

SimulatedDisks::~SimulatedDisks()
{
    CPromptSeam::SetHandler(m_previousHandler);
    CRemovableMedia::Install(m_previous);
}

std::string SimulatedDisks::DiskFolder(int disk) const
{
    return m_root + "\\" + std::to_string(disk + 1);
}

UINT SimulatedDisks::DriveType(const char* root)
{
    return OnDriveA(root) ? DRIVE_REMOVABLE : m_previous->DriveType(root);
}

bool SimulatedDisks::VolumeInformation(const char* root, std::string& label, DWORD& serial)
{
    if (!OnDriveA(root))
        return m_previous->VolumeInformation(root, label, serial);
    label = MakeVolumeLabel(m_inserted);
    serial = 0x5000 + m_inserted;
    return true;
}

std::string SimulatedDisks::MapPath(const std::string& path)
{
    if (!OnDriveA(path.c_str()))
        return m_previous->MapPath(path);
    std::string rest = path.substr(2);
    if (!rest.empty() && rest[0] == '\\')
        rest.erase(0, 1);
    return DiskFolder(m_inserted) + "\\" + rest;
}
