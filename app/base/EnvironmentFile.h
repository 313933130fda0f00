// The environment file: one per Windows user beside the program, holding the
// settings record between runs and, after it, window-state records
// (FrameStateRecord). Layout: u32 version 2, the settings block of
// CZipObject::Serialize, then zero or more 656-byte records up to the end.
// The application object's start-up and save are thin calls to these.
#pragma once

#include "app/base/FrameStateRecord.h"

#include <functional>
#include <optional>
#include <string>

class CFile;
class CZipObject;

constexpr unsigned long kEnvironmentVersion = 2;

// folder + "\" + user name + "_qmx.env"; "default_qmx.env" when the user
// name could not be read.
std::string EnvironmentFilePath(const std::string& programFolder, const std::optional<std::string>& userName);
// The Windows user name, or nothing when it cannot be read.
std::optional<std::string> CurrentUserName();

// The version and the settings block into settings. A missing file or one of
// another version keeps the defaults; a file that fails half-way keeps what
// was loaded before the failure (the settings record loads all or nothing),
// and is not reported.
void LoadEnvironmentSettings(const std::string& path, CZipObject& settings);

// Version 2 and the settings block, no window records. Returns false, with
// the old file as it was, when the new one cannot be written completely.
bool SaveEnvironmentFile(const std::string& path, CZipObject& settings);

// Writes path through a temporary file in the same folder, which replaces it
// only when write returned normally and the file was closed; on a framework
// exception or a failed replace the temporary is deleted and path is left as
// it was (false).
bool WriteFileReplacing(const std::string& path, const std::function<void(CFile&)>& write);

// Loads the settings block again, then hands each usable window record to
// onRecord after copying it into g_FrameState (which onRecord gets, so that
// it can fill in the record's folder node); g_bRestoringEnvironment is 1 for
// the whole read. A file of another version gives no settings and no
// records; a framework exception, also one thrown by onRecord, ends the read
// unreported. False only when the file cannot be opened.
bool RestoreEnvironmentRecords(const std::string& path, CZipObject& settings,
                               const std::function<void(FrameStateRecord&)>& onRecord);
