// qmxwrite ARCHIVE BASE [options] NAME...: adds the files BASE\NAME to
// ARCHIVE (made when it does not exist, else opened and updated) through
// the archive writer, with member names relative to BASE.
//   --setting N        compression setting 0-4
//   --password P       encrypts the added members
//   --keenpack on|off  Keenpack data (default off)
//   --kind add|update|refresh|replace
//   --cancel-after N   asks to stop at the Nth progress step
//   --delete           removes the members NAME... instead of adding files
//   --disks DIR --disk-size BYTES
//                      ARCHIVE is named on A:, a simulated removable drive
//                      whose disks are DIR\1, DIR\2 ... of BYTES each; the
//                      run works in place on them, its set's last disk in
//                      the drive at the start; a disk prompt puts the disk it
//                      names in
//   --refuse-disk N    the prompts for disk N (1-based) are refused
//   --exists update|replace|erase   "Zip file exists" is asked (not skipped
//                      as the default settings have it) and answered so
//   --erase yes|no     the answer to "Confirm disk erase"
//   --unlisted         the archive on the disk is not opened first (as when
//                      the catalogue does not list it): the disk is asked
// Prints "result=<code> <text>" last; exits 0 when the run wrote the
// archive, 1 when it did not, 2 on bad arguments.
#include "app/ProgramServices.h"
#include "engine/catalogue/CatalogueState.h"
#include "engine/catalogue/ComputerDoc.h"
#include "engine/catalogue/ItemKind.h"
#include "engine/job/ResultCode.h"
#include "engine/job/RunnerProgress.h"
#include "engine/media/SimulatedRemovableDrive.h"
#include "engine/media/Volumes.h"
#include "engine/archive/ZipDoc.h"
#include "engine/job/ZipObject.h"

#include "framework/PromptSeam.h"
#include "operations/ConfirmEraseDlgRes.h"
#include "operations/TargetArchive.h"
#include "operations/ZipExistsDlgRes.h"

#include "SpannedTarget.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::printf("error: %s\n", what.c_str());
    std::exit(2);
}

class CountingRunner : public RunnerProgress
{
public:
    explicit CountingRunner(int cancelAfter) : m_cancelAfter(cancelAfter) {}
    int Step(uint64_t) override { return Count(); }
    int Stage(int, const char*, uint64_t, uint64_t) override { return Count(); }
    void SaveCounters() override {}
    void RestoreCounters() override {}
    HWND DialogWindow() const override { return nullptr; }

private:
    int Count()
    {
        if (m_cancelAfter > 0 && ++m_steps >= m_cancelAfter && ResultCode == 0)
            ResultCode = kResultCancelled;
        return ResultCode;
    }
    int m_cancelAfter;
    int m_steps = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        Fail("usage: qmxwrite ARCHIVE BASE [options] NAME...");
    InstallEngineServices();
    const std::string archive = argv[1];
    const std::string base = argv[2];
    CZipObject& z = g_ZipObject;
    z.m_keenpackOff = TRUE;
    z.m_jobKind = CZipObject::jobUpdate;
    z.m_keepTree = TRUE;
    int cancelAfter = 0;
    bool remove = false;
    std::string disks;
    uint64_t diskSize = 0;
    int refuseDisk = 0;
    int existsAnswer = IDCANCEL;
    int eraseAnswer = IDC_ERASE_NO;
    bool unlisted = false;
    std::vector<std::string> names;
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Fail("no value for " + a);
            return argv[++i];
        };
        if (a == "--setting")
            z.m_compressionLevel = std::atoi(value().c_str());
        else if (a == "--password") {
            z.m_password = value().c_str();
            z.m_usePassword = TRUE;
        } else if (a == "--keenpack")
            z.m_keenpackOff = value() != "on";
        else if (a == "--delete")
            remove = true;
        else if (a == "--unlisted")
            unlisted = true;
        else if (a == "--disks")
            disks = value();
        else if (a == "--disk-size")
            diskSize = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--refuse-disk")
            refuseDisk = std::atoi(value().c_str());
        else if (a == "--exists") {
            z.m_noReplacePrompt = FALSE;
            std::string e = value();
            existsAnswer = e == "update" ? IDC_ZIP_EXISTS_UPDATE : e == "replace" ? IDC_ZIP_EXISTS_REPLACE
                         : e == "erase" ? IDC_ZIP_EXISTS_ERASE : IDCANCEL;
        } else if (a == "--erase")
            eraseAnswer = value() == "yes" ? IDC_ERASE_YES : IDC_ERASE_NO;
        else if (a == "--cancel-after")
            cancelAfter = std::atoi(value().c_str());
        else if (a == "--kind") {
            std::string k = value();
            z.m_jobKind = k == "add" ? CZipObject::jobUpdate : k == "refresh" ? CZipObject::jobRefresh
                        : k == "replace" ? CZipObject::jobCreate : CZipObject::jobUpdate;
        } else
            names.push_back(a);
    }
    std::shared_ptr<SimulatedRemovableDrive> drive;
    if (!disks.empty()) {
        if (diskSize == 0)
            Fail("--disks needs --disk-size");
        drive = std::make_shared<SimulatedRemovableDrive>(disks, diskSize);
        drive->SetBlankImages(true);
        drive->WaitForDisk(drive->LastUsedDisk());
        RemovableDrive::Substitute(0, drive);
    }
    // Every prompt is answered with its first button and shown on stdout; a
    // disk prompt puts its disk in, the two questions of a disk that holds
    // the archive take their answers from the options.
    CPromptSeam::SetHandler([&](const PromptRequest& r) {
        std::printf("prompt: %s\n", r.text.c_str());
        if (r.kind == "zip-exists-disk")
            return PromptAnswer{existsAnswer};
        if (r.kind == "confirm-erase")
            return PromptAnswer{eraseAnswer};
        if (r.disk >= 0) {
            if (r.disk + 1 == refuseDisk)
                return PromptAnswer{IDCANCEL};
            if (drive)
                drive->WaitForDisk(r.disk);
        }
        return PromptAnswer{IDOK};
    });

    auto catalogue = std::make_unique<CComputerDoc>();
    catalogue->OnNewDocument();
    g_pComputerDoc = catalogue.get();
    int baseNode = -1;
    if (catalogue->FindPathNode(base.c_str(), baseNode, "*.*", FALSE, nullptr) != 0)
        Fail("no folder " + base);

    auto doc = std::make_unique<CZipDoc>();
    doc->m_bAutoDelete = FALSE;
    z.m_targetPath = archive.c_str();
    z.m_pCurrentDocument = doc.get();
    if (drive ? !unlisted && ArchiveOnDisk(archive.c_str()) : CZipObject::TargetExists(archive.c_str())) {
        if (!doc->OnOpenDocument(archive.c_str()))
            Fail("cannot open " + archive);
    }
    for (const std::string& name : names) {
        if (remove) {
            // By its name alone: with Keenpack on a member is otherwise found
            // through its source folder.
            int member = -1;
            for (int m = doc->m_nFirstMember; m != -1 && member == -1; m = doc->m_pMembers[m].next)
                if (doc->m_pMembers[m].number >= 0 && _stricmp(doc->MemberName(m), name.c_str()) == 0)
                    member = m;
            if (member == -1)
                Fail("no member " + name);
            doc->m_pMembers[member].mark = MM_DELETE;
            continue;
        }
        std::string path = base + "\\" + name;
        for (char& c : path)
            if (c == '/')
                c = '\\';
        size_t slash = path.find_last_of('\\');
        int folder = -1;
        if (catalogue->FindPathNode(path.substr(0, slash).c_str(), folder, "*.*", FALSE, nullptr) != 0)
            Fail("no folder for " + name);
        int record = catalogue->FindFileInFolder(path.substr(slash + 1).c_str(), folder);
        if (record == -1)
            Fail("no file " + name);
        if (doc->AddFile(IK_FILE, record, nullptr, folder, baseNode, 0) != 0)
            Fail("cannot add " + name);
    }
    CountingRunner runner(cancelAfter);
    ResultCode = 0;
    if (drive) {
        if (int refused = OpenSpannedTarget(&runner)) {
            std::printf("result=%d %s\n", refused, ResultCodeText(refused));
            return 1;
        }
    }
    int written = remove ? doc->DeleteRun(&runner) : doc->WriteRun(&runner);
    std::printf("result=%d %s\n", ResultCode, ResultCodeText(ResultCode));
    doc.reset();
    g_pComputerDoc = nullptr;
    return written == 0 ? 0 : 1;
}
