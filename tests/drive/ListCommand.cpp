// qmxdrive list ARCHIVE: opens ARCHIVE as a CZipDoc and prints its members in
// member order, one tab-separated line each (name, method, flags, CRC,
// compressed and uncompressed size, DOS date and time, disk, local-header
// offset, Keenpack status), then "members=<n> comment=<user comment bytes>
// keenpack=<0|1>". An archive that does not open ends with the result
// "Cannot access Zip file" after the prompts that told why.
#include "Drive.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ResultCode.h"

#include <cstdio>
#include <memory>

int ListCommand(const DriveArgs& arguments)
{
    DriveArgs args = InstallDrivePrompts(arguments);
    auto disks = UseDisksOption(args);
    if (args.size() != 1)
        DriveFail("usage: qmxdrive list ARCHIVE [--prompts] [--answer A] [--disks DIR --disk-size BYTES]");
    // Keenpack source folders link to the catalogue of this machine.
    auto catalogue = std::make_unique<CComputerDoc>();
    catalogue->OnNewDocument();
    g_pComputerDoc = catalogue.get();

    auto doc = std::make_unique<CZipDoc>();
    doc->m_bAutoDelete = FALSE;
    if (!doc->OnOpenDocument(args[0].c_str()))
        return DriveResult(kResultCannotAccess, ResultCodeText(kResultCannotAccess));
    int count = 0;
    for (int m = doc->m_nFirstMember; m != -1; m = doc->m_pMembers[m].next, ++count) {
        const ArchiveMember& member = doc->m_pMembers[m];
        const CentralHeader& h = member.central;
        std::fwrite(doc->MemberName(m), 1, h.nameLength, stdout);
        std::printf("\t%u\t%04x\t%08x\t%u\t%u\t%04x\t%04x\t%u\t%u\t%d\n", h.method, h.flags,
                    static_cast<unsigned>(h.crc), static_cast<unsigned>(h.compressedSize),
                    static_cast<unsigned>(h.uncompressedSize), h.date, h.time, h.diskNumber,
                    static_cast<unsigned>(h.localHeaderOffset), member.status);
    }
    std::printf("members=%d comment=", count);
    std::fwrite(doc->m_userComment.data(), 1, doc->m_userComment.size(), stdout);
    std::printf(" keenpack=%d\n", doc->m_bKeenpackValid ? 1 : 0);
    doc.reset();
    g_pComputerDoc = nullptr;
    return DriveResult(kResultOk, ResultCodeText(kResultOk));
}
