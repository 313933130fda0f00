#include "Win32FileSource.h"

#include "dunzip.h"

#include "zipformat/ZipRecords.h"

Win32FileSource::~Win32FileSource()
{
    Close();
}

void Win32FileSource::Close()
{
    if (m_file != INVALID_HANDLE_VALUE)
        CloseHandle(m_file);
    m_file = INVALID_HANDLE_VALUE;
}

int Win32FileSource::Open(const char* path)
{
    Close();
    m_path = path;
    m_file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (m_file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? UNZIP_FILE_NOT_FOUND
                                                                                : UNZIP_OPEN_ARCHIVE;
    }
    // (A folder does not open without backup semantics, so none gets here.)
    if (!QueryState(m_size, m_lastWrite)) {
        Close();
        return UNZIP_OPEN_ARCHIVE;
    }
    return UNZIP_OK;
}

bool Win32FileSource::QueryState(uint64_t& size, FILETIME& lastWrite) const
{
    // Size and time by their own calls: GetFileInformationByHandle also asks for
    // the volume, which costs more than the rest of a small item under Wine.
    LARGE_INTEGER bytes;
    if (!GetFileSizeEx(m_file, &bytes) || !GetFileTime(m_file, nullptr, nullptr, &lastWrite))
        return false;
    size = static_cast<uint64_t>(bytes.QuadPart);
    return true;
}

bool Win32FileSource::StillTheSame() const
{
    uint64_t size = 0;
    FILETIME lastWrite = {};
    return IsOpen() && QueryState(size, lastWrite) && size == m_size && CompareFileTime(&lastWrite, &m_lastWrite) == 0;
}

int64_t Win32FileSource::ReadAt(uint64_t offset, void* buffer, size_t length)
{
    // Seek and read rather than a read with an OVERLAPPED offset: Wine
    // answers every such read with a round trip to its server (to post a
    // completion that nobody waits for), which doubles the cost of a piece.
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN))
        return -1;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t total = 0;
    // ReadFile takes 32-bit lengths; the callers' pieces are far smaller, the loop
    // is for completeness.
    while (total < length) {
        DWORD want = static_cast<DWORD>(std::min<size_t>(length - total, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(m_file, out + total, want, &got, nullptr)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            return -1;
        }
        if (got == 0)
            break;
        total += got;
    }
    return static_cast<int64_t>(total);
}

int Win32FileSource::VolumeDisk()
{
    char root[MAX_PATH];
    if (!GetVolumePathNameA(m_path.c_str(), root, sizeof root))
        return -1;
    char label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0))
        return -1;
    return SetDiskFromVolumeLabel(label).value_or(-1);
}
