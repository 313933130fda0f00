// The library's one export. Calls are taken one at a time: a second thread
// that calls while one is inside gets UNZIP_BUSY at once rather than waiting.
#include "dunzip.h"

#include "HeldArchive.h"
#include "UnzipSession.h"

#include <cstdio>
#include <new>

namespace {

// Kept between calls, under the lock: the archive of the run with its
// directory, the decoder with its buffers, and the folders the run has made.
SRWLOCK g_lock = SRWLOCK_INIT;
HeldArchive g_archive;
MemberDecoder g_decoder;
KnownFolders g_folders;

int RunLocked(UnzipCommandBlock& block, UnzipSession& session)
{
    if (block.function == UNZIP_FN_CLOSE || block.function == UNZIP_FN_COUNT)
        g_folders.Clear();
    if (block.function == UNZIP_FN_CLOSE) {
        g_archive.Close();
        return UNZIP_OK;
    }
    ArchiveSource* source = nullptr;
    const ZipDirectory* directory = nullptr;
    int result = g_archive.Get(block.archivePath, block.function == UNZIP_FN_COUNT, source, directory);
    if (result != UNZIP_OK)
        return result;
    return session.Run(*source, *directory);
}

void TraceFailure(const UnzipCommandBlock& block, const UnzipSession& session, int result)
{
    char line[512];
    std::snprintf(line, sizeof line, "dunzip: %s: function %u item %d: result %d\n",
                  session.CallerName().empty() ? "?" : session.CallerName().c_str(),
                  static_cast<unsigned>(block.function), static_cast<int>(block.item), result);
    OutputDebugStringA(line);
}

} // namespace

extern "C" DUNZIP_API int WINAPI dunzip(UnzipCommandBlock* block)
{
    int result = UnzipSession::CheckBlock(block);
    if (result != UNZIP_OK)
        return result;
    if (!TryAcquireSRWLockExclusive(&g_lock))
        return UNZIP_BUSY;
    UnzipSession session(*block, g_decoder, &g_folders);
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
