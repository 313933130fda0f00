// qmxwrite ARCHIVE BASE [options] NAME...: adds the files BASE\NAME to
// ARCHIVE (made when it does not exist, else opened and updated) through
// the archive writer, with member names relative to BASE.
//   --setting N        compression setting 0-4
//   --password P       encrypts the added members
//   --keenpack on|off  Keenpack data (default off)
//   --kind add|update|refresh|replace
//   --cancel-after N   asks to stop at the Nth progress step
//   --delete           removes the members NAME... instead of adding files
// Prints "result=<code> <text>" last; exits 0 when the run wrote the
// archive, 1 when it did not, 2 on bad arguments.
#include "engine/CatalogueState.h"
#include "engine/ComputerDoc.h"
#include "engine/ItemKind.h"
#include "engine/ResultCode.h"
#include "engine/RunnerProgress.h"
#include "engine/ZipDoc.h"
#include "engine/ZipObject.h"

#include "framework/PromptSeam.h"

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
    const std::string archive = argv[1];
    const std::string base = argv[2];
    CZipObject& z = g_ZipObject;
    z.m_keenpackOff = TRUE;
    z.m_jobKind = CZipObject::jobUpdate;
    z.m_keepTree = TRUE;
    int cancelAfter = 0;
    bool remove = false;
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
        else if (a == "--cancel-after")
            cancelAfter = std::atoi(value().c_str());
        else if (a == "--kind") {
            std::string k = value();
            z.m_jobKind = k == "add" ? CZipObject::jobUpdate : k == "refresh" ? CZipObject::jobRefresh
                        : k == "replace" ? CZipObject::jobCreate : CZipObject::jobUpdate;
        } else
            names.push_back(a);
    }
    // Every prompt is answered with its first button and shown on stdout.
    CPromptSeam::SetHandler([](const PromptRequest& r) {
        std::printf("prompt: %s\n", r.text.c_str());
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
    if (CZipObject::TargetExists(archive.c_str())) {
        if (!doc->OnOpenDocument(archive.c_str()))
            Fail("cannot open " + archive);
    }
    for (const std::string& name : names) {
        if (remove) {
            int member = doc->FindMemberByName(name.c_str());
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
    int written = remove ? doc->DeleteRun(&runner) : doc->WriteRun(&runner);
    std::printf("result=%d %s\n", ResultCode, ResultCodeText(ResultCode));
    doc.reset();
    g_pComputerDoc = nullptr;
    return written == 0 ? 0 : 1;
}
