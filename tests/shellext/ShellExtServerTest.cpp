// qmxshex.dll loaded as the shell's COM runtime loads it, through its
// exports alone (no registry, no DDE): the class factory, the object's
// interfaces, the module's object count, and the calls that fail before
// anything was selected.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

namespace
{
// Has to be the class id the library itself answers to; with any other value SetUp fails at
// DllGetClassObject.
const CLSID kShellExtension = {0x5E3C9A10, 0x7B42, 0x4D8E, {0xA1, 0xF6, 0x2C, 0x90, 0xB7, 0xD4, 0xE8, 0x15}};

using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT(STDAPICALLTYPE*)();

// Gives null when the library has no export of that name; SetUp asserts on that before any call is
// made.
template <class F>
F Export(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// The library beside qmx32.exe: app/ of the build folder, two levels above this test.
class ShellExtServerTest : public ::testing::Test
{
protected:
    // Starts COM, loads the library and gets its class factory. When an assertion fails here the
    // test body is skipped but TearDown still runs, which is why TearDown checks each member for
    // null.
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path);
        // The first cut removes the program's name and the next two climb two folders:
        // C:\build\tests\shellext\t.exe becomes C:\build.
        for (int up = 0; up < 3; ++up)
            folder = folder.substr(0, folder.find_last_of('\\'));
        m_path = folder + "\\app\\qmxshex.dll";
        m_module = ::LoadLibraryA(m_path.c_str());
        ASSERT_NE(m_module, nullptr) << folder;
        m_getClassObject = Export<GetClassObjectFn>(m_module, "DllGetClassObject");
        m_canUnloadNow = Export<CanUnloadNowFn>(m_module, "DllCanUnloadNow");
        ASSERT_NE(m_getClassObject, nullptr);
        ASSERT_NE(m_canUnloadNow, nullptr);
        ASSERT_EQ(m_getClassObject(kShellExtension, IID_IClassFactory, reinterpret_cast<void**>(&m_factory)), S_OK);
    }

    // The order matters. The factory counts as an object, so it is released before the library is
    // asked whether it can go, and the library is freed last because both calls run code inside
    // it.
    void TearDown() override
    {
        if (m_factory != nullptr)
            m_factory->Release();
        if (m_canUnloadNow != nullptr) {
            EXPECT_EQ(m_canUnloadNow(), S_OK) << "an object outlived its test";
        }
        if (m_module != nullptr)
            ::FreeLibrary(m_module);
        ::CoUninitialize();
    }

    template <class T>
    T* Create(REFIID riid)
    {
        void* object = nullptr;
        // EXPECT is used because ASSERT works only in functions returning void. The callers
        // therefore check the pointer themselves before using it.
        EXPECT_EQ(m_factory->CreateInstance(nullptr, riid, &object), S_OK);
        return static_cast<T*>(object);
    }

    std::string m_path;
    HMODULE m_module = nullptr;
    GetClassObjectFn m_getClassObject = nullptr;
    CanUnloadNowFn m_canUnloadNow = nullptr;
    IClassFactory* m_factory = nullptr;
};

TEST_F(ShellExtServerTest, ClassFactoryServesOnlyItsClass)
{
    // Any pointer other than null will do. The refused call has to clear it, and a variable that
    // was null from the start could not show that.
    void* out = &out;
    EXPECT_EQ(m_getClassObject(IID_IUnknown, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    out = &out;
    EXPECT_EQ(m_getClassObject(kShellExtension, IID_IDropTarget, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    out = &out;
    // A non-null outer object asks for aggregation. The factory merely serves as some valid
    // IUnknown here.
    EXPECT_EQ(m_factory->CreateInstance(reinterpret_cast<IUnknown*>(m_factory), IID_IUnknown, &out),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    out = &out;
    EXPECT_EQ(m_factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(m_factory->LockServer(TRUE), E_NOTIMPL);
    // Only the factory is alive at this point. Had one of the refused creations above left an
    // object behind, TearDown's check would fail after the factory is released.
    EXPECT_EQ(m_canUnloadNow(), S_FALSE) << "the factory counts as an object";
}

TEST_F(ShellExtServerTest, CarriesTheZipIconAtIndexOneAndBothCheckMarks)
{
    // Registered as "qmxshex.dll,1": the second icon is the zip files' one.
    EXPECT_EQ(::ExtractIconExA(m_path.c_str(), -1, nullptr, nullptr, 0), 2u);
    HICON zip = nullptr;
    // The index is zero-based, so 1 is the second of the two icons counted above. An icon handed
    // out belongs to the caller and is destroyed below.
    EXPECT_EQ(::ExtractIconExA(m_path.c_str(), 1, &zip, nullptr, 1), 1u);
    EXPECT_NE(zip, nullptr);
    if (zip != nullptr)
        ::DestroyIcon(zip);
    // The resource ids of the two check marks; 595 is 15 pixels wide and 617 is 13.
    for (int id : {595, 617}) {
        HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(m_module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(bitmap, nullptr) << id;
        BITMAP info = {};
        ::GetObjectA(bitmap, sizeof info, &info);
        EXPECT_EQ(info.bmWidth, id == 595 ? 15 : 13) << id;
        ::DeleteObject(bitmap);
    }
}

// COM tells objects apart by their IUnknown pointer, so each interface has to lead back to the
// same one. The test goes from the menu to each of the other three and asks that one for IUnknown
// again.
TEST_F(ShellExtServerTest, ObjectAnswersItsFourInterfacesAsOneObject)
{
    IContextMenu* menu = Create<IContextMenu>(IID_IContextMenu);
    ASSERT_NE(menu, nullptr);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(menu->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(menu)) << "IUnknown is the IContextMenu";
    for (REFIID riid : {IID_IDropTarget, IID_IShellExtInit, IID_IPersistFile}) {
        IUnknown* other = nullptr;
        ASSERT_EQ(menu->QueryInterface(riid, reinterpret_cast<void**>(&other)), S_OK);
        IUnknown* back = nullptr;
        ASSERT_EQ(other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)), S_OK);
        EXPECT_EQ(back, unknown);
        back->Release();
        other->Release();
    }
    void* none = &none;
    EXPECT_EQ(menu->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    unknown->Release();
    menu->Release();
}

TEST_F(ShellExtServerTest, NothingSelectedNothingInvoked)
{
    IContextMenu* menu = Create<IContextMenu>(IID_IContextMenu);
    ASSERT_NE(menu, nullptr);
    IShellExtInit* init = nullptr;
    ASSERT_EQ(menu->QueryInterface(IID_IShellExtInit, reinterpret_cast<void**>(&init)), S_OK);
    // Without a data object there is nothing to select, so the calls below meet an object whose
    // selection is empty.
    EXPECT_EQ(init->Initialize(nullptr, nullptr, nullptr), E_FAIL);
    init->Release();

    CMINVOKECOMMANDINFO info = {};
    info.cbSize = sizeof info;
    info.lpVerb = "open";
    EXPECT_EQ(menu->InvokeCommand(&info), E_FAIL) << "a verb given as text";
    // With no zip file selected the menu has the verbs 0 and 1, so 2 is the first one out of
    // range.
    info.lpVerb = MAKEINTRESOURCEA(2);
    EXPECT_EQ(menu->InvokeCommand(&info), E_INVALIDARG) << "the files menu has two items";
    // Offset 0 makes lpVerb a null pointer, which is still a valid number for the first item. The
    // call has to get past the verb checks and fail on the empty selection.
    info.lpVerb = MAKEINTRESOURCEA(0);
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_EQ(menu->InvokeCommand(&info), E_FAIL) << "nothing was selected";
    EXPECT_LT(::GetTickCount64() - start, 1000u) << "no conversation is tried for nothing";
    // Known contents, so that a refused call that wrote to the buffer anyway would be noticed.
    char text[16] = "untouched";
    EXPECT_EQ(menu->GetCommandString(2, GCS_HELPTEXTA, nullptr, text, sizeof text), E_INVALIDARG);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(menu->GetCommandString(0, GCS_HELPTEXTA, nullptr, text, 0), E_INVALIDARG) << "no room";
    menu->Release();
}

TEST_F(ShellExtServerTest, LoadRefusesANameThatDoesNotFitAndDropThenDeliversNothing)
{
    IPersistFile* persist = Create<IPersistFile>(IID_IPersistFile);
    ASSERT_NE(persist, nullptr);
    CLSID clsid = {};
    EXPECT_EQ(persist->GetClassID(&clsid), S_FALSE);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(persist->Save(L"x", TRUE), E_FAIL);
    // Points at itself only to be something other than null, so the check below shows that the
    // failing call cleared it.
    LPOLESTR current = reinterpret_cast<LPOLESTR>(&current);
    EXPECT_EQ(persist->GetCurFile(&current), E_FAIL);
    EXPECT_EQ(current, nullptr);

    // 3 + 300 + 4 = 307 characters, more than the 260 of MAX_PATH.
    const std::wstring tooLong = L"C:\\" + std::wstring(300, L'a') + L".zip";
    EXPECT_EQ(persist->Load(tooLong.c_str(), STGM_READ), E_FAIL);
    IDropTarget* target = nullptr;
    ASSERT_EQ(persist->QueryInterface(IID_IDropTarget, reinterpret_cast<void**>(&target)), S_OK);
    DWORD effect = DROPEFFECT_COPY;
    // No file was loaded and no data object is given, yet the call succeeds and refuses the drop
    // through the effect alone.
    EXPECT_EQ(target->DragEnter(nullptr, MK_LBUTTON, POINTL{}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->DragOver(MK_LBUTTON, POINTL{}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_MOVE)) << "left as the shell passed it";
    EXPECT_EQ(target->DragLeave(), S_OK);
    // Set to an allowed effect again, so the NONE below must come from Drop and not from
    // DragEnter.
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->Drop(nullptr, 0, POINTL{}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    target->Release();
    persist->Release();
}
}
