// The data object and its format enumerator, row by row against the OLE
// contract: what is matched, what is refused, what is owned and released.
#include "DragDropFixture.h"

#include "operations/MyEnumFormatEtc.h"

#include <gtest/gtest.h>

namespace {

using DataObjectTest = DragDropTest;

// The defaults ask for the whole content (lindex -1, no target device) in global memory. A test
// then changes one argument, so a refusal can have only that cause.
FORMATETC Format(CLIPFORMAT cf, DWORD tymed = TYMED_HGLOBAL, DWORD aspect = DVASPECT_CONTENT)
{
    return FORMATETC{cf, nullptr, aspect, -1, tymed};
}

// Counts the releases of the media it is the release object of.
class ReleaseCounter : public IUnknown
{
public:
    STDMETHODIMP QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counter is a local of the test, so the returned counts are constants and no release
    // deletes it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override
    {
        ++releases;
        return 1;
    }
    int releases = 0;
};

// With pUnkForRelease set, ReleaseStgMedium calls Release on that object instead of freeing the
// handle. The handle can therefore be null, and one release of the medium shows as one count. The
// counter must outlive whatever holds the medium.
STGMEDIUM CountedMedium(ReleaseCounter& counter)
{
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = nullptr;
    medium.pUnkForRelease = &counter;
    return medium;
}

// Ten asked of two: two copied and fetched, S_FALSE; and the other paths
// of Next, each of which reports what it fetched.
TEST_F(DataObjectTest, EnumeratorNextCopiesWhatIsLeft)
{
    const FORMATETC formats[] = {Format(CF_HDROP), Format(CF_TEXT)};
    struct Case
    {
        const char* what;
        ULONG skip;
        ULONG count;
        bool array;
        bool fetched;
        HRESULT result;
        ULONG fetchedCount;
    };
    // Without a place for the fetched count only a request for one is allowed, so asking for two
    // gets S_FALSE although two are left. Such rows carry fetchedCount 0, which also turns off the
    // look at the array below.
    const Case cases[] = {
        {"ten of two", 0, 10, true, true, S_FALSE, 2},
        {"two of two", 0, 2, true, true, S_OK, 2},
        {"one without fetched", 1, 1, true, false, S_OK, 0},
        {"two without fetched", 0, 2, true, false, S_FALSE, 0},
        {"none asked", 0, 0, true, true, S_FALSE, 0},
        {"at the end", 2, 1, true, true, S_FALSE, 0},
        {"no array", 0, 1, false, true, S_FALSE, 0},
    };
    for (const Case& c : cases) {
        auto* enumerator = new CMyEnumFormatEtc(formats, 2);
        // A new enumerator holds no reference yet; this is its only one, so the final Release has
        // to return 0.
        enumerator->AddRef();
        ASSERT_EQ(enumerator->Skip(c.skip), S_OK);
        FORMATETC out[10] = {};
        // No row expects 99, so a Next that left the count unwritten would fail even where 0 is
        // expected.
        ULONG fetched = 99;
        EXPECT_EQ(enumerator->Next(c.count, c.array ? out : nullptr, c.fetched ? &fetched : nullptr), c.result)
            << c.what;
        if (c.fetched) {
            EXPECT_EQ(fetched, c.fetchedCount) << c.what;
        }
        // Checks the last element copied: with skip 0 and two fetched, out[1] against formats[1].
        // Zero fetched is left out because the index would be -1.
        if (c.fetchedCount > 0) {
            EXPECT_EQ(out[c.fetchedCount - 1].cfFormat, formats[c.skip + c.fetchedCount - 1].cfFormat) << c.what;
        }
        EXPECT_EQ(enumerator->Release(), 0u);
    }
}

TEST_F(DataObjectTest, EnumeratorSkipResetAndClone)
{
    const FORMATETC formats[] = {Format(CF_HDROP), Format(CF_TEXT)};
    auto* enumerator = new CMyEnumFormatEtc(formats, 2);
    enumerator->AddRef();
    // The position must still be 0 after this refusal; had it moved to the end, the next Skip(1)
    // would fail too.
    EXPECT_EQ(enumerator->Skip(3), S_FALSE);        // past the end: stays
    EXPECT_EQ(enumerator->Skip(1), S_OK);
    IEnumFORMATETC* clone = nullptr;
    ASSERT_EQ(enumerator->Clone(&clone), S_OK);
    EXPECT_EQ(enumerator->Skip(1), S_OK);           // exactly to the end
    EXPECT_EQ(enumerator->Skip(1), S_FALSE);
    FORMATETC out = {};
    EXPECT_EQ(clone->Next(1, &out, nullptr), S_OK);  // the clone kept its own position
    EXPECT_EQ(out.cfFormat, CF_TEXT);
    EXPECT_EQ(enumerator->Reset(), S_OK);
    EXPECT_EQ(enumerator->Next(1, &out, nullptr), S_OK);
    EXPECT_EQ(out.cfFormat, CF_HDROP);
    EXPECT_EQ(enumerator->Clone(nullptr), S_FALSE);
    EXPECT_EQ(clone->Release(), 0u);
    EXPECT_EQ(enumerator->Release(), 0u);
}

// SetData in order on one object: added, replaced (the old medium
// released), refused when not owned, full at five.
TEST_F(DataObjectTest, SetDataReplacesAddsAndRefuses)
{
    auto* data = new CDataObject;
    data->AddRef();
    ReleaseCounter first, second, refused;
    struct Step
    {
        const char* what;
        CLIPFORMAT cf;
        ReleaseCounter* medium;
        BOOL release;
        HRESULT result;
        int formats;
    };
    // The counter named refused serves six steps. Two of them are turned down, the one with
    // release FALSE and the one past five formats, and their medium stays with the caller; the
    // four accepted ones pass to the object.
    const Step steps[] = {
        {"add", CF_HDROP, &first, TRUE, S_OK, 1},
        {"replace", CF_HDROP, &second, TRUE, S_OK, 1},
        {"not ours", CF_TEXT, &refused, FALSE, E_FAIL, 1},
        {"second", CF_TEXT, &refused, TRUE, S_OK, 2},
        {"third", CF_BITMAP, &refused, TRUE, S_OK, 3},
        {"fourth", CF_DIB, &refused, TRUE, S_OK, 4},
        {"fifth", CF_OEMTEXT, &refused, TRUE, S_OK, 5},
        {"sixth", CF_UNICODETEXT, &refused, TRUE, E_OUTOFMEMORY, 5},
    };
    for (const Step& s : steps) {
        FORMATETC format = Format(s.cf);
        STGMEDIUM medium = CountedMedium(*s.medium);
        EXPECT_EQ(data->SetData(&format, &medium, s.release), s.result) << s.what;
        EXPECT_EQ(data->FormatCount(), s.formats) << s.what;
    }
    EXPECT_EQ(first.releases, 1);   // on replacement
    EXPECT_EQ(refused.releases, 0);
    FORMATETC format = Format(CF_HDROP);
    EXPECT_EQ(data->SetData(nullptr, nullptr, TRUE), E_INVALIDARG);
    EXPECT_EQ(data->SetData(&format, nullptr, TRUE), E_INVALIDARG);
    EXPECT_EQ(data->Release(), 0u);
    EXPECT_EQ(second.releases, 1);  // at destruction
    // Four accepted media, from the second to the fifth format, each released once with the
    // object.
    EXPECT_EQ(refused.releases, 4);
}

// Format, aspect and storage type all have to match.
TEST_F(DataObjectTest, QueryGetDataAndGetDataMatchTheWholeFormat)
{
    // Only kind 1 renders a block; the ID array asks for another kind and gets null, which the
    // last row relies on.
    RenderWith([](int kind) { return kind == 1 ? DropFilesOf({"C:\\a"}) : nullptr; });
    CDataObject* data = NewOfferedDataObject();
    struct Case
    {
        const char* what;
        FORMATETC format;
        HRESULT query;
        HRESULT get;
    };
    // QueryGetData tells which part failed to match, storage, aspect or format, while GetData
    // answers each of these with DV_E_FORMATETC. The storage types are a mask: global memory or
    // stream matches because one bit is shared.
    const Case cases[] = {
        {"hdrop", Format(CF_HDROP), S_OK, S_OK},
        {"hdrop, either storage", Format(CF_HDROP, TYMED_HGLOBAL | TYMED_ISTREAM), S_OK, S_OK},
        {"stream", Format(CF_HDROP, TYMED_ISTREAM), DV_E_TYMED, DV_E_FORMATETC},
        {"thumbnail", Format(CF_HDROP, TYMED_HGLOBAL, DVASPECT_THUMBNAIL), DV_E_DVASPECT, DV_E_FORMATETC},
        {"text", Format(CF_TEXT), DV_E_FORMATETC, DV_E_FORMATETC},
        // The view renders no ID array here: a failure, never an empty medium.
        {"id array unrendered", Format(CDataObject::ShellIdListFormat()), S_OK, E_OUTOFMEMORY},
    };
    for (const Case& c : cases) {
        FORMATETC format = c.format;
        EXPECT_EQ(data->QueryGetData(&format), c.query) << c.what;
        STGMEDIUM medium = {};
        EXPECT_EQ(data->GetData(&format, &medium), c.get) << c.what;
        if (c.get == S_OK) {
            EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL)) << c.what;
        } else {
            EXPECT_EQ(medium.hGlobal, nullptr) << c.what;
        }
        // GetData leaves the medium to the caller. After a failure it has no handle, so this call
        // has nothing to free.
        ReleaseStgMedium(&medium);
    }
    FORMATETC format = Format(CF_HDROP);
    STGMEDIUM medium = {};
    EXPECT_EQ(data->QueryGetData(nullptr), S_FALSE);
    EXPECT_EQ(data->GetData(nullptr, &medium), E_INVALIDARG);
    EXPECT_EQ(data->GetData(&format, nullptr), E_INVALIDARG);
    EXPECT_EQ(data->GetDataHere(&format, &medium), E_NOTIMPL);
    EXPECT_EQ(data->GetDataHere(&format, nullptr), E_INVALIDARG);
    EXPECT_EQ(data->GetCanonicalFormatEtc(&format, &format), DATA_S_SAMEFORMATETC);
    EXPECT_EQ(data->DAdvise(&format, 0, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(data->EnumDAdvise(nullptr), OLE_E_ADVISENOTSUPPORTED);
    data->Release();
}

TEST_F(DataObjectTest, EnumFormatEtcAndInterfaces)
{
    CDataObject* data = NewOfferedDataObject();
    IEnumFORMATETC* formats = nullptr;
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), OLE_S_USEREG);
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);
    FORMATETC out[5] = {};
    ULONG fetched = 0;
    // Five asked and two left gives S_FALSE, yet two formats arrive, in the order in which
    // NewOfferedDataObject set them.
    EXPECT_EQ(formats->Next(5, out, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(out[0].cfFormat, CDataObject::ShellIdListFormat());
    EXPECT_EQ(out[1].cfFormat, CF_HDROP);
    EXPECT_EQ(formats->Release(), 0u);

    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(data->QueryInterface(IID_IDropTarget, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(data->QueryInterface(IID_IUnknown, &object), S_OK);
    // The successful query added a reference to the creator's, so the count goes from 2 to 1 and
    // then to 0.
    EXPECT_EQ(data->Release(), 1u);
    EXPECT_EQ(data->Release(), 0u);
}

} // namespace
