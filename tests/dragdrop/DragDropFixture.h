// The fixture of the drag-and-drop suites: OLE for the thread, the drag
// manager's description cleared before and after each test, and the drag
// hooks and the menu seam put back as they were. Blocks built in memory
// stand for what the shell and other programs drop.
#pragma once

#include "support/GlobalStateTest.h"

#include "framework/MenuSeam.h"
#include "operations/DataObject.h"
#include "operations/DragServices.h"
#include "operations/DropActions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CCommonView;

// A movable global block holding these bytes.
HGLOBAL BlockOf(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> BytesOf(HGLOBAL block, size_t size);
// A CF_HDROP block of these names as the program builds it.
HGLOBAL DropFilesOf(const std::vector<std::string>& names);
// A hand-made DROPFILES: the names offset, the wide flag and the name bytes.
std::vector<uint8_t> RawDropFiles(uint32_t offset, bool wide, const std::vector<uint8_t>& names);
std::vector<uint8_t> WideNames(const std::vector<std::string>& names);

// The data object the application offers: CF_HDROP and "Shell IDList Array"
// with empty blocks, one reference for the caller.
CDataObject* NewOfferedDataObject();

class DragDropTest : public GlobalStateTest
{
protected:
    DragDropTest();
    ~DragDropTest() override;

    // A view stand-in: the hooks see only its address.
    CCommonView* View() { return reinterpret_cast<CCommonView*>(&m_viewTag); }
    // Renders the source view's transfer data through this function.
    void RenderWith(std::function<HGLOBAL(int kind)> render);

private:
    int m_viewTag = 0;
    HRESULT m_ole;
    DragViewHooks m_views;
    DragServices::CreateDataObjectHook m_createDataObject;
    DragServices::ReleaseDataObjectHook m_releaseDataObject;
    DragServices::InsertMenuSpecialHook m_insertMenuSpecial;
    DragServices::DoDragDropHook m_doDragDrop;
    DropActionHooks m_actions;
    CMenuSeam::Handler m_menus;
};

void ClearDragger();
