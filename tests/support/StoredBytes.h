// The bytes an object's Serialize stores, for tests that build or compare
// files made of serialised blocks.
#pragma once

#include "framework/framework.h"

#include <string>

template <typename Serializable>
std::string StoredBytes(Serializable& object)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}
