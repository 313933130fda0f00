// The prompt options of qmxdrive: every prompt is answered from --answer
// (default no) and, with --prompts, printed as "prompt: <caption> <text>";
// --refuse-disk, --exists and --erase answer the disk prompts and the two
// questions of a disk that holds the archive one by one.
#include "Drive.h"

#include "engine/job/ZipObject.h"
#include "framework/PromptSeam.h"
#include "operations/ConfirmEraseDlgRes.h"
#include "operations/ZipExistsDlgRes.h"

#include <cstdio>

namespace {

// Runs with the zero-based disk number just before a disk prompt is answered OK. The handler reads
// it at prompt time, so it may be set after InstallDrivePrompts; while it is empty, disk prompts
// are simply accepted.
std::function<void(int)> g_insertDisk;

// "Zip file exists": yes updates the archive, no replaces it.
int ZipExistsCode(const std::string& answer)
{
    if (answer == "cancel")
        return IDCANCEL;
    return answer == "no" ? IDC_ZIP_EXISTS_REPLACE : IDC_ZIP_EXISTS_UPDATE;
}

// yes: the affirmative button the prompt has (Yes, else OK).
int AnswerCode(const std::string& answer, UINT style)
{
    // The style also carries icon and default-button flags, which would spoil the comparisons
    // below if left in.
    UINT buttons = style & MB_TYPEMASK;
    bool hasYes = buttons == MB_YESNO || buttons == MB_YESNOCANCEL;
    if (answer == "yes" || answer == "yes-to-all")
        return hasYes ? IDYES : IDOK;
    if (answer == "cancel")
        return IDCANCEL;
    // Only "no" gets this far. A box with just OK can give nothing else, a Yes/No box gives IDNO,
    // and an OK/Cancel box gives IDCANCEL.
    return buttons == MB_OK ? IDOK : (hasYes ? IDNO : IDCANCEL);
}

int ExistsCode(const std::string& value)
{
    if (value == "update")
        return IDC_ZIP_EXISTS_UPDATE;
    if (value == "replace")
        return IDC_ZIP_EXISTS_REPLACE;
    if (value == "erase")
        return IDC_ZIP_EXISTS_ERASE;
    DriveFail("bad value for --exists: " + value);
}

// Works on its own copy, so the request keeps its text. A CR LF pair becomes two blanks.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

// Takes the prompt options out and returns the other arguments in their order. It has to run
// before a command's own option parser, which rejects unknown words that start with "--".
DriveArgs InstallDrivePrompts(const DriveArgs& args)
{
    DriveArgs rest;
    bool print = false;
    std::string answer = "no";
    int refusedDisk = 0;
    int existsCode = 0;
    int eraseCode = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--prompts") {
            print = true;
        } else if (args[i] == "--answer") {
            if (i + 1 >= args.size())
                DriveFail("--answer needs yes, no, cancel or yes-to-all");
            answer = args[++i];
            if (answer != "yes" && answer != "no" && answer != "cancel" && answer != "yes-to-all")
                DriveFail("bad value for --answer: " + answer);
        } else if (args[i] == "--refuse-disk") {
            // Bound before DriveValue moves i on, so an error message names the option and not its
            // value.
            const std::string& option = args[i];
            refusedDisk = DriveInteger(option, DriveValue(args, i), 1, 999);
        } else if (args[i] == "--exists") {
            existsCode = ExistsCode(DriveValue(args, i));
            g_ZipObject.m_noReplacePrompt = FALSE;
        } else if (args[i] == "--erase") {
            const std::string value = DriveValue(args, i);
            if (value != "yes" && value != "no")
                DriveFail("bad value for --erase: " + value);
            eraseCode = value == "yes" ? IDC_ERASE_YES : IDC_ERASE_NO;
        } else {
            rest.push_back(args[i]);
        }
    }
    // Captures by value, because the handler outlives these locals.
    CPromptSeam::SetHandler([=](const PromptRequest& request) {
        if (print) {
            std::printf("prompt: %s %s\n", OneLine(request.caption).c_str(), OneLine(request.text).c_str());
            std::fflush(stdout);
        }
        if (request.kind == "zip-exists" || request.kind == "zip-exists-disk")
            return PromptAnswer{existsCode != 0 ? existsCode : ZipExistsCode(answer)};
        // Without --erase the code stays 0 and the question falls through to the general answer
        // below.
        if (request.kind == "confirm-erase" && eraseCode != 0)
            return PromptAnswer{eraseCode};
        if (request.disk < 0)
            return PromptAnswer{AnswerCode(answer, request.style)};
        // Disks count from 0 here and from 1 on the command line: --refuse-disk 2 refuses
        // request.disk 1. The default 0 matches no disk. An answer of "no" still accepts the disk.
        if (answer == "cancel" || request.disk + 1 == refusedDisk)
            return PromptAnswer{IDCANCEL};
        // The disk is changed before OK is returned, so the caller finds the new one when it
        // carries on.
        if (g_insertDisk)
            g_insertDisk(request.disk);
        return PromptAnswer{IDOK};
    });
    return rest;
}

void OnDiskPromptAnswered(std::function<void(int disk)> insert)
{
    g_insertDisk = std::move(insert);
}
