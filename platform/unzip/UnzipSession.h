// One dunzip() call: the block's function carried out over an archive whose
// directory has been read. Function 1 counts the items; function 8 tests an
// item or writes it below the target folder under the overwrite rule;
// function 9 unpacks it into the caller's buffer.
//
// Writing an item, in this order, so that nothing is made for an item that
// cannot be read: the item's kind, method and password are checked, its local
// header is read, its name is turned into a safe relative path, the target
// folder and the item's folders are made, the output-path callback may
// replace the path, the overwrite rule decides, and the data is decoded into
// the output file, which is kept only when all of it was good.
#pragma once

#include "ArchiveSource.h"
#include "KnownFolders.h"
#include "MemberDecoder.h"
#include "ZipDirectory.h"
#include "dunzip.h"

#include <string>

class UnzipSession
{
public:
    // decoder, and folders when given, may serve many sessions, one at a time.
    UnzipSession(UnzipCommandBlock& block, MemberDecoder& decoder, KnownFolders* folders = nullptr)
        : m_block(block), m_decoder(decoder), m_folders(folders)
    {
    }

    // The block's own form: 0, or UNZIP_SYNTAX for no block, a wrong size, an
    // unknown function or no archive path (function 2 needs none).
    static int CheckBlock(const UnzipCommandBlock* block);

    // Carries out the block's function; returns 0 or an UnzipResult.
    int Run(ArchiveSource& source, const ZipDirectory& directory);

    // Reads the directory of source first (the tests' way in, over memory).
    static int RunOn(UnzipCommandBlock& block, ArchiveSource& source);

    // What the name callback answered ("" when there is none).
    const std::string& CallerName() const { return m_callerName; }

private:
    int CheckItem(const DirectoryEntry& entry) const;
    int Locate(ArchiveSource& source, const ZipDirectory& directory, const DirectoryEntry& entry, MemberData& member);
    int ExtractToFile(ArchiveSource& source, const DirectoryEntry& entry, const MemberData& member);
    int Decode(ArchiveSource& source, const MemberData& member, ItemSink* sink);
    int AskCallerName();
    // Makes folder and those above it unless the run already knows it.
    bool MakeFolder(const std::string& folder);
    const char* Password() const;

    UnzipCommandBlock& m_block;
    MemberDecoder& m_decoder;
    KnownFolders* m_folders;
    std::string m_callerName;
};
