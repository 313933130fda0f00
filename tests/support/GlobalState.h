// GlobalState: the engine's and the program's global state, saved when it is
// made and put back when it goes, so that a test that fails half-way (or
// forgets) cannot leave its settings or hooks to the next one.
//
// What it keeps: the settings record (g_ZipObject) and ResultCode; the
// catalogue (g_pComputerDoc) and the operation in progress (g_nOperation);
// the prompt handler; the disk changer's maker, the removable drives
// substituted for A: to Z:, the writer's I/O, the archive template and the
// catalogue's archive closer; the zip job's source of every kind; the
// progress dialog's archive operation; and the application's hooks
// (AppServices), the window-state working copy and the restoring flag of
// the environment file. Documents, drives and sources a test installs are its own:
// they must outlive the test's use of them, not this object.
#pragma once

#include "app/base/AppServices.h"
#include "app/base/FrameStateRecord.h"
#include "engine/archive/DiskChanger.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/job/ZipObject.h"
#include "engine/media/RemovableDrive.h"
#include "framework/PromptSeam.h"
#include "operations/ArchiveProgressDlg.h"
#include "operations/ZipJobSource.h"

#include <array>
#include <memory>

class CCompressorIo;
class CDocTemplate;

// A hook's value read through its setter: each setter returns what it
// replaces, which is then put straight back.
template <typename Value, typename Setter>
Value CurrentHook(Setter set)
{
    Value current = set(Value{});
    set(current);
    return current;
}

class GlobalState
{
public:
    GlobalState();
    ~GlobalState();
    GlobalState(const GlobalState&) = delete;
    GlobalState& operator=(const GlobalState&) = delete;

private:
    CZipObject m_settings;
    int m_resultCode;
    CComputerDoc* m_catalogue;
    int m_operation;
    CPromptSeam::Handler m_promptHandler;
    DiskChanger::Maker m_diskChangerMaker;
    std::array<std::shared_ptr<RemovableDrive>, 26> m_drives;
    CCompressorIo* m_writerIo;
    CDocTemplate* m_archiveTemplate;
    CComputerDoc::ArchiveCloser m_archiveCloser;
    std::array<ZipJobSource*, ZipJobSource::kindCount> m_jobSources;
    CArchiveProgressDlg::ArchiveOperation m_archiveOperation;
    AppServices::EnableTopWindowsHook m_enableTopWindows;
    AppServices::OpenZipInProgramHook m_openZipInProgram;
    AppServices::ShowHelpHook m_showHelp;
    CRegistryTable* m_registryTable;
    FrameStateRecord m_frameState;
    int m_restoring;
};
