/*
 * Takes a snapshot of process-wide settings, pointers and hooks on construction and writes it back
 * on destruction. Plain globals and the archive template are read directly; the other hooks have
 * their value read by CurrentHook, which swaps in an empty value and then puts the old one back.
 * Two loops do the same for the slots numbered by drive and by job kind. The destructor passes
 * each saved value to the matching global or setter, so it must run after the test has finished
 * with what it installed.
 */
#include "support/GlobalState.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"

// Each hook is empty for a moment while it is read, so nothing may be using the hooks on another
// thread during construction. The catalogue is saved as a pointer only: changes made inside that
// document are not undone.
GlobalState::GlobalState()
    : m_settings(g_ZipObject),
      m_resultCode(ResultCode),
      m_catalogue(g_pComputerDoc),
      m_operation(g_nOperation),
      m_promptHandler(CurrentHook<CPromptSeam::Handler>(CPromptSeam::SetHandler)),
      m_diskChangerMaker(CurrentHook<DiskChanger::Maker>(DiskChanger::SetMaker)),
      m_writerIo(CurrentHook<CCompressorIo*>(CZipDoc::SetWriterIo)),
      m_archiveTemplate(CZipDoc::ArchiveTemplate()),
      m_archiveCloser(CurrentHook<CComputerDoc::ArchiveCloser>(CComputerDoc::SetArchiveCloser)),
      m_archiveOperation(CurrentHook<CArchiveProgressDlg::ArchiveOperation>(CArchiveProgressDlg::SetArchiveOperation)),
      m_enableTopWindows(CurrentHook<AppServices::EnableTopWindowsHook>(AppServices::SetEnableTopWindows)),
      m_openZipInProgram(CurrentHook<AppServices::OpenZipInProgramHook>(AppServices::SetOpenZipInProgram)),
      m_showHelp(CurrentHook<AppServices::ShowHelpHook>(AppServices::SetShowHelp)),
      m_registryTable(CurrentHook<CRegistryTable*>(AppServices::SetRegistryTable)),
      m_frameState(g_FrameState),
      m_restoring(g_bRestoringEnvironment)
{
    // Substitute needs a drive number besides the value, while CurrentHook calls its setter with
    // the value alone; the lambda supplies the number, from 0 to 25.
    for (int drive = 0; drive < static_cast<int>(m_drives.size()); ++drive)
        m_drives[drive] = CurrentHook<std::shared_ptr<RemovableDrive>>(
            [drive](std::shared_ptr<RemovableDrive> d) { return RemovableDrive::Substitute(drive, std::move(d)); });
    for (int kind = 0; kind < ZipJobSource::kindCount; ++kind)
        m_jobSources[kind] = CurrentHook<ZipJobSource*>([kind](ZipJobSource* s) { return ZipJobSource::Set(kind, s); });
}

GlobalState::~GlobalState()
{
    g_bRestoringEnvironment = m_restoring;
    g_FrameState = m_frameState;
    for (int kind = 0; kind < ZipJobSource::kindCount; ++kind)
        ZipJobSource::Set(kind, m_jobSources[kind]);
    // Slots that held no substitute get their empty pointer back, which takes out whatever the
    // test put there.
    for (int drive = 0; drive < static_cast<int>(m_drives.size()); ++drive)
        RemovableDrive::Substitute(drive, m_drives[drive]);
    AppServices::SetRegistryTable(m_registryTable);
    AppServices::SetShowHelp(m_showHelp);
    AppServices::SetOpenZipInProgram(m_openZipInProgram);
    AppServices::SetEnableTopWindows(m_enableTopWindows);
    CArchiveProgressDlg::SetArchiveOperation(m_archiveOperation);
    CComputerDoc::SetArchiveCloser(m_archiveCloser);
    CZipDoc::SetArchiveTemplate(m_archiveTemplate);
    CZipDoc::SetWriterIo(m_writerIo);
    DiskChanger::SetMaker(m_diskChangerMaker);
    CPromptSeam::SetHandler(m_promptHandler);
    g_nOperation = m_operation;
    g_pComputerDoc = m_catalogue;
    ResultCode = m_resultCode;
    g_ZipObject = m_settings;
}
