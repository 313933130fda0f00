// GlobalState (tests/support) puts back every piece of global state it
// keeps, also when the test inside it fails.
#include "support/GlobalState.h"

#include "engine/archive/ZipDoc.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/compressor/CompressorIo.h"
#include "engine/job/Operation.h"
#include "engine/job/ResultCode.h"
#include "engine/media/SimulatedRemovableDrive.h"
#include "support/TestFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Puts each global variable or hook in a table through the same cycle: it must look unchanged, is
// changed inside a GlobalState scope, must look changed there, and must look unchanged again once
// the scope has ended. A row pairs a setter with a probe, so one loop serves all rows. The
// do-nothing source, changer and prompt answer give the probes something recognisable to compare
// with. A second test leaves the scope through a fatal failure instead of its normal end.
class NoSource : public ZipJobSource
{
public:
    void AddSelectionToJob() override {}
};

std::unique_ptr<DiskChanger> NoChanger(RunnerProgress*)
{
    return nullptr;
}

PromptAnswer AnswerOk(const PromptRequest&)
{
    return PromptAnswer{IDOK};
}

TEST(GlobalState, PutsBackWhatTheTestChanged)
{
    // The rows install addresses of these locals in global state. Declared outside the loop, they
    // outlive each GlobalState scope that has to take them out again.
    TestFolder folder;
    CComputerDoc catalogue;
    NoSource source;
    CCompressorIo io;
    auto drive = std::make_shared<SimulatedRemovableDrive>(folder / "disks", 1'457'664);
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    // The prompt handler's probe asks for the stored function pointer because two function objects
    // cannot be compared; target gives null for an empty handler or another type, so null is
    // tested first.
    const Case cases[] = {
        {"settings", [] { g_ZipObject.m_password = "changed"; }, [] { return g_ZipObject.m_password == "changed"; }},
        {"result code", [] { ResultCode = 77; }, [] { return ResultCode == 77; }},
        {"catalogue", [&] { g_pComputerDoc = &catalogue; }, [&] { return g_pComputerDoc == &catalogue; }},
        {"operation", [] { g_nOperation = 3; }, [] { return g_nOperation == 3; }},
        {"prompt handler", [] { CPromptSeam::SetHandler(AnswerOk); },
         [] {
             auto handler = CurrentHook<CPromptSeam::Handler>(CPromptSeam::SetHandler);
             auto* function = handler.target<PromptAnswer (*)(const PromptRequest&)>();
             return function != nullptr && *function == AnswerOk;
         }},
        {"disk changer", [] { DiskChanger::SetMaker(NoChanger); },
         [] { return CurrentHook<DiskChanger::Maker>(DiskChanger::SetMaker) == NoChanger; }},
        {"drive B:", [&] { RemovableDrive::Substitute(1, drive); },
         [&] { return RemovableDrive::ForDrive(1) == drive; }},
        {"writer I/O", [&] { CZipDoc::SetWriterIo(&io); },
         [&] { return CurrentHook<CCompressorIo*>(CZipDoc::SetWriterIo) == &io; }},
        {"archive closer", [] { CComputerDoc::SetArchiveCloser([](const char*) {}); },
         [] { return bool(CurrentHook<CComputerDoc::ArchiveCloser>(CComputerDoc::SetArchiveCloser)); }},
        {"zip job source", [&] { ZipJobSource::Set(ZipJobSource::kindDrop, &source); },
         [&] { return ZipJobSource::For(ZipJobSource::kindDrop) == &source; }},
        {"archive operation", [] { CArchiveProgressDlg::SetArchiveOperation([](CArchiveProgressDlg&, int) {}); },
         [] { return bool(CurrentHook<CArchiveProgressDlg::ArchiveOperation>(CArchiveProgressDlg::SetArchiveOperation)); }},
        {"top windows", [] { AppServices::SetEnableTopWindows([](BOOL) { return TRUE; }); },
         [] { return AppServices::EnableTopWindows(FALSE) == TRUE; }},
        {"help", [] { AppServices::SetShowHelp([](const char*) {}); },
         [] { return bool(CurrentHook<AppServices::ShowHelpHook>(AppServices::SetShowHelp)); }},
        {"open in program", [] { AppServices::SetOpenZipInProgram([](const char*) { return TRUE; }); },
         [] { return bool(CurrentHook<AppServices::OpenZipInProgramHook>(AppServices::SetOpenZipInProgram)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A row that already looked changed would prove nothing, so that ends the test here.
        ASSERT_FALSE(c.changed());
        {
            GlobalState saved;
            c.change();
            ASSERT_TRUE(c.changed());
        }
        // Has to stand after the inner block, whose closing brace destroys the GlobalState.
        EXPECT_FALSE(c.changed());
    }
}

TEST(GlobalState, PutsBackWhatAFailedTestChanged)
{
    ResultCode = 0;
    // FAIL returns early from the block, so only the destructor can undo the 77. The macro's
    // statement cannot use the test's local variables, which a global like ResultCode avoids.
    EXPECT_FATAL_FAILURE(
        {
            GlobalState saved;
            ResultCode = 77;
            FAIL() << "the test fails with its state changed";
        },
        "the test fails");
    EXPECT_EQ(ResultCode, 0);
}

} // namespace
