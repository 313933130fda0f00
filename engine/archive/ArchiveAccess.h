// Whether the archive file a run is about to write may be written, asked
// before anything is done to it: a rename over it (the rewrite through a
// temporary file) or a write in place would otherwise pass over its
// read-only attribute where the system does not check it (Wine, and a
// process with the rights to pass over file permissions).
#pragma once

enum class ArchiveAccess
{
    writable,   // also when there is no file yet: it is made new
    readOnly,   // its read-only attribute is set
    denied,     // it cannot be opened for writing: access denied
};

// A file held by another program counts as writable: the run finds out
// itself, at the point where it needs the file.
ArchiveAccess CheckArchiveAccess(const char* path);

// 0 when the archive at path may be written; else "Access denied to " +
// shown + " !" (caption "Error") and the result code: 108 for a read-only
// archive, 103 otherwise.
int RefuseUnwritableArchive(const char* path, const char* shown);
