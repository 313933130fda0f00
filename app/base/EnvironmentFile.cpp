/*
 * Reads and writes the settings file: a version word, the settings block, then window state
 * records of a fixed size. LoadEnvironmentSettings stops after the block, while
 * RestoreEnvironmentRecords goes on and hands each record to a callback. SaveEnvironmentFile
 * writes the version and the block through WriteFileReplacing, which fills a temporary file and
 * moves it over the target only when it is complete.
 */
#include "app/base/EnvironmentFile.h"

#include "engine/catalogue/ListDoc.h"
#include "engine/job/ZipObject.h"
#include "framework/framework.h"

#include <windows.h>

namespace {

// The restoring flag is 1 exactly while the reader runs, also when it ends
// by an exception.
class RestoringFlag
{
public:
    RestoringFlag() { g_bRestoringEnvironment = 1; }
    ~RestoringFlag() { g_bRestoringEnvironment = 0; }
    RestoringFlag(const RestoringFlag&) = delete;
    RestoringFlag& operator=(const RestoringFlag&) = delete;
};

// The version word when the settings block follows it, else false.
bool ReadSettingsBlock(CArchive& ar, CZipObject& settings)
{
    DWORD version;
    ar >> version;
    // With another version word the settings stay untouched. A file too short for the word throws
    // instead, which both callers catch.
    if (version != kEnvironmentVersion)
        return false;
    settings.Serialize(ar);
    return true;
}

} // namespace

std::string EnvironmentFilePath(const std::string& programFolder, const std::optional<std::string>& userName)
{
    // The folder "C:\Tools" and the user "guest" give "C:\Tools\guest_qmx.env"; without a user
    // name the file is "default_qmx.env".
    return programFolder + "\\" + (userName ? *userName : std::string("default")) + "_qmx.env";
}

std::optional<std::string> CurrentUserName()
{
    char name[260];
    DWORD length = sizeof name;
    if (!GetUserNameA(name, &length))
        return std::nullopt;
    return std::string(name);
}

void LoadEnvironmentSettings(const std::string& path, CZipObject& settings)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite))
        return;
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ReadSettingsBlock(ar, settings);
    } catch (const CException&) {
        // A damaged file only costs the settings it did not hold.
    }
}

bool WriteFileReplacing(const std::string& path, const std::function<void(CFile&)>& write)
{
    size_t slash = path.find_last_of("\\/");
    // The temporary file goes into the target's own folder, because MoveFileExA without
    // MOVEFILE_COPY_ALLOWED cannot move a file to another volume.
    std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    char temporary[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), "env", 0, temporary) == 0)
        return false;
    bool written = false;
    try {
        CFile file(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        write(file);
        // Closed before the move, as the file is open without sharing. An exception here leaves
        // written false, so the target is not replaced.
        file.Close();
        written = true;
    } catch (const CException&) {
    }
    if (written && MoveFileExA(temporary, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Reached when the write or the move failed: the temporary file goes, and the target was not
    // replaced.
    DeleteFileA(temporary);
    return false;
}

bool SaveEnvironmentFile(const std::string& path, CZipObject& settings)
{
    return WriteFileReplacing(path, [&](CFile& file) {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar << static_cast<DWORD>(kEnvironmentVersion);
        settings.Serialize(ar);
        // With bNoFlushOnDelete the destructor drops what is still buffered, so this Close writes
        // the rest, and a failure throws before the file is moved.
        ar.Close();
    });
}

bool RestoreEnvironmentRecords(const std::string& path, CZipObject& settings,
                               const std::function<void(FrameStateRecord&)>& onRecord)
{
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite))
        return false;
    RestoringFlag restoring;
    try {
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        // TRUE from this function means only that the file could be opened: another version ends
        // here with true and no records.
        if (!ReadSettingsBlock(ar, settings))
            return true;
        // A Finder's record is followed by its list, which the list document
        // reads from here ("*DE-SERIALIZE*").
        struct RestoreArchive
        {
            explicit RestoreArchive(CArchive* ar) { CListDoc::s_pRestoreArchive = ar; }
            ~RestoreArchive() { CListDoc::s_pRestoreArchive = nullptr; }
        } restoreArchive(&ar);
        uint8_t bytes[FrameStateRecord::kSize];
        // The callback may read further from the same archive, so the next pass starts wherever it
        // stopped. Fewer than kSize bytes end the loop.
        while (ar.Read(bytes, sizeof bytes) == sizeof bytes) {
            ReadFrameStateRecords(bytes, [&](const FrameStateRecord& record) {
                // The callback gets the global copy, which it may change, and not the constant
                // record.
                g_FrameState = record;
                onRecord(g_FrameState);
            });
        }
    } catch (const CException&) {
        // The windows made so far stay; the rest of the file is given up.
    }
    return true;
}
