#include "engine/media/Win32Volume.h"

#include "engine/media/SectorIo.h"

std::unique_ptr<Win32Volume> Win32Volume::Open(int drive)
{
    const char path[] = {'\\', '\\', '.', '\\', static_cast<char>('A' + drive), ':', '\0'};
    // The lock, not the share mode, keeps others out: a volume handle that
    // is to be locked must allow sharing.
    HANDLE device = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return nullptr;
    return std::make_unique<Win32Volume>(device);
}

bool Win32Volume::Control(DWORD code)
{
    return DeviceIoControl(m_device.Get(), code, nullptr, 0, nullptr, 0, &m_bytesReturned, nullptr) != FALSE;
}

bool Win32Volume::ReadSectors(uint32_t first, uint32_t count, uint8_t* buffer)
{
    return ReadSectorsAt(m_device.Get(), first, count, buffer);
}

bool Win32Volume::WriteSectors(uint32_t first, uint32_t count, const uint8_t* buffer)
{
    return WriteSectorsAt(m_device.Get(), first, count, buffer);
}
