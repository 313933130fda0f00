// CZipDoc::CopyMemberToArchive over a set on simulated disks: a member
// whose data and data descriptor run on over two disk ends comes out as a
// one-member archive of its bytes as written; a refused or a missing disk
// ends the copy after a bounded number of prompts.
#include "CatalogueTest.h"
#include "SimulatedDisks.h"

#include "engine/archive/ZipDoc.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <size_t N>
std::string Bytes(const uint8_t (&b)[N])
{
    // The length is passed because the records contain zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(b), N);
}

// Builds the three-disk set and keeps what the expected result is made from: m_member holds the
// member's bytes exactly as written, m_central its directory entry.
class ZipDocMemberCopyTest : public CatalogueTest
{
protected:
    // Disk 1: marker, local header (bit 3, sizes 0), the data's first 40
    // bytes; disk 2: the other 60 and 6 bytes of the descriptor; disk 3:
    // the descriptor's last 10 bytes, the directory and the end record.
    void MakeSet(SimulatedDisks& disks)
    {
        const std::string name = "span.bin";
        // Multiples of 7 taken modulo 256 give 100 different bytes, so a lost, repeated or swapped
        // piece shows up. The loop appends, so m_data must be empty when MakeSet is called.
        for (int i = 0; i < 100; ++i)
            m_data += static_cast<char>(i * 7);
        LocalHeader local;
        local.versionNeeded = kVersionStored;
        local.flags = kFlagDescriptor;
        local.time = 0x5d93;
        local.date = 0x11c3;
        local.nameLength = static_cast<uint16_t>(name.size());
        uint8_t localBytes[kLocalHeaderSize];
        EncodeLocalHeader(local, localBytes);
        // The CRC is a fixed number, not computed from the data; the copy is expected to carry it
        // over unchanged.
        DataDescriptor d{0x12345678, 100, 100};
        uint8_t descriptor[kDataDescriptorSize];
        EncodeDataDescriptor(d, descriptor);
        m_member = Bytes(localBytes) + name + m_data + Bytes(descriptor);

        m_central.versionMadeBy = 20;
        // Copies the fields both headers share. The CRC and sizes are filled in afterwards, since
        // the local header leaves the sizes to the descriptor.
        static_cast<HeaderFields&>(m_central) = local;
        m_central.crc = d.crc;
        m_central.compressedSize = m_central.uncompressedSize = 100;
        // The member starts after the 4-byte marker that opens disk 1.
        m_central.localHeaderOffset = 4;
        uint8_t central[kCentralHeaderSize];
        EncodeCentralHeader(m_central, central);
        std::string directory = Bytes(central) + name;
        EndRecord e;
        // Disk numbers in the record count from 0, so 2 is the third disk.
        e.thisDisk = e.directoryDisk = 2;
        e.entriesOnDisk = e.totalEntries = 1;
        e.directorySize = static_cast<uint32_t>(directory.size());
        // The directory follows the 10 descriptor bytes that open the third disk.
        e.directoryOffset = 10;
        uint8_t end[kEndRecordSize];
        EncodeEndRecord(e, end);

        // With a 30-byte header, an 8-byte name, 100 data bytes and a 16-byte descriptor the
        // member is 154 bytes. The cuts at 78 and 144 leave 66 for disk 2.
        size_t firstCut = kLocalHeaderSize + name.size() + 40;
        size_t secondCut = m_member.size() - 10;
        const std::string content[] = {"PK\x07\x08" + m_member.substr(0, firstCut),
                                       m_member.substr(firstCut, secondCut - firstCut),
                                       m_member.substr(secondCut) + directory + Bytes(end)};
        for (int n = 0; n < 3; ++n) {
            // Called for its effect: it makes and labels the folder that WriteFile then writes
            // into, and leaves the inserted disk as it was. The paths agree because the disks'
            // root is m_folder.
            disks.DiskFolder(n);
            m_folder.WriteFile(std::to_string(n + 1) + "\\set.zip", content[n]);
        }
    }

    TestFolder m_folder;
    std::string m_data;
    std::string m_member;
    CentralHeader m_central;
};

TEST_F(ZipDocMemberCopyTest, AMemberRunningOverTwoDiskEndsBecomesAnArchiveOfItsOwn)
{
    ScriptedPrompts prompts(IDOK);
    // Comes after the script so that its handler wraps the scripted one: the disk goes in first,
    // then the script answers. Disk 2, the last, holds the end record and directory, so opening
    // the set raises no prompt.
    SimulatedDisks disks(m_folder.Path(), 2);
    MakeSet(disks);
    CZipDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument("A:\\set.zip"));
    ASSERT_NE(doc.m_nFirstMember, -1);
    EXPECT_EQ(doc.CopyMemberToArchive(doc.m_nFirstMember, (m_folder / "one.zip").c_str()), 0);

    CentralHeader central = m_central;
    // The marker is not copied, so the local header lands at 0 instead of 4. The rest of the entry
    // stays the same.
    central.localHeaderOffset = 0;
    uint8_t centralBytes[kCentralHeaderSize];
    EncodeCentralHeader(central, centralBytes);
    EndRecord e;
    e.entriesOnDisk = e.totalEntries = 1;
    e.directorySize = static_cast<uint32_t>(kCentralHeaderSize + 8);
    e.directoryOffset = static_cast<uint32_t>(m_member.size());
    uint8_t end[kEndRecordSize];
    EncodeEndRecord(e, end);
    EXPECT_EQ(m_folder.ReadFile("one.zip"), m_member + Bytes(centralBytes) + "span.bin" + Bytes(end));
    std::vector<int> asked;
    for (const PromptRequest& r : prompts.Seen())
        asked.push_back(r.disk);
    // One prompt per disk, in order. The last disk is asked for again because the copy has left it
    // to start at the first.
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2}));
}

TEST_F(ZipDocMemberCopyTest, ARefusedOrMissingDiskEndsTheCopy)
{
    struct Case
    {
        const char* what;
        int answer;
        bool removeFirstDisk;
        int result;
        size_t prompts;
    };
    // A refusal gives 1 after a single prompt. A disk that is confirmed but lacks the archive
    // gives 2, and the 8 prompts pin where asking again stops.
    const Case cases[] = {
        {"refused", IDCANCEL, false, 1, 1},
        {"missing", IDOK, true, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts(c.answer);
        SimulatedDisks disks(m_folder.Path(), 2);
        // MakeSet appends to m_data; without this the second case would hold 200 bytes while its
        // headers say 100.
        m_data.clear();
        MakeSet(disks);
        // Removes the archive but not the disk's folder or label. The last disk is untouched, so
        // the set still opens and the failure comes from the copy.
        if (c.removeFirstDisk)
            DeleteFileA((m_folder / "1\\set.zip").c_str());
        CZipDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument("A:\\set.zip"));
        EXPECT_EQ(doc.CopyMemberToArchive(doc.m_nFirstMember, (m_folder / "one.zip").c_str()), c.result);
        EXPECT_EQ(prompts.Seen().size(), c.prompts);
    }
}

} // namespace
