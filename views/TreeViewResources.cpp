/*
 * Creates the painting tools in the constructor of a single static owner, hands them out by
 * reference through TreeTools, and frees them in the owner's destructor.
 */
#include "views/TreeViewResources.h"

#include <initializer_list>

namespace
{
struct OwnedTools
{
    TreeDrawingTools tools{};

    OwnedTools()
    {
        tools.dottedPen = CreatePen(PS_DOT, 1, RGB(0xC0, 0xC0, 0xC0));
        tools.whitePen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
        tools.whiteBrush = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
        tools.greyBrush = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
        tools.silverBrush = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
        tools.highlightBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        tools.highlightFrame = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
        tools.memory = CreateCompatibleDC(nullptr);
    }
    ~OwnedTools()
    {
        // GDI does not delete a pen or brush that is still selected into a device context, so
        // painters have to select the old object back when done.
        for (HGDIOBJ object : {static_cast<HGDIOBJ>(tools.dottedPen), static_cast<HGDIOBJ>(tools.whitePen),
                               static_cast<HGDIOBJ>(tools.whiteBrush), static_cast<HGDIOBJ>(tools.greyBrush),
                               static_cast<HGDIOBJ>(tools.silverBrush), static_cast<HGDIOBJ>(tools.highlightBrush),
                               static_cast<HGDIOBJ>(tools.highlightFrame)})
            if (object != nullptr)
                DeleteObject(object);
        if (tools.memory != nullptr)
            DeleteDC(tools.memory);
    }
    // A copy would delete the same handles a second time.
    OwnedTools(const OwnedTools&) = delete;
    OwnedTools& operator=(const OwnedTools&) = delete;
};
}

const TreeDrawingTools& TreeTools()
{
    // Built by the first call; later calls return the same set. Callers borrow the handles and
    // must not delete them.
    static const OwnedTools owned;
    return owned.tools;
}
