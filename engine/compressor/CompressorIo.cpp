/*
 * Moves bytes between runtime-library descriptors and the compressor. Reads pass from ReadSource
 * through m_reader to SourceFile and RawRead; writes pass from WriteEncrypted, through
 * m_encrypting when a password applies, to m_archiveSink and WriteArchive, which hands removable
 * targets to WriteSpanned. Both write paths advance g_ZipObject.m_writePosition, the offset a
 * retry seeks back to. BeginSource has to precede a member's reads, and MakeMemberHeader its
 * encrypted writes, because it starts m_encrypting with the member's keys.
 */
#include "engine/compressor/CompressorIo.h"

#include "engine/compressor/DescriptorSource.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

CCompressorIo g_CompressorIo;

namespace {

// The largest piece handed to one runtime-library write.
constexpr size_t kMaxRawWrite = 1u << 30;

// A file that another program holds is worth another try; any other failure
// will not go away by waiting.
bool Transient()
{
    // errno cannot tell these apart from a plain refusal, since the runtime maps them all to
    // EACCES; _doserrno keeps the system's own code.
    return _doserrno == ERROR_SHARING_VIOLATION || _doserrno == ERROR_LOCK_VIOLATION;
}

template <class Open>
int OpenWithAttempts(Open open)
{
    for (int attempt = 1;; ++attempt)
    {
        int fd = open();
        // The last attempt returns without sleeping, so 21 attempts wait at most 20 times 50 ms,
        // about one second.
        if (fd >= 0 || attempt == CCompressorIo::kOpenAttempts || !Transient())
            return fd;
        Sleep(CCompressorIo::kOpenRetryWaitMs);
    }
}

} // namespace

CCompressorIo::CCompressorIo() = default;

bool CCompressorIo::IsAccessDenial(unsigned long error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_NETWORK_ACCESS_DENIED;
}

int64_t CCompressorIo::SourceFile::Read(void* buffer, size_t size)
{
    if (m_descriptor < 0)
        return -1;
    // Cleared first so that a nonzero value after a failure belongs to this read and not to an
    // earlier call.
    _doserrno = 0;
    const int64_t n = m_io.RawRead(m_descriptor, buffer, size);
    if (n < 0)
        m_error = _doserrno != 0 ? _doserrno : ERROR_READ_FAULT;
    return n;
}

void CCompressorIo::BeginSource(int sourceDescriptor)
{
    m_source.m_descriptor = sourceDescriptor;
    m_source.m_error = 0;
    m_reader.Begin(sourceDescriptor >= 0 ? &m_source : nullptr, g_ZipObject.m_eolTranslation);
    m_bytesWritten = 0;
}

int64_t CCompressorIo::ReadSource(void* buffer, size_t size)
{
    if (m_abort)
        return 0;
    return m_reader.Read(buffer, size);
}

bool CCompressorIo::Encrypting() const
{
    // Evaluated again on each write, so both settings must stay unchanged from a member's header
    // to its last byte.
    return g_ZipObject.m_usePassword && !g_ZipObject.m_password.IsEmpty();
}

bool CCompressorIo::MakeMemberHeader(uint32_t checkValue, uint8_t header[kEncryptionHeaderSize])
{
    ZipKeys keys;
    if (!MakeEncryptionHeader(g_ZipObject.m_password.str(), checkValue, !IsSeekable(), keys, header))
        return false;
    m_encrypting.Begin(&m_archiveSink, &keys);
    return true;
}

int CCompressorIo::WriteEncrypted(const uint8_t* buffer, size_t count, int descriptor)
{
    // ByteSink::Write carries no descriptor, so it is left here for ArchiveSink to pick up,
    // whichever sink is chosen below.
    m_archiveSink.m_descriptor = descriptor;
    ByteSink& out = Encrypting() ? static_cast<ByteSink&>(m_encrypting) : m_archiveSink;
    return out.Write(buffer, count) ? 0 : 1;
}

bool CCompressorIo::Write(const uint8_t* bytes, size_t count)
{
    return WriteEncrypted(bytes, count, g_ZipObject.m_outputDescriptor) == 0;
}

bool CCompressorIo::ArchiveSink::Write(const uint8_t* bytes, size_t count)
{
    return m_io.WriteArchive(bytes, count, m_descriptor, true) == 0;
}

size_t CCompressorIo::RawWrite(int descriptor, const uint8_t* bytes, size_t count, bool& diskFull)
{
    size_t done = 0;
    while (done < count)
    {
        // _write returns an int, so a piece must stay within its positive range.
        size_t piece = std::min(count - done, kMaxRawWrite);
        int n = _write(descriptor, bytes + done, static_cast<unsigned>(piece));
        if (n <= 0)
        {
            diskFull = n < 0 && errno == ENOSPC;
            break;
        }
        done += static_cast<size_t>(n);
    }
    return done;
}

int64_t CCompressorIo::RawRead(int descriptor, void* buffer, size_t count)
{
    CDescriptorSource file(descriptor);
    return file.Read(buffer, count);
}

bool CCompressorIo::RawSeek(int descriptor, uint64_t position)
{
    return _lseeki64(descriptor, static_cast<int64_t>(position), SEEK_SET) == static_cast<int64_t>(position);
}

size_t CCompressorIo::WriteWithRetries(int descriptor, const uint8_t* bytes, size_t count, uint64_t position,
                                       bool& diskFull)
{
    size_t written = 0;
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt)
    {
        diskFull = false;
        // The first attempt writes at the descriptor's current offset, which must already equal
        // position. A failed seek uses up an attempt.
        if (attempt > 0 && !RawSeek(descriptor, position))
            continue;
        written = RawWrite(descriptor, bytes, count, diskFull);
        if (written == count || diskFull)
            break;
    }
    return written;
}

int CCompressorIo::WriteArchive(const uint8_t* buffer, uint64_t length, int descriptor, bool maySplit)
{
    if (m_abort)
        return 1;
    // Reports success but moves neither the write position nor the byte count.
    if (m_skipWrites)
        return 0;
    if (!IsSeekable())
        return WriteSpanned(buffer, length, descriptor, maySplit);
    bool diskFull = false;
    size_t count = static_cast<size_t>(length);
    if (WriteWithRetries(descriptor, buffer, count, g_ZipObject.m_writePosition, diskFull) != count)
    {
        m_abort = true;
        ResultCode = kResultOutOfSpace;
        return 1;
    }
    g_ZipObject.m_writePosition += length;
    m_bytesWritten += length;
    return 0;
}

int CCompressorIo::WriteSpanned(const uint8_t* buffer, uint64_t length, int descriptor, bool maySplit)
{
    CZipObject& z = g_ZipObject;
    uint64_t remaining = length;
    // Strictly less: with capacity 1,000 and position 900, 100 bytes do not count as fitting. An
    // unsplittable record is then refused, while splittable data still fills the disk exactly and
    // returns without a disk change.
    bool fits = z.m_writePosition + length < m_diskCapacity;
    if (!fits && !maySplit)
    {
        ResultCode = kResultOutOfSpace;
        return 1;
    }
    for (;;)
    {
        // All of it when it fits; else what the disk still takes.
        uint64_t room = m_diskCapacity > z.m_writePosition ? m_diskCapacity - z.m_writePosition : 0;
        size_t piece = static_cast<size_t>(fits ? remaining : std::min(remaining, room));
        bool diskFull = false;
        size_t written = piece > 0 ? WriteWithRetries(descriptor, buffer, piece, z.m_writePosition, diskFull) : 0;
        // A short write without a full disk has exhausted its retries. The result code depends on
        // whether the whole buffer was expected to fit and none of it had been written yet.
        if (written != piece && !diskFull)
        {
            m_abort = true;
            ResultCode = fits && remaining == length ? kResultCannotExpand : kResultOutOfSpace;
            return 1;
        }
        // Reached when the capacity promised room but the disk ran out. The write position has not
        // advanced, so the partial record gets overwritten.
        if (diskFull && !maySplit)
        {
            // A record never starts on one disk and ends on the next: the
            // caller writes it again whole after the hand-over.
            RawSeek(descriptor, z.m_writePosition);
            ResultCode = kResultOutOfSpace;
            return 1;
        }
        // A full disk keeps its partial piece: of 250 bytes with room for 100, the other 150 go to
        // the next disk.
        z.m_writePosition += written;
        m_bytesWritten += written;
        buffer += written;
        remaining -= written;
        if (remaining == 0)
            return 0;
        const int next = m_diskChanger != nullptr ? m_diskChanger->NextDisk() : kResultOutOfSpace;
        if (next != 0)
        {
            // A refusal cancels; a disk that failed keeps the changer's code.
            m_abort = true;
            if (next == 1 || ResultCode == 0)
                ResultCode = next == 1 ? kResultCancelled : kResultOutOfSpace;
            return 1;
        }
        // Read again because the hand-over may have changed the output descriptor and the write
        // position.
        descriptor = z.m_outputDescriptor;
        fits = z.m_writePosition + remaining < m_diskCapacity;
    }
}

int CCompressorIo::OpenWithRetry(const char* path, int flags)
{
    return OpenWithAttempts([&] { return _open(path, flags); });
}

int CCompressorIo::CreateWithRetry(const char* path)
{
    return OpenWithAttempts(
        [&] { return _open(path, _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE); });
}

bool CCompressorIo::SeekCheck(int descriptor, int64_t position, int origin)
{
    int64_t at = _lseeki64(descriptor, position, origin);
    // Only SEEK_SET names the landing offset in advance; for other origins just a negative result
    // counts as failure.
    return at < 0 || (origin == SEEK_SET && at != position);
}

bool CCompressorIo::IsSeekable() const
{
    // The drive type alone decides, so a removable target takes the spanned path even if
    // everything fits on one disk.
    return g_ZipObject.m_targetDriveType != DRIVE_REMOVABLE;
}
