// qmxdrive deflate --setting N IN OUT: the member the compressor makes of IN
// at compression setting N (0 stores), as it would stand in an archive.
//
// Beyond the contract: --eol M translates line ends as the zip jobs do;
// --password P encrypts (OUT then starts with the 12-byte encryption header,
// checked by the CRC taken in a first pass over IN, or by IN's DOS time with
// --spanned); --spanned makes the member as for a spanned archive, where it
// is never turned into a stored one.
#include "Drive.h"

#include "engine/catalogue/DosTime.h"
#include "engine/compressor/Compressor.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/compressor/ZipCrypto.h"
#include "engine/job/ResultCode.h"
#include "engine/job/ZipObject.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <vector>

namespace {

// The DOS time of the file's last write, in local time.
uint16_t DosTimeOf(int fd)
{
    FILETIME written = {};
    GetFileTime(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), nullptr, nullptr, &written);
    return FileTimeToLocalDos(written).time;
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
    int out = CCompressorIo::CreateWithRetry(o.files[1].c_str());
    if (out < 0)
        DriveFail("cannot create " + o.files[1]);

    // The job as the writer sets it up for one member.
    CZipObject& z = g_ZipObject;
    CCompressorIo& io = g_CompressorIo;
    z.m_eolTranslation = o.eol;
    z.m_usePassword = !o.password.empty();
    z.m_password = o.password.c_str();
    z.m_targetDriveType = o.spanned ? DRIVE_REMOVABLE : DRIVE_FIXED;
    z.m_outputDescriptor = out;
    z.m_writePosition = 0;
    io.m_diskCapacity = UINT64_MAX;
    ResultCode = kResultOk;

    // As the writer decides: setting 0 and empty files are stored.
    uint16_t method = (o.setting == 0 || _filelengthi64(in) == 0) ? 0 : 8;
    uint32_t preCrc = 0;
    if (z.m_usePassword)
    {
        uint32_t check = 0;
        if (o.spanned)
            check = static_cast<uint32_t>(DosTimeOf(in)) << 16;
        else
        {
            // The CRC before the data: a first pass over the source.
            std::vector<uint8_t> piece(16384);
            io.BeginSource(in);
            while (io.ReadSource(piece.data(), piece.size()) > 0)
            {
            }
            preCrc = check = io.GetCrc();
            _lseeki64(in, 0, SEEK_SET);
        }
        uint8_t header[kEncryptionHeaderSize];
        if (!io.MakeMemberHeader(check, header))
            DriveFail("no random bytes from the system");
        if (io.WriteArchive(header, sizeof header, out, false) != 0)
            DriveFail("cannot write " + o.files[1]);
    }
    io.BeginSource(in);

    if (method == 8)
    {
        CCompressor& compressor = g_Compressor;
        if (!compressor.AllocateCompressorBuffers())
            return DriveResult(kResultNoMemory, ResultCodeText(kResultNoMemory));
        uint16_t flags = 0;
        compressor.InitBitWriter(&io);
        compressor.InitTrees(&method);
        compressor.InitMatcher(CCompressor::LevelForSetting(o.setting), &flags, &io, nullptr, io.IsSeekable());
        io.m_compressing = true;
        compressor.Deflate();
        io.m_compressing = false;
    }
    else
    {
        std::vector<uint8_t> piece(16384);
        int64_t n;
        while ((n = io.ReadSource(piece.data(), piece.size())) > 0 && io.Write(piece.data(), static_cast<size_t>(n)))
        {
        }
    }
    _close(in);
    _close(out);
    if (io.m_abort)
        DriveFail("cannot write " + o.files[1]);
    if (z.m_usePassword && !o.spanned && io.GetCrc() != preCrc)
        DriveFail("the two passes over the source read different bytes");

    std::printf("method=%u in=%llu out=%llu\n", method, static_cast<unsigned long long>(io.GetBytesRead()),
                static_cast<unsigned long long>(z.m_writePosition));
    return DriveResult(ResultCode, ResultCodeText(ResultCode));
}
