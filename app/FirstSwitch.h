// The command line's text, read in the two passes that start-up makes over
// it, and the requests that a second start hands over to the first.
//
// First pass (ScanFirstSwitch): the first "/" anywhere on the line and its
// letter; "/c", "/e" and "/v" take the path after it, "/q" the drop target.
// Second pass (ScanCommandLine): only a line that starts with a switch
// (after leading punctuation) has one; it gives the Keenpack mode, the
// window flags and the path, and DecideCommandLine what start-up does.
//
// Paths: after the letter one blank or more are skipped (a path written
// right after the letter is taken as it stands), one pair of enclosing
// double quotes goes, and the path is cut at limit - 1 characters (the
// program's path buffers).
#pragma once

#include <string>

struct FirstSwitch
{
    char letter = 0;    // 0 when the line holds no "/"
    std::string path;   // after "/c", "/e", "/v"; the target after "/q"
};

FirstSwitch ScanFirstSwitch(const std::string& line, size_t limit = 260);

// Blanks around the text go, then one pair of double quotes that encloses it.
std::string StripEnclosingQuotes(const std::string& text);

// Blanks and tabs only (or nothing).
bool IsBlankCommandLine(const char* line);

// The Keenpack mode of the second pass (the job kind of the run).
enum KeenpackMode
{
    keenpackUpdate = 1,     // "/u"
    keenpackRefresh = 2,    // "/f"
    keenpackRebuild = 3,    // "/b"
    keenpackNone = 6,
};

struct CommandLineRequest
{
    int keenpackMode = keenpackNone;
    bool download = false;      // "/m"
    bool explorer = false;      // "/e"
    bool controlPanel = false;  // "/c"
    bool navigator = false;     // "/v"
    std::string path;
};

CommandLineRequest ScanCommandLine(const std::string& line, size_t limit = 260);

enum class CommandLineAction
{
    openDownload,       // by the browser option "Environment"
    openExplorer,       // Explorer window options
    openControlPanel,   // an Explorer window with the control panel's options
    openNavigator,      // on "c:\" without a path
    keenpack,           // the Keenpack update check of the path
    refuse,
};

// The first of the decisions that applies.
CommandLineAction DecideCommandLine(const CommandLineRequest& request);

// verb + the path in double quotes + ")]", as in [NSOPEN("c:\a.zip")]. Empty
// for a path with a double quote in it: it would end the argument early
// and could carry a command of its own.
std::string DdeOpenCommand(const char* verb, const std::string& path);

// What a second start hands over: "[EXPOPEN(", "[NAVOPEN(" or "[CPOPEN(" with
// the path for the flags "/e", "/v", "/c" (in that order), "[DEFOPEN()]" for
// an empty line, nothing (empty) for anything else.
std::string HandOverCommand(bool explorer, bool navigator, bool controlPanel, const std::string& path,
                            bool lineEmpty);
