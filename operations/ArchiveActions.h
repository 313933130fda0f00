// The archive actions on one archive and the shell request's source:
// RunArchiveAction extracts, restores, opens or deletes members of the
// request's source archive inside the archive progress dialog (or hands
// the UnZip Guide its start); ResolveDdeDropSource describes a shell
// request's file list as the source (and, without a poked target, as the
// target too). Both run synchronously on the calling thread.
#pragma once

#include "operations/ArchiveActionRequest.h"

#include <string>
#include <vector>

enum ArchiveOp : int
{
    archiveExtractHere = 0,
    archiveExtractToSubfolder = 1,
    archiveUnZipGuide = 2,
    archiveRestore = 3,
    archiveRestoreCopy = 4,
    archiveOpen = 5,
    archiveOpenCopy = 6,
    archiveDelete = 7,
};

// RunArchiveAction's answer when nothing ran (the archive did not open, the
// guide is not there, the delete was declined or had nothing to delete).
constexpr int kArchiveActionNotDone = -1;

// Said when a delete from an archive finds nothing to delete.
extern const char kNothingDeleted[];

// Runs op on the request's source archive (sourcePath) with the member
// selection of its source view. The operation's result stays in ResultCode,
// which is also returned; kArchiveActionNotDone when nothing ran.
int RunArchiveAction(int op, const ArchiveActionRequest& request);

// Describes the listed paths (a shell request's) as the source; with no
// target folder node poked, their folder becomes the target. Returns 0.
int ResolveDdeDropSource(const std::vector<std::string>& paths, ArchiveActionRequest& request);
