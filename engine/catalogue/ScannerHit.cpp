/*
 * Keeps a constant table of scanner programs with their command lines and hands it out as a
 * read-only view of static storage, which stays valid while the program runs.
 */
#include "engine/catalogue/ScannerHit.h"

namespace {

const ScannerTableRow kKnownScanners[] = {
    {0, "SCAN95.EXE", "%a /autoscan /nosplash /all /autoexit"},
    {0, "SCAN32.EXE", "%f /autoscan /nosplash /all /autoexit"},
    {0, "NAVW32.EXE", "%a /s"},
    {0, "N32SCAN.EXE", "%a /s"},
    {0, "N32SCANW.EXE", "%a /s"},
    {0, "NAVWNT.EXE", "%a /s"},
    {0, "WSCAN.EXE", "%w"},
    {1, "SCAN.EXE", "/nomem %a /all /sub /report %r"},
    {0, "TBSCAN.EXE", "%a ln=%r lo nb nm"},
    {1, "NAV.EXE", "%a /m- /s"},
    {1, "CPAV.EXE", "%f /P"},
    {1, "MSAV.EXE", "%f /P"},
    {1, "F-PROT.EXE", "/NOBOOT /NOMEM /LIST %a /REPORT=%r"},
    {0, "IM.EXE", "/N /UN /B /VL /RF=%r /P%f"},
};

} // namespace

std::span<const ScannerTableRow> KnownScanners()
{
    // The span takes its length from the array, so added rows are counted automatically.
    return kKnownScanners;
}
