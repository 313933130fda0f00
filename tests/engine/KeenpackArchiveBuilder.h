// Archives made in the tests from the record codecs: stored members with or
// without the "QX" extra field, a user comment, and a Keenpack data block
// (folder list, source records, trailer) whose parts a test may spoil.
#pragma once

#include "engine/archive/KeenpackBlock.h"
#include "zipformat/ZipRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct CraftedMember
{
    std::string name;
    std::string data;
    int folderSerial = -1;           // -1: no Keenpack extra field
    uint16_t edition = 0;
    uint16_t optionWord = 0;
    std::string extra;               // used instead of the "QX" field when not empty
    uint16_t time = 0x6000;          // DOS time and date of the member
    uint16_t date = 0x2ca5;
};

struct KeenpackArchiveBuilder
{
    std::vector<CraftedMember> members;
    std::string userComment;
    bool keenpack = true;
    std::vector<KeenpackFolderEntry> folders;
    std::vector<KeenpackSourceEntry> records;

    // Spoilers, applied to the encoded parts before they are put together.
    std::function<void(std::vector<uint8_t>& folderList)> editFolderList;
    std::function<void(std::vector<uint8_t>& sourceList)> editSourceList;
    std::function<void(KeenpackTrailer& trailer)> editTrailer;

    std::string Build() const;
};

// The folder list of a source tree whose one recorded folder is path
// ("C:\dir\sub"): Desktop, My Computer, the drive and each segment. The
// recorded folder is the last entry.
std::vector<KeenpackFolderEntry> FolderListOfPath(const std::string& path);
