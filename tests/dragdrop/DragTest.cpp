// The program's own drag, scripted through the DoDragDrop seam against the
// real drop source and data object.
#include "DragDropFixture.h"

#include "operations/DropSource.h"
#include "operations/DropTarget.h"
#include "operations/Dragger.h"

#include "ArchiveActionsStandIn.h"

#include <gtest/gtest.h>

namespace {

// Supplies what a view gives a drag: a press point, a description of the source, one rendered file
// and a data object. The hooks count or note calls in members, which the tests read after
// StartDrag returns.
class DragTest : public DragDropTest
{
protected:
    DragTest()
    {
        DragViewHooks hooks = DragServices::SetViewHooks({});
        hooks.pressPoint = [](CCommonView*) { return POINT{10, 10}; };
        // Fills in the source view and type as a view would, so m_sourceType decides what kind of
        // source the drag has.
        hooks.setAsDragSource = [this](CCommonView* view) {
            ++m_sourceSets;
            g_Dragger.m_pSourceView = view;
            g_Dragger.DragSourceType = m_sourceType;
        };
        hooks.renderTransferData = [](CCommonView*, int kind) {
            return kind == 1 ? DropFilesOf({"C:\\moved\\a.txt"}) : nullptr;
        };
        hooks.sendCommand = [this](CCommonView*, UINT command) { m_commands.push_back(command); };
        DragServices::SetViewHooks(hooks);
        DragServices::SetCreateDataObject([this]() -> IDataObject* {
            return m_offerData ? NewOfferedDataObject() : nullptr;
        });
        DragServices::SetReleaseDataObject([this] { ++m_dataReleases; });
    }

    int m_sourceSets = 0;
    BYTE m_sourceType = 5;
    bool m_offerData = true;
    int m_dataReleases = 0;
    std::vector<UINT> m_commands;
};

// The drag starts once the pointer leaves the square of 3 pixels around
// the press; inside it nothing happens.
TEST_F(DragTest, StartsOutsideTheThreePixelSquare)
{
    struct Case
    {
        int x, y;
        bool starts;
    };
    // A drag starts when either distance from (10,10) reaches 3: (12,12) is 2 away both ways and
    // stays inside, (13,10) is 3 to the right and starts.
    const Case cases[] = {{12, 12, false}, {8, 8, false}, {10, 10, false}, {13, 10, true}, {10, 7, true}, {7, 13, true}};
    for (const Case& c : cases) {
        int drags = 0;
        HRESULT continued = E_FAIL;
        // Runs in place of the modal OLE loop, so these checks see the state during the drag. The
        // flags expected to be 1 here must be back at 0 once StartDrag returns.
        DragServices::SetDoDragDrop([&](IDataObject* data, IDropSource* source, DWORD allowed, DWORD* effect) {
            ++drags;
            EXPECT_EQ(allowed, static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_MOVE));
            EXPECT_EQ(*effect, static_cast<DWORD>(3));
            EXPECT_EQ(g_Dragger.m_bDragRunning, 1);
            EXPECT_EQ(g_Dragger.m_bButtonHeld, 1);
            EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
            continued = source->QueryContinueDrag(FALSE, 0);
            FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
            EXPECT_EQ(data->QueryGetData(&format), S_OK);
            *effect = DROPEFFECT_COPY;
            return DRAGDROP_S_DROP;
        });
        // Reset for each case because the member lasts the whole test; a started drag has to
        // release its data object exactly once.
        m_dataReleases = 0;
        g_Dragger.StartDrag(View(), 1, c.x, c.y);
        EXPECT_EQ(drags, c.starts ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(m_dataReleases, c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_EQ(continued, DRAGDROP_S_DROP);
        }
        EXPECT_EQ(g_Dragger.m_bDragRunning, 0);
        EXPECT_EQ(g_Dragger.m_bButtonHeld, 0);
    }
    // Only three of the six cases started, so a press without a drag does not describe the source
    // anew.
    EXPECT_EQ(m_sourceSets, 3);
    EXPECT_EQ(g_Dragger.m_nDragButton, 1);
}

// A whole left drag from one view onto another view's drop target: the
// target reads the source's rendered list, its view picks copy, the drop
// runs it, and the source sees a drop that landed inside the program.
TEST_F(DragTest, LeftDragOntoAViewOfTheProgram)
{
    auto* target = new CDropTarget;
    target->AddRef();
    int targetView = 0;
    target->m_pOwnerView = reinterpret_cast<CCommonView*>(&targetView);
    // Taken from the fixture's set and extended, so the source's rendering stays in place for the
    // target to read.
    DragViewHooks hooks = DragServices::SetViewHooks({});
    hooks.onDropTargetEnter = [](CCommonView*, DWORD, POINT) {
        // Decides as a view would: action 1 is a copy here, and its effect narrows the offered
        // copy or move to copy alone.
        g_Dragger.DropActionCode = 1;
        g_Dragger.m_nDropEffect = DROPEFFECT_COPY;
    };
    std::vector<BOOL> moves;
    hooks.onDropTargetMove = [&](CCommonView*, DWORD, POINT, BOOL draw) { moves.push_back(draw); };
    DragServices::SetViewHooks(hooks);
    ArchiveActionCalls().clear();
    HRESULT dropped = E_FAIL;
    DragServices::SetDoDragDrop([&](IDataObject* data, IDropSource* source, DWORD, DWORD* effect) {
        DWORD offered = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(target->DragEnter(data, MK_LBUTTON, POINTL{40, 40}, &offered), S_OK);
        EXPECT_EQ(offered, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_EQ(target->DragOver(MK_LBUTTON, POINTL{41, 40}, &offered), S_OK);
        // OLE asks the source before it drops, and the order is kept here: the source reports the
        // drop, then the target's Drop runs.
        EXPECT_EQ(source->QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
        dropped = target->Drop(data, 0, POINTL{41, 40}, effect);
        return DRAGDROP_S_DROP;
    });
    g_Dragger.StartDrag(View(), 1, 20, 20);
    EXPECT_EQ(dropped, S_OK);
    EXPECT_EQ(moves, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_EQ(ArchiveActionCalls(), std::vector<std::string>{"ShellFileOperation 2"});
    EXPECT_EQ(g_Dragger.m_bDroppedInside, 1);
    EXPECT_EQ(g_Dragger.m_bDragRunning, 0);
    // Classifying a missing file would set the type to 0; while m_bDragRunning is set, that step
    // leaves the 5 alone.
    EXPECT_EQ(g_Dragger.DragSourceType, 5);  // the program's own drag keeps its description
    EXPECT_EQ(m_dataReleases, 1);
    target->Release();
}

// Without a data object the drag does not start.
TEST_F(DragTest, NoDataObjectNoDrag)
{
    m_offerData = false;
    bool dragged = false;
    DragServices::SetDoDragDrop([&](IDataObject*, IDropSource*, DWORD, DWORD*) {
        dragged = true;
        return DRAGDROP_S_DROP;
    });
    // Forty pixels from the press point, so the missing data object is the only thing that can
    // hold the drag back.
    g_Dragger.StartDrag(View(), 1, 50, 50);
    EXPECT_FALSE(dragged);
    EXPECT_EQ(g_Dragger.m_bDragRunning, 0);
    EXPECT_EQ(m_dataReleases, 0);
}

// Archive members dropped outside the program, somewhere other than the
// Recycle Bin, stay in the archive.
TEST_F(DragTest, MembersDroppedOutsideTheBinStay)
{
    m_sourceType = 8;
    DragServices::SetDoDragDrop([](IDataObject*, IDropSource*, DWORD, DWORD* effect) {
        *effect = DROPEFFECT_MOVE;
        return DRAGDROP_S_DROP;
    });
    // The hook reports a move but calls no drop target of the program, so the drop counts as
    // outside. A command sent to the view would show in m_commands.
    g_Dragger.StartDrag(View(), 2, 30, 30);
    EXPECT_TRUE(m_commands.empty());
    EXPECT_EQ(g_Dragger.m_nDragButton, 2);
}

// The drop source ends on the drag's button, cancels on Escape or the
// other button.
TEST(DropSourceTest, QueryContinueDragByButton)
{
    struct Case
    {
        int button;
        BOOL escape;
        DWORD keys;
        HRESULT result;
    };
    // The button that started the drag decides. For button 2 the left key alone means the right
    // one is up, a drop; both down is a cancel. With button 0 there is no button to wait for, and
    // the drag is cancelled.
    const Case cases[] = {
        {1, FALSE, MK_LBUTTON, S_OK},
        {1, FALSE, 0, DRAGDROP_S_DROP},
        {1, FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
        {1, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {2, FALSE, MK_RBUTTON, S_OK},
        {2, FALSE, MK_LBUTTON, DRAGDROP_S_DROP},
        {2, FALSE, MK_RBUTTON | MK_LBUTTON, DRAGDROP_S_CANCEL},
        {0, FALSE, MK_LBUTTON, DRAGDROP_S_CANCEL},
    };
    // This test has no fixture to clear g_Dragger, so it puts the button back itself.
    const int saved = g_Dragger.m_nDragButton;
    auto* source = new CDropSource;
    source->AddRef();
    for (const Case& c : cases) {
        g_Dragger.m_nDragButton = c.button;
        // Set again each time, since a drop clears it and a continued or cancelled drag must leave
        // it at 1.
        g_Dragger.m_bButtonHeld = 1;
        EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.result) << c.button << " " << c.keys;
        EXPECT_EQ(g_Dragger.m_bButtonHeld, c.result == DRAGDROP_S_DROP ? 0 : 1);
    }
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    void* object = nullptr;
    EXPECT_EQ(source->QueryInterface(IID_IDataObject, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(source->Release(), 0u);
    g_Dragger.m_nDragButton = saved;
    g_Dragger.m_bButtonHeld = 0;
}

} // namespace
