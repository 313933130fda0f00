// qmxdrive crc FILE: the CRC-32 of FILE as 8 lower-case hex digits.
#include "Drive.h"

#include "engine/compressor/DescriptorSource.h"
#include "engine/compressor/SourceReader.h"
#include "engine/job/ResultCode.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <vector>

int CrcCommand(const DriveArgs& args)
{
    if (args.size() != 1)
        DriveFail("usage: qmxdrive crc FILE");
    int fd = _open(args[0].c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0)
        DriveFail("cannot open " + args[0]);
    CDescriptorSource source(fd);
    CSourceReader reader;
    reader.Begin(&source, 0);
    std::vector<uint8_t> buffer(65536);
    int64_t n;
    // The bytes are thrown away; reading to the end is what brings the reader's CRC up to the
    // whole file. Zero ends the loop as end of file, a negative count as failure.
    while ((n = reader.Read(buffer.data(), buffer.size())) > 0)
    {
    }
    _close(fd);
    if (n < 0)
        DriveFail("cannot read " + args[0]);
    // Padding keeps leading zeros: 0x1a2b prints as 00001a2b.
    std::printf("%08x\n", static_cast<unsigned>(reader.GetCrc()));
    return DriveResult(kResultOk, ResultCodeText(kResultOk));
}
