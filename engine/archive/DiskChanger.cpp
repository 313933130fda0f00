/*
 * Keeps one maker function for the whole program; until SetMaker registers one, Make returns a
 * null pointer.
 */
#include "engine/archive/DiskChanger.h"

namespace {

DiskChanger::Maker g_maker = nullptr;

} // namespace

DiskChanger::Maker DiskChanger::SetMaker(Maker maker)
{
    Maker previous = g_maker;
    g_maker = maker;
    return previous;
}

std::unique_ptr<DiskChanger> DiskChanger::Make(RunnerProgress* runner)
{
    return g_maker != nullptr ? g_maker(runner) : nullptr;
}
