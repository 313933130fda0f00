#include "engine/catalogue/ListFileReader.h"

#include "zipformat/ByteOrder.h"

#include <cstring>

namespace {

bool ReadWord(const ListFileRead& read, uint16_t& value)
{
    uint8_t bytes[2];
    if (read(bytes, 2) != 2)
        return false;
    value = GetU16(bytes);
    return true;
}

// One node list whose entries' paths continue path at position. False when
// the reading must stop.
bool ReadNodeList(const ListFileRead& read, const ListFileEntry& entry, char* path, size_t position, bool top)
{
    char name[kListPathBuffer];
    for (;;) {
        uint16_t size = 0, flags = 0;
        if (!ReadWord(read, size))
            return false;
        if (size == 0)
            return true;
        if (size > kListPathBuffer || !ReadWord(read, flags) || read(name, size) != size)
            return false;
        name[size - 1] = 0;
        if (top) {
            // The root: its children are the drives, and the tree ends with it.
            if (!ReadNodeList(read, entry, path, 0, false))
                return false;
            ReadWord(read, size);
            return false;
        }
        size_t length = std::strlen(name);
        if (position + length + 2 > kListPathBuffer)
            return false;
        std::memcpy(path + position, name, length);
        path[position + length] = '\\';
        path[position + length + 1] = 0;
        entry(path, flags);
        if (!ReadNodeList(read, entry, path, position + length + 1, false))
            return false;
    }
}

} // namespace

void ReadListFileTree(const ListFileRead& read, const ListFileEntry& entry)
{
    char path[kListPathBuffer] = {};
    ReadNodeList(read, entry, path, 0, true);
}
