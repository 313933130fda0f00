// The scanner's command line from its parameter template. The template is
// walked character by character and each placeholder is replaced by its
// text; it is never used as a format string, so any other '%' is copied.
//   %f  the folder to scan
//   %a  the folder followed by "\*.*"
//   %r  the report file "~vsreport.txt" in the temporary folder
//   %w  a response file "QXS1" in the temporary folder: the parameters are
//       "/LOAD " and its path, and the file holds the folder with "\*.*"
//       and the options "/all", "/sub" and "/nomem", one a line; the rest of
//       the template is not read.
// A text that holds a blank is put in quotes unless the template already
// quotes the placeholder.
#pragma once

#include <functional>
#include <string>

struct ScannerLaunch
{
    std::string parameters;
    bool responseMode = false;
    std::string responsePath;
    std::string responseText;   // plain lines, each ended by "\n"
};

// The parameters fill a 260-character buffer with its terminating zero.
constexpr size_t kMaxScannerParameters = 259;

// A path's short (8.3) form where the system gives one, else the path.
using ShortPathForm = std::function<std::string(const std::string& path)>;

// tempFolder ends with a backslash. False when the parameters would pass
// kMaxScannerParameters; out is then unspecified.
bool ExpandScannerTemplate(const std::string& parameterTemplate, const std::string& folder,
                           const std::string& tempFolder, const ShortPathForm& shortForm, ScannerLaunch& out);

// folder followed by "\*.*" (no second backslash after a root such as "C:\").
std::string ScanPattern(const std::string& folder);
