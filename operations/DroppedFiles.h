// CDroppedFiles: the drop target's side of the archive actions over a file
// list (a CF_HDROP drop, a main-frame drop command or a shell request):
// zipping the list (ZipDroppedFiles, modes 0 to 3), handing its files to
// the zip runner as the job source of kind 4 (AddDroppedFilesToJob), and
// copying, moving or deleting it through the shell (ShellFileOperation over
// the double-NUL-terminated shell file list that AppendShellFile builds).
// A drop target owns one; the actions read the drop's source and target
// from the request the drag manager hands in.
//
// The shell's SHFileOperation is called through a seam (SetShellOperation),
// so that a test can see the records and stand in for the shell's own
// prompts and Cancel.
#pragma once

#include "operations/ArchiveActionRequest.h"
#include "operations/ZipJobSource.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

class CDroppedFiles : public ZipJobSource
{
public:
    enum ShellOperation
    {
        shellMove = 1,
        shellCopy = 2,
        shellDelete = 3,
    };
    enum ZipMode
    {
        zipAddNow = 0,   // add to the target zip at once (progress dialog, add mode)
        zipNameFile = 1, // "Name your Zip file"
        zipStep2 = 2,
        zipStep3 = 3, // "Zip Preview - Options"
    };
    // ZipDroppedFiles's answer when nothing ran.
    static constexpr int kNotDone = -1;

    CDroppedFiles();
    ~CDroppedFiles() override;
    CDroppedFiles(const CDroppedFiles&) = delete;
    CDroppedFiles& operator=(const CDroppedFiles&) = delete;

    // Zips the list by mode. The runner's result (ResultCode) for mode 0,
    // the guide's end code for the others; kNotDone when nothing ran.
    int ZipDroppedFiles(const std::vector<std::string>& paths, int mode, const ArchiveActionRequest& request);
    // Stage 0 before any dialog (the names into the job's summary), stage 1
    // for the zip runner (the files into the current document). 1 aborts.
    int AddDroppedFilesToJob(int stage);
    void AddSelectionToJob() override;

    // Copy, move or delete of the list: the request's drop effect, or 0 when
    // the list is empty or cannot be handed to the shell.
    int ShellFileOperation(int operation, const std::vector<std::string>& paths, const ArchiveActionRequest& request);
    // The shell operation of a left-button copy or move drop: by the drop
    // effect (DROPEFFECT_COPY copies, anything else moves), never by the
    // drop action's own code (1 copy, 2 move), which counts the other way.
    static int ShellOperationForDrop(int dropEffect);
    // Appends a path to the shell file list; false when the list cannot grow.
    bool AppendShellFile(const char* path);
    // The list as it is now (each path NUL-terminated, one more NUL at the end).
    std::string ShellFileList() const;
    void FreeShellFileList();

    // The last list's paths that the catalogue could not locate.
    const std::vector<std::string>& MissingPaths() const { return m_missing; }

    using ShellOperationHook = std::function<int(SHFILEOPSTRUCTA& operation)>;
    // Installs the function that stands for SHFileOperationA (empty: the
    // shell's own); returns the previous one.
    static ShellOperationHook SetShellOperation(ShellOperationHook hook);

    // The paths of a CF_HDROP block.
    static std::vector<std::string> PathsFromDropFiles(HDROP drop);

private:
    // One SHFileOperationA over a list of paths to the target.
    static int RunShell(UINT function, const char* from, const char* to, FILEOP_FLAGS flags, BOOL* aborted);
    int Move(const std::string& target, bool sameVolume, const std::vector<std::string>& paths);
    int Delete(const std::vector<std::string>& paths);
    static void RescanAfter(int operation, const std::string& target, const std::vector<std::string>& paths);

    // The file list being zipped.
    std::vector<std::string> m_zipList;
    std::vector<std::string> m_missing;
    // The shell file list: a movable, zero-initialised block, its size, the
    // write offset and the pointer while it is locked.
    HGLOBAL m_hShellFiles = nullptr;
    int m_nShellFilesSize = 0;
    int m_nShellWriteOffset = 0;
    char* m_pShellFiles = nullptr;
};
