// A catalogue file index that came from outside (another thread, a
// message): checked against the catalogue before it is used, so that a
// stale or forged index opens nothing instead of reading past the blocks.
#pragma once

#include <cstddef>

class CComputerDoc;

// True when index names a file record in use whose folder is in use; the
// file's full path is then in path (NUL-terminated, at most size bytes).
bool CatalogueFilePath(const CComputerDoc* catalogue, int index, char* path, size_t size);
