// The library's one export. Calls are taken one at a time: a second thread
// that calls while one is inside gets UNZIP_BUSY at once rather than waiting.
#include "dunzip.h"

#include "DirectoryCache.h"
#include "UnzipSession.h"
#include "Win32FileSource.h"

#include <cstdio>
#include <new>

namespace {

// Kept between calls, under the lock: the directory of the last archive and
// the decoder with its buffers.
SRWLOCK g_lock = SRWLOCK_INIT;
DirectoryCache g_cache;
MemberDecoder g_decoder;

int RunLocked(UnzipCommandBlock& block, UnzipSession& session)
{
    Win32FileSource source;
    int result = source.Open(block.archivePath);
    if (result != UNZIP_OK)
        return result;
    const ZipDirectory* directory = nullptr;
    result = g_cache.Get(block.archivePath, source, block.function == UNZIP_FN_COUNT, directory);
    if (result != UNZIP_OK)
        return result;
    return session.Run(source, *directory);
}

void TraceFailure(const UnzipCommandBlock& block, const UnzipSession& session, int result)
{
    char line[512];
    std::snprintf(line, sizeof line, "dunzip: %s: function %u item %d: result %d\n",
                  session.CallerName().empty() ? "?" : session.CallerName().c_str(),
                  static_cast<unsigned>(block.function), static_cast<int>(block.item), result);
    OutputDebugStringA(line);
}

}  // namespace

extern "C" DUNZIP_API int WINAPI dunzip(UnzipCommandBlock* block)
{
    int result = UnzipSession::CheckBlock(block);
    if (result != UNZIP_OK)
        return result;
    if (!TryAcquireSRWLockExclusive(&g_lock))
        return UNZIP_BUSY;
    UnzipSession session(*block, g_decoder);
    try {
        result = RunLocked(*block, session);
    } catch (const std::bad_alloc&) {
        result = UNZIP_NO_MEMORY;
    }
    ReleaseSRWLockExclusive(&g_lock);
    if (result != UNZIP_OK && result != UNZIP_UP_TO_DATE)
        TraceFailure(*block, session, result);
    return result;
}
