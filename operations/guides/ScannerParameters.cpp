/*
 * Builds the scanner's command line in one pass over the template, adding literal characters and
 * filled slots to out.parameters. A slot goes through the short-path callback, if one is given,
 * and then the quoting rule, while the response-file placeholder ends the walk at once. The
 * response file is only described in out; nothing here writes it to disk.
 */
#include "operations/guides/ScannerParameters.h"

namespace {

const char kReportName[] = "~vsreport.txt";
const char kResponseName[] = "QXS1";

std::string Quoted(const std::string& text)
{
    return text.find(' ') == std::string::npos ? text : "\"" + text + "\"";
}

} // namespace

std::string ScanPattern(const std::string& folder)
{
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        return folder + "*.*";
    return folder + "\\*.*";
}

bool ExpandScannerTemplate(const std::string& parameterTemplate, const std::string& folder,
                           const std::string& tempFolder, const ShortPathForm& shortForm, ScannerLaunch& out)
{
    out = ScannerLaunch{};
    const std::string& t = parameterTemplate;
    std::string& result = out.parameters;
    for (size_t i = 0; i < t.size(); ++i) {
        // A '%' at the very end gives '\0' and is copied. In "%%f" the first '%' is copied and the
        // second still starts a placeholder, so the result is '%' and the folder.
        const char letter = i + 1 < t.size() && t[i] == '%' ? t[i + 1] : '\0';
        std::string slot;
        switch (letter) {
        case 'f':
            slot = folder;
            break;
        case 'a':
            slot = ScanPattern(folder);
            break;
        case 'r':
            slot = tempFolder + kReportName;
            break;
        case 'w':
            out.responseMode = true;
            out.responsePath = tempFolder + kResponseName;
            out.responseText = ScanPattern(folder) + "\n/all\n/sub\n/nomem\n";
            // Assigned, not appended: text gathered before the placeholder is dropped. This path
            // also skips shortForm.
            result = "/LOAD " + Quoted(out.responsePath);
            return result.size() <= kMaxScannerParameters;
        default:
            result += t[i];
            continue;
        }
        if (shortForm)
            slot = shortForm(slot);
        // True only when quotes touch both sides of the two-character placeholder, as in "%f"
        // written inside quotes.
        const bool quotedByTemplate = i > 0 && t[i - 1] == '"' && i + 2 < t.size() && t[i + 2] == '"';
        result += quotedByTemplate ? slot : Quoted(slot);
        ++i;
    }
    return result.size() <= kMaxScannerParameters;
}
