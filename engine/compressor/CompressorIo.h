// The input and output under the compressor and the archive writer: the
// source read with end-of-line translation while its CRC-32 and length are
// kept, the encrypting write, and the archive write with its retries, its
// capacity check per disk and the hand-over to the next disk of a spanned set.
//
// It works on the job fields of the settings record (write position,
// descriptors, disk number, drive type, password, end-of-line setting) and on
// the job-wide flags kept here. One instance serves the program; the
// compressor reads from it (ByteSource: ReadSource) and writes to it
// (ByteSink: WriteEncrypted to the output descriptor).
#pragma once

#include "engine/archive/DiskChanger.h"
#include "engine/compressor/ByteSink.h"
#include "engine/compressor/EncryptingSink.h"
#include "engine/compressor/SourceReader.h"
#include "engine/compressor/ZipCrypto.h"

#include <cstdint>

class CCompressorIo : public ByteSource, public ByteSink
{
public:
    // Attempts of an open or create; a locked file gets this many tries.
    static constexpr int kOpenAttempts = 21;
    static constexpr unsigned kOpenRetryWaitMs = 50;
    // Attempts of a write that came out short (other than disk full).
    static constexpr int kWriteAttempts = 6;

    CCompressorIo();
    virtual ~CCompressorIo() = default;

    // Job-wide flags.
    // A write failed for good: later writes fail at once and the input reads
    // as ended, until the writer clears it at its retry points.
    bool m_abort = false;
    // The compressor is running.
    bool m_compressing = false;
    // Cancel arrived while compressing: later writes succeed without writing.
    bool m_skipWrites = false;
    // Bytes the current disk of a spanned set takes.
    uint64_t m_diskCapacity = 0;

    // Starts reading a member from a source descriptor (-1: no source):
    // CRC, bytes read and bytes written start at 0, the translation mode is
    // the settings record's.
    void BeginSource(int sourceDescriptor);
    // Up to size bytes of the source: the count delivered, 0 at the end (at
    // once when the abort flag is set), -1 on a read fault.
    int64_t ReadSource(void* buffer, size_t size);
    uint32_t GetCrc() const { return m_reader.GetCrc(); }
    uint64_t GetBytesRead() const { return m_reader.GetBytesRead(); }
    uint64_t GetBytesWritten() const { return m_bytesWritten; }
    // The source failed to read: what was delivered is not the whole file.
    bool HadReadError() const { return m_reader.HadReadError(); }
    // The system's error code of the source's failed read (ERROR_READ_FAULT
    // when the read named none); 0 before any fault.
    unsigned long SourceError() const { return m_source.m_error; }
    // Errors that deny the file to this program (its permissions, another
    // program's lock or sharing) rather than a fault of the medium.
    static bool IsAccessDenial(unsigned long error);

    // The member's encryption header from the settings record's password and
    // the check value (the CRC, or the DOS time << 16 on a spanned archive);
    // the keys then encrypt the member's data. False without random bytes.
    bool MakeMemberHeader(uint32_t checkValue, uint8_t header[kEncryptionHeaderSize]);
    // With "use password" on and a password, encrypts (a copy of) the bytes;
    // then WriteArchive with splitting allowed. 0 success, 1 failure.
    int WriteEncrypted(const uint8_t* buffer, size_t count, int descriptor);
    // 0 success, 1 failure (result code set). Writes that may not be split
    // (headers, descriptors, records) and do not fit on the disk fail with
    // 105 without the abort flag, for the caller to go on on the next disk.
    int WriteArchive(const uint8_t* buffer, uint64_t length, int descriptor, bool maySplit);

    // A runtime-library descriptor, or -1 after the attempts (errno tells).
    static int OpenWithRetry(const char* path, int flags);
    // Created with read and write permission, binary; -1 after the attempts.
    static int CreateWithRetry(const char* path);
    // True when the seek did not land where asked.
    bool SeekCheck(int descriptor, int64_t position, int origin);
    // The archive is not spanned: a member's headers can be rewritten.
    bool IsSeekable() const;

    void SetDiskChanger(DiskChanger* changer) { m_diskChanger = changer; }
    DiskChanger* GetDiskChanger() const { return m_diskChanger; }

    int64_t Read(void* buffer, size_t size) override { return ReadSource(buffer, size); }
    // The file read under the sources and under the copy of kept members
    // from the old archive (the runtime library's in the program): the count
    // read, -1 on a fault.
    virtual int64_t RawRead(int descriptor, void* buffer, size_t count);
    bool Write(const uint8_t* bytes, size_t count) override;

protected:
    // The file calls under the writes: the runtime library's in the program.
    // RawWrite returns the bytes written and sets diskFull when the disk is.
    virtual size_t RawWrite(int descriptor, const uint8_t* bytes, size_t count, bool& diskFull);
    virtual bool RawSeek(int descriptor, uint64_t position);

private:
    class ArchiveSink : public ByteSink
    {
    public:
        explicit ArchiveSink(CCompressorIo& io) : m_io(io) {}
        bool Write(const uint8_t* bytes, size_t count) override;
        int m_descriptor = -1;

    private:
        CCompressorIo& m_io;
    };

    // Writes at the position, re-seeking and trying again after a short
    // write; returns the bytes written, stopping early at a full disk.
    size_t WriteWithRetries(int descriptor, const uint8_t* bytes, size_t count, uint64_t position, bool& diskFull);
    int WriteSpanned(const uint8_t* buffer, uint64_t length, int descriptor, bool maySplit);
    bool Encrypting() const;

    // The job's source descriptor, read through RawRead.
    class SourceFile : public ByteSource
    {
    public:
        explicit SourceFile(CCompressorIo& io) : m_io(io) {}
        int64_t Read(void* buffer, size_t size) override;
        int m_descriptor = -1;
        unsigned long m_error = 0;

    private:
        CCompressorIo& m_io;
    };

    SourceFile m_source{*this};
    CSourceReader m_reader;
    CEncryptingSink m_encrypting;
    ArchiveSink m_archiveSink{*this};
    uint64_t m_bytesWritten = 0;
    DiskChanger* m_diskChanger = nullptr;
};

extern CCompressorIo g_CompressorIo;
