// Both passes over any command line and the requests a second start makes
// of it.
//
// Properties: every path fits the path buffer with its NUL; an open request
// carries its path between exactly one pair of quotes and ends with ")]";
// the decision follows the flags in their order.
#include "FuzzCheck.h"

#include "app/FirstSwitch.h"

#include <algorithm>
#include <string>

namespace
{
constexpr size_t kPathBuffer = 260;

void CheckRequest(const std::string& command, const char* verb, const std::string& path)
{
    if (command.empty()) {
        FUZZ_CHECK(path.find('"') != std::string::npos);
        return;
    }
    FUZZ_CHECK(command == std::string(verb) + "\"" + path + "\")]");
    FUZZ_CHECK(std::count(command.begin(), command.end(), '"') == 2);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A command line ends at its first NUL.
    std::string line(reinterpret_cast<const char*>(data), size);
    line.resize(std::min(line.find('\0'), line.size()));

    const FirstSwitch first = ScanFirstSwitch(line, kPathBuffer);
    FUZZ_CHECK(first.path.size() < kPathBuffer);
    FUZZ_CHECK(first.path.empty() || first.letter != 0);

    const CommandLineRequest request = ScanCommandLine(line, kPathBuffer);
    FUZZ_CHECK(request.path.size() < kPathBuffer);
    const CommandLineAction action = DecideCommandLine(request);
    if (request.download)
        FUZZ_CHECK(action == CommandLineAction::openDownload);
    else if (!request.explorer && !request.controlPanel && !request.navigator)
        FUZZ_CHECK(action == (request.keenpackMode == keenpackNone ? CommandLineAction::refuse
                                                                    : CommandLineAction::keenpack));

    const bool explorer = first.letter == 'e', navigator = first.letter == 'v', control = first.letter == 'c';
    const std::string command =
        HandOverCommand(explorer, navigator, control, first.path, IsBlankCommandLine(line.c_str()));
    if (explorer)
        CheckRequest(command, "[EXPOPEN(", first.path);
    else if (navigator)
        CheckRequest(command, "[NAVOPEN(", first.path);
    else if (control)
        CheckRequest(command, "[CPOPEN(", first.path);
    else
        FUZZ_CHECK(command.empty() || command == "[DEFOPEN()]");
    CheckRequest(DdeOpenCommand("[NSOPEN(", StripEnclosingQuotes(line)), "[NSOPEN(", StripEnclosingQuotes(line));
    return 0;
}
