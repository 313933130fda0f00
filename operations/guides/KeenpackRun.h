// The start of a Keenpack update, refresh or rebuild of the current
// archive (the settings record's current document and target path): the
// password question for encrypted members, the warning and the write check
// of a rebuild, then the zip progress run. Shared by the Keenpack guide and
// the command line's update.
#pragma once

#include "framework/framework.h"

#include <functional>

// Runs the zip progress dialog over previous (may be nullptr) for the job
// the settings record describes; its end code.
using KeenpackProgressHook = std::function<INT_PTR(CWnd* previous)>;
// Installs the progress run (empty: the archive progress dialog in add
// mode, which ends the run with 102); returns the one replaced.
KeenpackProgressHook SetKeenpackProgressHook(KeenpackProgressHook hook);
// That archive progress dialog's run, the default.
INT_PTR RunKeenpackArchiveProgress(CWnd* previous);

// Job kind 1 update, 2 refresh, 3 rebuild. -1 when the run did not start
// (no archive, password refused, "No" to the warning, no write access);
// else the progress run's end code.
INT_PTR RunKeenpackJob(CWnd* previous, int jobKind);
