// qmxdrive: the engine's console driver. Its command line and output are a
// contract for scripts (shared/QMXDRIVE.md); commands are added, never changed.
#include "Drive.h"

#include "app/ProgramServices.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace {

struct Command
{
    // Compared exactly, case included, with the first argument.
    const char* name;
    int (*run)(const DriveArgs& args);
    const char* usage;
};

const Command kCommands[] = {
    {"crc", CrcCommand, "crc FILE"},
    {"deflate", DeflateCommand, "deflate --setting N [--eol 0|1|2] [--password P] [--spanned] IN OUT"},
    {"list", ListCommand, "list ARCHIVE [--prompts] [--answer yes|no|cancel|yes-to-all] [--disks DIR --disk-size BYTES]"},
    {"test", TestCommand, "test ARCHIVE [--password P] [--cancel-after N] [--disks DIR --disk-size BYTES]"},
    {"extract", ExtractCommand,
     "extract ARCHIVE DIR [--password P] [--tree on|off] [--unzip add|update|freshen] [--eol 0|1|2] "
     "[--cancel-after N] [--disks DIR --disk-size BYTES] [MEMBER...]"},
    {"zip", ZipCommand,
     "zip ARCHIVE [--setting N] [--password P] [--keenpack on|off] [--keep-old on|off] [--tree on|off] "
     "[--subfolders on|off] [--kind add|update|refresh|replace] [--eol 0|1|2] [--cancel-after N] "
     "[--disks DIR --disk-size BYTES] [PROMPTS] PATH..."},
    {"delete", DeleteCommand, "delete ARCHIVE [--cancel-after N] [--disks DIR --disk-size BYTES] [PROMPTS] MEMBER..."},
    {"keenpack", KeenpackCommand,
     "keenpack update|refresh|rebuild ARCHIVE [--password P] [--cancel-after N] [--disks DIR --disk-size BYTES] "
     "[PROMPTS]"},
    {"write", WriteCommand,
     "write ARCHIVE BASE [--setting N] [--password P] [--keenpack on|off] [--kind add|update|refresh|replace] "
     "[--cancel-after N] [--delete] [--disks DIR --disk-size BYTES] [--unlisted] [PROMPTS] NAME..."},
};

} // namespace

// Does not return, and callers rely on that: value-returning functions end with it without a
// return statement. Exit code 2 sets a bad command line or setup apart from the 0 and 1 of
// DriveResult. std::exit does not destroy the callers' local objects.
void DriveFail(const std::string& what)
{
    std::printf("error: %s\n", what.c_str());
    std::fflush(stdout);
    std::exit(2);
}

int DriveResult(int code, const char* text)
{
    // Line breaks in the text become blanks, so the result stays one line for scripts.
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    std::printf("result=%d %s\n", code, line.c_str());
    std::fflush(stdout);
    // Codes 0 and 11 both count as success for the exit code; the printed line still tells them
    // apart.
    return (code == 0 || code == 11) ? 0 : 1;
}

int DriveInteger(const std::string& option, const std::string& value, int low, int high)
{
    char* end = nullptr;
    long n = std::strtol(value.c_str(), &end, 10);
    // The end pointer must reach the terminator, so "12x" fails. Empty text would pass that test
    // with n = 0, hence the separate check. A number too large for long comes back as the type's
    // limit and fails the range check for the bounds used here, at most 1 << 30.
    if (value.empty() || *end != '\0' || n < low || n > high)
        DriveFail("bad value for " + option + ": " + value);
    return static_cast<int>(n);
}

// Leaves i on the value, so the caller's ++i goes on to the next option: with "--eol 1" at i = 0,
// it returns "1" and i is 1. The value is taken even when it starts with "--".
std::string DriveValue(const DriveArgs& args, size_t& i)
{
    if (i + 1 >= args.size())
        DriveFail(args[i] + " needs a value");
    return args[++i];
}

bool DriveOnOff(const std::string& option, const std::string& value)
{
    if (value != "on" && value != "off")
        DriveFail("bad value for " + option + ": " + value);
    return value == "on";
}

int main(int argc, char** argv)
{
    // Text mode would write each \n as \r\n, also inside the raw member names and comments that
    // list prints.
    _setmode(_fileno(stdout), _O_BINARY);
    // Fully buffered whatever stdout is: the runtime writes a character device
    // (a console, /dev/null under Wine) or a pipe a character per system call.
    // Flushed at exit, with the result line, and after each prompt line.
    static char output[1 << 16];
    // Must come before the first output. The buffer is static because the stream is still flushed
    // from it during exit, after main has ended.
    std::setvbuf(stdout, output, _IOFBF, sizeof output);
    InstallEngineServices();
    if (argc >= 2)
        for (const Command& c : kCommands)
            if (std::string(argv[1]) == c.name)
                return c.run(DriveArgs(argv + 2, argv + argc));
    // Reached with no command or an unknown one. The parts are joined by " | " to keep the error
    // on one line.
    std::string usage = "usage:";
    for (const Command& c : kCommands)
        usage += std::string(" | qmxdrive ") + c.usage;
    usage += " | PROMPTS: [--prompts] [--answer yes|no|cancel|yes-to-all] [--refuse-disk N] "
             "[--exists update|replace|erase] [--erase yes|no]";
    DriveFail(usage);
}
