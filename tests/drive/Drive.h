// What the commands of qmxdrive share: its output rules and argument reading.
//
// Every command prints its result last, as "result=<code> <text>" (line
// breaks in the text become blanks, so the result is one line), and exits 0
// for code 0 or 11, else 1. A fault that is no engine result (bad arguments,
// a file that cannot be opened) prints "error: <what>" and exits 2. Output
// lines end with LF.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CZipDoc;
class SimulatedRemovableDrive;

using DriveArgs = std::vector<std::string>;

// Prints "error: what" and ends the process with exit code 2.
[[noreturn]] void DriveFail(const std::string& what);

// Prints the result line; returns the process exit code.
int DriveResult(int code, const char* text);

// The integer of an option's value, or DriveFail when it is none or outside
// [low, high].
int DriveInteger(const std::string& option, const std::string& value, int low, int high);

// The value after the option at args[i] (i moves on to it), or DriveFail.
std::string DriveValue(const DriveArgs& args, size_t& i);
// "on" or "off", or DriveFail.
bool DriveOnOff(const std::string& option, const std::string& value);

// Takes "--disks DIR --disk-size BYTES" out of args: drive A: becomes a
// simulated removable drive whose disks are the folders DIR\1, DIR\2 ...
// of BYTES each. nullptr when neither option is given; DriveFail when only
// one is, or the size is not a positive number.
std::shared_ptr<SimulatedRemovableDrive> TakeDisksOption(DriveArgs& args);
// What every command that takes a target calls: TakeDisksOption, then, with
// --disks, a disk prompt answered OK puts the disk it names in the drive,
// the set's last disk (the highest-numbered one holding files) is in the
// drive at the start, and a disk may be erased (its image is made blank).
std::shared_ptr<SimulatedRemovableDrive> UseDisksOption(DriveArgs& args);

// Called with the 0-based disk when a disk prompt is answered OK.
void OnDiskPromptAnswered(std::function<void(int disk)> insert);

// Answers every prompt from --answer (default no), printing it with
// --prompts; returns the other arguments. A disk prompt ("Insert disk #n")
// is answered OK, so that the disk is put in, unless the answer is cancel
// or it asks for the disk of --refuse-disk N (1-based). --exists
// update|replace|erase has "Zip file exists" asked (the default settings
// skip it) and answered so; --erase yes|no answers "Confirm disk erase".
DriveArgs InstallDrivePrompts(const DriveArgs& args);

// The options of the jobs (shared/QMXDRIVE.md) in the settings record; zip
// and write take them all, the others --password and --cancel-after. The
// arguments that are no option are left in rest.
struct JobOptions
{
    DriveArgs rest;
    int cancelAfter = 0;
};
JobOptions TakeJobOptions(const DriveArgs& args, bool zip);

// Marks every member of each name (as stored, case ignored) for deletion;
// DriveFail when a name has none.
void MarkForDeletion(CZipDoc& doc, const DriveArgs& names);

// Commands: args are the words after the command's name.
int CrcCommand(const DriveArgs& args);
int DeflateCommand(const DriveArgs& args);
int ListCommand(const DriveArgs& args);
int TestCommand(const DriveArgs& args);
int ExtractCommand(const DriveArgs& args);
int ZipCommand(const DriveArgs& args);
int DeleteCommand(const DriveArgs& args);
int KeenpackCommand(const DriveArgs& args);
int WriteCommand(const DriveArgs& args);
