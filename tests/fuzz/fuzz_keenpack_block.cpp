// The two lists of the Keenpack block over any bytes: the folder list and
// the source-record list, each parsed from the start of the input.
//
// Properties: a parse uses no more than it is given; what it parsed encodes
// again (the folder list to the very bytes it took) and parses back to the
// same entries.
#include "FuzzCheck.h"

#include "engine/archive/KeenpackBlock.h"

#include <vector>

namespace {

bool SameFolders(const std::vector<KeenpackFolderEntry>& a, const std::vector<KeenpackFolderEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].depth != b[i].depth || a[i].name != b[i].name)
            return false;
    return true;
}

bool SameRecords(const std::vector<KeenpackSourceEntry>& a, const std::vector<KeenpackSourceEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const KeenpackSourceBody& x = a[i].body;
        const KeenpackSourceBody& y = b[i].body;
        if (a[i].depth != b[i].depth || a[i].name != b[i].name || x.optionWord != y.optionWord ||
            x.folderSerial != y.folderSerial || x.baseSerial != y.baseSerial || x.nameLength != y.nameLength)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<KeenpackFolderEntry> folders;
    size_t used = 0;
    if (ParseFolderList(data, size, folders, used)) {
        FUZZ_CHECK(used <= size);
        KeenpackFoldersValid(folders);
        std::vector<uint8_t> bytes;
        FUZZ_CHECK(AppendFolderList(folders, bytes));
        FUZZ_CHECK(bytes == std::vector<uint8_t>(data, data + used));
        std::vector<KeenpackFolderEntry> again;
        size_t againUsed = 0;
        FUZZ_CHECK(ParseFolderList(bytes.data(), bytes.size(), again, againUsed));
        FUZZ_CHECK(againUsed == bytes.size() && SameFolders(folders, again));
    }

    std::vector<KeenpackSourceEntry> records;
    if (ParseSourceList(data, size, records, used)) {
        FUZZ_CHECK(used <= size);
        std::vector<uint8_t> bytes;
        FUZZ_CHECK(AppendSourceList(records, bytes));
        std::vector<KeenpackSourceEntry> again;
        size_t againUsed = 0;
        FUZZ_CHECK(ParseSourceList(bytes.data(), bytes.size(), again, againUsed));
        FUZZ_CHECK(againUsed == bytes.size() && SameRecords(records, again));
    }
    return 0;
}
