// The application's drop target and data object for menu commands and the
// shell's requests: made once, the data object offering both transfer
// formats, and gone after their release.
#include "app/VexloApp.h"
#include "operations/DataObject.h"
#include "operations/OleGlobals.h"

#include <gtest/gtest.h>

#include <ole2.h>

namespace
{
struct OleThread
{
    OleThread() : result(::OleInitialize(nullptr)) {}
    ~OleThread()
    {
        if (SUCCEEDED(result))
            ::OleUninitialize();
    }
    HRESULT result;
};
}

TEST(OleBrackets, TheDataObjectOffersBothFormatsAndGoesWithItsRelease)
{
    OleThread ole;
    ASSERT_EQ(g_pDataObject, nullptr);
    ASSERT_TRUE(theApp.CreateDataObject());
    IDataObject* data = g_pDataObject;
    ASSERT_NE(data, nullptr);
    // A second request keeps the one there is.
    EXPECT_TRUE(theApp.CreateDataObject());
    EXPECT_EQ(g_pDataObject, data);
    for (CLIPFORMAT format : {static_cast<CLIPFORMAT>(CF_HDROP), CDataObject::ShellIdListFormat()}) {
        FORMATETC etc{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        EXPECT_EQ(data->QueryGetData(&etc), S_OK) << format;
    }
    FORMATETC text{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_NE(data->QueryGetData(&text), S_OK);
    // A reference of the test's own sees the release drop the application's.
    data->AddRef();
    theApp.ReleaseDataObject();
    EXPECT_EQ(g_pDataObject, nullptr);
    EXPECT_EQ(data->Release(), 0u);
    theApp.ReleaseDataObject();   // nothing to release: no harm
}

TEST(OleBrackets, TheDropTargetIsMadeOnceAndReleased)
{
    OleThread ole;
    ASSERT_EQ(g_pDropTarget, nullptr);
    ASSERT_TRUE(theApp.CreateDropTarget());
    CDropTarget* target = g_pDropTarget;
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(theApp.CreateDropTarget());
    EXPECT_EQ(g_pDropTarget, target);
    theApp.ReleaseDropTarget();
    EXPECT_EQ(g_pDropTarget, nullptr);
    theApp.ReleaseDropTarget();
}
