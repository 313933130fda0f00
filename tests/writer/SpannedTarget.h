// A stand-in for the zip runner's target step on a removable drive, for the
// writer's tests and qmxdrive write: the document in the settings record is the
// target's (opened from the disk in the drive when the archive is there);
// updating waits for the set's last disk (CheckLastDisk), writing anew asks
// for the first disk (PromptForDisk) and, when that disk already holds the
// archive, asks "Zip file exists" with "Erase disk" (AskZipExistsOnDisk,
// the runner's own question) before anything is replaced. Then the two files are opened on the disk in the drive and its
// space measured. 0, or a result code (1 after a refused prompt).
#pragma once

class RunnerProgress;

int OpenSpannedTarget(RunnerProgress* runner);
