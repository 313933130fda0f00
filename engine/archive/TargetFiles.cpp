/*
 * Opens one file twice through the global settings record, first for writing and then for reading,
 * and undoes both when the second open fails. A descriptor of -1 means closed.
 */
#include "engine/archive/TargetFiles.h"

#include "engine/compressor/CompressorIo.h"
#include "engine/job/ZipObject.h"
#include "engine/media/Volumes.h"

#include <fcntl.h>
#include <io.h>

bool OpenTargetFiles(TargetOpen how)
{
    CZipObject& z = g_ZipObject;
    const std::string real = CVolumes::Current().MapPath(z.m_targetPath.str());
    // The old descriptors are overwritten without being closed, so CloseTargetFiles has to run
    // before a second open.
    z.m_outputDescriptor =
        how == TargetOpen::create ? -1 : CCompressorIo::OpenWithRetry(real.c_str(), _O_RDWR | _O_BINARY);
    if (z.m_outputDescriptor < 0 && how != TargetOpen::existing)
        z.m_outputDescriptor = CCompressorIo::CreateWithRetry(real.c_str());
    z.m_inputDescriptor =
        z.m_outputDescriptor < 0 ? -1 : CCompressorIo::OpenWithRetry(real.c_str(), _O_RDONLY | _O_BINARY);
    if (z.m_inputDescriptor >= 0)
        return true;
    CloseTargetFiles();
    return false;
}

void CloseTargetFiles()
{
    CZipObject& z = g_ZipObject;
    if (z.m_inputDescriptor >= 0)
        _close(z.m_inputDescriptor);
    if (z.m_outputDescriptor >= 0)
        _close(z.m_outputDescriptor);
    // Resetting both makes a repeated close do nothing.
    z.m_inputDescriptor = z.m_outputDescriptor = -1;
}
