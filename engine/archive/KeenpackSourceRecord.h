// A Keenpack source record of an open archive (a recorded folder with its
// mask and options, or a delete rule), a record of CZipDoc's source-record
// table. On disk the folders are serials in the folder list and the name
// follows the body; in memory they are nodes of the document's source tree
// and the name is in the document's pool.
#pragma once

#include <cstdint>

struct KeenpackSourceRecord
{
    int32_t next;        // siblings, parent and first child: -1 = none
    int32_t prev;
    int32_t parent;
    int32_t firstChild;
    uint16_t optionWord; // bit 14 a delete rule, bit 15 valid
    int32_t folder;      // the recorded folder's node
    int32_t baseFolder;  // the base folder's node, or -1
    uint32_t name;       // pool offset of the mask
};
