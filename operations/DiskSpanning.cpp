// The disks of a spanned set. Removable targets are not written yet: every
// disk request is refused.
#include "operations/TargetArchive.h"

#include "engine/ResultCode.h"

int CheckLastDisk(RunnerProgress*) { return kResultMultiVolume; }
int NextDisk(RunnerProgress*) { return kResultOutOfSpace; }
int FinishDisk(bool) { return 0; }
void WriteVolumeLabel(bool) {}
void MeasureDiskSpace(const char*) {}
int PromptForDisk(int, RunnerProgress*) { return 1; }
int ConfirmEraseAndFormat(int, RunnerProgress*) { return 2; }
