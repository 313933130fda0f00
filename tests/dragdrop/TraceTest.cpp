// The trace lines of the OLE objects, caught as OutputDebugString raises
// them (a vectored handler sees the debug-print exception first).
#include "DragDropFixture.h"

#include "operations/DropSource.h"
#include "operations/MyEnumFormatEtc.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Guards g_traces: a vectored handler serves the whole process, so CatchTrace can run on a thread
// other than the one inside TracesOf.
std::mutex g_traceLock;
// Points at the vector of the TracesOf call in progress and is null outside one; CatchTrace then
// drops the text.
std::vector<std::string>* g_traces = nullptr;

LONG CALLBACK CatchTrace(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    // A debug print carries two parameters, the length with its NUL and the address of the ANSI
    // text. Other exceptions go on to the next handler untouched.
    if (record->ExceptionCode != DBG_PRINTEXCEPTION_C || record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    std::lock_guard<std::mutex> guard(g_traceLock);
    // The NUL is counted in the length, so "CreateHDrop Done\n" arrives as 18 and is stored as 17
    // characters.
    if (g_traces != nullptr)
        g_traces->emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]),
                               static_cast<size_t>(record->ExceptionInformation[0]) - 1);
    // Resumes after the raise, so a debug print goes no further even when nobody is collecting.
    return EXCEPTION_CONTINUE_EXECUTION;
}

// The traces written while `run` runs.
std::vector<std::string> TracesOf(const std::function<void()>& run)
{
    std::vector<std::string> traces;
    // The 1 puts CatchTrace ahead of the handlers already registered.
    void* handler = AddVectoredExceptionHandler(1, CatchTrace);
    {
        std::lock_guard<std::mutex> guard(g_traceLock);
        g_traces = &traces;
    }
    // Runs without the lock: CatchTrace takes it on this same thread, and a std::mutex cannot be
    // locked twice by its owner.
    run();
    {
        std::lock_guard<std::mutex> guard(g_traceLock);
        // Cleared under the lock before the vector leaves this function, so a late trace from
        // another thread cannot write to it.
        g_traces = nullptr;
    }
    RemoveVectoredExceptionHandler(handler);
    return traces;
}

using TraceTest = DragDropTest;

TEST_F(TraceTest, ObjectsWriteTheirTraceLines)
{
    RenderWith([](int kind) { return kind == 1 ? DropFilesOf({"C:\\a"}) : nullptr; });
    // Shared by the cases through reference captures, so each must leave its reference count as it
    // found it; the last Release comes after the loop.
    CDataObject* data = NewOfferedDataObject();
    struct Case
    {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> traces;
    };
    // The vectors are compared whole, so a missing, extra or reordered line fails the case.
    const Case cases[] = {
        {"get data",
         [&] {
             FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
             STGMEDIUM medium = {};
             data->GetData(&format, &medium);
             ReleaseStgMedium(&medium);
         },
         {"CDataObject::GetData()\n", "CreateHDrop Done\n"}},
        {"query and canonical",
         [&] {
             FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
             data->QueryGetData(&format);
             data->GetCanonicalFormatEtc(&format, &format);
             // The results of these calls are ignored; even with no medium to fill, the call must
             // write its line.
             data->GetDataHere(&format, nullptr);
         },
         {"CDataObject::QueryGetData()\n", "CDataObject::GetCanonicalFormatEtc()\n", "CDataObject::GetDataHere()\n"}},
        {"enumerator",
         [&] {
             IEnumFORMATETC* formats = nullptr;
             data->EnumFormatEtc(DATADIR_GET, &formats);
             IEnumFORMATETC* clone = nullptr;
             formats->Skip(1);
             formats->Reset();
             formats->Clone(&clone);
             // Gives the first Release line; the second comes from formats. Each enumerator's
             // AddRef line appears as it is handed out.
             clone->Release();
             FORMATETC out;
             formats->Next(1, &out, nullptr);
             formats->Release();
         },
         {"CDataObject::EnumFormatEtc()\n", "CMyEnumFormatEtc::AddRef()\n", "CMyEnumFormatEtc::Skip()\n",
          "CMyEnumFormatEtc::Reset()\n", "CMyEnumFormatEtc::Clone()\n", "CMyEnumFormatEtc::AddRef()\n",
          "CMyEnumFormatEtc::Release()\n", "CMyEnumFormatEtc::Next()\n", "CMyEnumFormatEtc::Release()\n"}},
        {"drop source",
         [] {
             auto* source = new CDropSource;
             void* object = nullptr;
             source->QueryInterface(IID_IDropSource, &object);
             source->Release();
         },
         {"CDropSource::QueryInterface()\n", "CDropSource::AddRef()\n", "CDropSource::Release()\n"}},
        {"too early",
         [] {
             auto* enumerator = new CMyEnumFormatEtc(nullptr, 0);
             enumerator->AddRef();
             // Deleted directly while the reference from AddRef is still held, which brings out
             // the warning instead of a Release line.
             delete enumerator;
         },
         {"CMyEnumFormatEtc::AddRef()\n", "Deleting the object too early \n"}},
        {"set data and release",
         [&] {
             FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
             STGMEDIUM medium = {};
             medium.tymed = TYMED_HGLOBAL;
             medium.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 1);
             // TRUE passes ownership of the block to the data object when the call succeeds, so it
             // is not freed here.
             data->SetData(&format, &medium, TRUE);
             data->AddRef();
             data->Release();
         },
         {"CDataObject::SetData()\n", "CDataObject::AddRef()\n", "CDataObject::Release()\n"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TracesOf(c.run), c.traces) << c.what;
    data->Release();
}

} // namespace
