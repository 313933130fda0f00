// qmxdrive deflate --setting N IN OUT: the member the compressor makes of IN
// at compression setting N (0 stores), as it would stand in an archive.
//
// Beyond the contract: --eol M translates line ends as the zip jobs do;
// --password P encrypts (OUT then starts with the 12-byte encryption header,
// checked by the CRC taken in a first pass over IN, or by IN's DOS time with
// --spanned); --spanned makes the member as for a spanned archive, where it
// is never turned into a stored one.
#include "Drive.h"

#include "engine/ByteSink.h"
#include "engine/Compressor.h"
#include "engine/DescriptorSource.h"
#include "engine/EncryptingSink.h"
#include "engine/ResultCode.h"
#include "engine/SourceReader.h"
#include "engine/ZipCrypto.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <vector>

namespace {

class DescriptorSink : public ByteSink
{
public:
    explicit DescriptorSink(int fd) : m_fd(fd) {}

    bool Write(const uint8_t* bytes, size_t count) override
    {
        while (count > 0)
        {
            int n = _write(m_fd, bytes, static_cast<unsigned>(count > 1u << 30 ? 1u << 30 : count));
            if (n <= 0)
                return false;
            bytes += n;
            count -= static_cast<size_t>(n);
            m_written += static_cast<uint64_t>(n);
        }
        return true;
    }

    uint64_t Written() const { return m_written; }

private:
    int m_fd;
    uint64_t m_written = 0;
};

// The DOS time of the file's last write, in local time.
uint16_t DosTimeOf(int fd)
{
    FILETIME written;
    FILETIME local;
    WORD date = 0;
    WORD time = 0;
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (GetFileTime(h, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local))
        FileTimeToDosDateTime(&local, &date, &time);
    return time;
}

struct Options
{
    int setting = -1;
    int eol = 0;
    std::string password;
    bool spanned = false;
    std::vector<std::string> files;
};

Options ParseOptions(const DriveArgs& args)
{
    Options o;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--setting" && hasValue)
            o.setting = DriveInteger(a, args[++i], 0, 4);
        else if (a == "--eol" && hasValue)
            o.eol = DriveInteger(a, args[++i], 0, 2);
        else if (a == "--password" && hasValue)
            o.password = args[++i];
        else if (a == "--spanned")
            o.spanned = true;
        else if (a.rfind("--", 0) == 0)
            DriveFail("unknown option " + a);
        else
            o.files.push_back(a);
    }
    if (o.setting < 0 || o.files.size() != 2)
        DriveFail("usage: qmxdrive deflate --setting N [--eol 0|1|2] [--password P] [--spanned] IN OUT");
    return o;
}

} // namespace

int DeflateCommand(const DriveArgs& args)
{
    Options o = ParseOptions(args);
    int in = _open(o.files[0].c_str(), _O_RDONLY | _O_BINARY);
    if (in < 0)
        DriveFail("cannot open " + o.files[0]);
    int out = _open(o.files[1].c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (out < 0)
        DriveFail("cannot create " + o.files[1]);

    // As the writer decides: setting 0 and empty files are stored.
    uint16_t method = (o.setting == 0 || _filelengthi64(in) == 0) ? 0 : 8;
    CDescriptorSource source(in);
    CSourceReader reader;
    DescriptorSink file(out);
    CEncryptingSink output;
    ZipKeys keys;
    uint32_t preCrc = 0;
    bool encrypt = !o.password.empty();
    if (encrypt)
    {
        uint32_t check = 0;
        if (o.spanned)
            check = static_cast<uint32_t>(DosTimeOf(in)) << 16;
        else
        {
            // The CRC before the data: a first pass over the source.
            std::vector<uint8_t> piece(16384);
            reader.Begin(&source, o.eol);
            while (reader.Read(piece.data(), piece.size()) > 0)
            {
            }
            preCrc = check = reader.GetCrc();
            _lseeki64(in, 0, SEEK_SET);
        }
        uint8_t header[kEncryptionHeaderSize];
        if (!MakeEncryptionHeader(o.password, check, o.spanned, keys, header))
            DriveFail("no random bytes from the system");
        if (!file.Write(header, sizeof header))
            DriveFail("cannot write " + o.files[1]);
    }
    output.Begin(&file, encrypt ? &keys : nullptr);
    reader.Begin(&source, o.eol);

    bool written = true;
    if (method == 8)
    {
        static CCompressor compressor;
        if (!compressor.AllocateCompressorBuffers())
            return DriveResult(kResultNoMemory, ResultCodeText(kResultNoMemory));
        uint16_t flags = 0;
        compressor.InitBitWriter(&output);
        compressor.InitTrees(&method);
        compressor.InitMatcher(CCompressor::LevelForSetting(o.setting), &flags, &reader, nullptr, !o.spanned);
        compressor.Deflate();
        written = !compressor.OutputFailed();
    }
    else
    {
        std::vector<uint8_t> piece(16384);
        int64_t n;
        while (written && (n = reader.Read(piece.data(), piece.size())) > 0)
            written = output.Write(piece.data(), static_cast<size_t>(n));
    }
    _close(in);
    _close(out);
    if (!written)
        DriveFail("cannot write " + o.files[1]);
    if (reader.HadReadError())
        DriveFail("cannot read " + o.files[0]);
    if (encrypt && !o.spanned && reader.GetCrc() != preCrc)
        DriveFail("the two passes over the source read different bytes");

    std::printf("method=%u in=%llu out=%llu\n", method, static_cast<unsigned long long>(reader.GetBytesRead()),
                static_cast<unsigned long long>(file.Written()));
    return DriveResult(kResultOk, ResultCodeText(kResultOk));
}
