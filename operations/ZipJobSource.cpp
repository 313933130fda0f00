/*
 * Keeps one atomic pointer per job kind. Sources are not owned here, so an installer must take its
 * own out before destroying it.
 */
#include "operations/ZipJobSource.h"

#include <atomic>

namespace {

std::atomic<ZipJobSource*> g_sources[ZipJobSource::kindCount];

// Guards the array index: kind 3 and values outside 0 to 4 give nullptr in both functions.
bool HasSource(int kind)
{
    return kind >= 0 && kind < ZipJobSource::kindCount && kind != ZipJobSource::kindPrepared;
}

} // namespace

ZipJobSource* ZipJobSource::Set(int kind, ZipJobSource* source)
{
    return HasSource(kind) ? g_sources[kind].exchange(source) : nullptr;
}

ZipJobSource* ZipJobSource::For(int kind)
{
    return HasSource(kind) ? g_sources[kind].load() : nullptr;
}
