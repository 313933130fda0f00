/*
 * Turns a file index into a full path once the blocks, the file record, its name offset and its
 * folder have passed their range checks. The caller's buffer is emptied before these checks, so a
 * later refusal leaves an empty string and not old text.
 */
#include "app/CatalogueFileIndex.h"

#include "engine/catalogue/ComputerDoc.h"

#include <cstring>

bool CatalogueFilePath(const CComputerDoc* catalogue, int index, char* path, size_t size)
{
    if (path == nullptr || size == 0)
        return false;
    path[0] = 0;
    if (catalogue == nullptr || catalogue->m_pFiles == nullptr || catalogue->m_pFolders == nullptr)
        return false;
    // Index 0 is never handed out; m_nFileNext is the first one never used.
    if (index < 1 || index >= catalogue->m_nFileNext || index >= catalogue->m_nFileCapacity)
        return false;
    const FileRecord& record = catalogue->m_pFiles[index];
    if (record.nameOffset < 1 || record.nameOffset >= catalogue->m_nNamesUsed)
        return false;
    const int folder = record.folder;
    if (folder < 0 || folder >= catalogue->m_nFolderNext || folder >= catalogue->m_nFolderCapacity ||
        catalogue->m_pFolders[folder].nameOffset < 0)
        return false;
    char full[MAX_PATH];
    if (catalogue->BuildFilePath(folder, full, index, -1, FALSE, FALSE) <= 0)
        return false;
    const size_t length = std::strlen(full);
    // The length leaves out the NUL, so a path of 10 characters needs a size of 11; a longer one
    // is refused, not cut.
    if (length + 1 > size)
        return false;
    std::memcpy(path, full, length + 1);
    return true;
}
