/*
 * Wraps a GDI device context and deletes it at the end unless the wrapper is temporary. Attach and
 * Detach move ownership in and out, and the creating methods go through Attach. FromHandle keeps
 * its wrappers in the map of the thread state, so one HDC gives the same wrapper until
 * DeleteTempMap. The selecting methods pass handles to GDI and, except for regions, wrap the
 * object that was selected before.
 */
#include "framework/DC.h"

#include "framework/ThreadState.h"

#include <map>
#include <memory>

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace
{
std::map<HDC, std::unique_ptr<CDC>>& TempMap()
{
    return GetThreadState().temporaryDCs;
}

struct TemporaryDC : CDC
{
    explicit TemporaryDC(HDC dc)
    {
        m_hDC = dc;
        // Keeps the destructor from deleting a DC that belongs to someone else.
        m_bTemporary = true;
    }
};

HGDIOBJ Handle(CGdiObject* object)
{
    // A null object becomes a null handle, so callers need no test of their own.
    return object != nullptr ? object->GetSafeHandle() : nullptr;
}
}

CDC::~CDC()
{
    if (!m_bTemporary)
        DeleteDC();
}

BOOL CDC::Attach(HDC dc)
{
    // A failed creation arrives here as null and leaves the DC held so far untouched.
    if (dc == nullptr)
        return FALSE;
    // The old DC is deleted before the new one is stored, so dc must not be the one already held.
    DeleteDC();
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detach clears m_hDC first, so a second call or the destructor finds nothing to delete.
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateDC(const char* driver, const char* device, const char* output, const DEVMODEA* init)
{
    return Attach(::CreateDCA(driver, device, output, init));
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    // A null dc gives a memory DC that matches the screen.
    return Attach(::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr));
}

CDC* CDC::FromHandle(HDC dc)
{
    if (dc == nullptr)
        return nullptr;
    // Looks up or adds in one step; a new slot is empty and is filled below.
    auto& slot = TempMap()[dc];
    if (!slot)
        slot = std::make_unique<TemporaryDC>(dc);
    return slot.get();
}

void CDC::DeleteTempMap()
{
    // Destroys the wrappers that FromHandle gave out, so such pointers must not be kept beyond
    // this call.
    TempMap().clear();
}

CPen* CDC::SelectObject(CPen* pen)
{
    // The result stands for the pen selected before; callers keep it to put it back.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, Handle(pen))));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, Handle(brush))));
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, Handle(font))));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, Handle(bitmap))));
}

int CDC::SelectObject(CRgn* region)
{
    // For a region GDI returns a kind, such as SIMPLEREGION, and not the previous object, hence
    // the int.
    return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, Handle(region))));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ stock = ::GetStockObject(index);
    // The index may name a pen, a brush or a font, so the previous object comes back as a plain
    // CGdiObject.
    return stock != nullptr ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, static_cast<HPALETTE>(Handle(palette)), forceBackground));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    // Zeroed so that a failed call returns 0,0 rather than garbage.
    POINT old{};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CSize CDC::GetTextExtent(const char* text, int length) const
{
    SIZE size{};
    ::GetTextExtentPoint32A(m_hDC, text, length, &size);
    return size;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    // ExtTextOut with an opaque rectangle fills without making a brush.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // The right and bottom edges are not filled: x 10 with cx 5 covers columns 10 to 14.
    RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The topLeft lines stop one pixel short, so the top right and bottom left corners take
    // bottomRight. For 0,0 with cx 10 and cy 8, row 0 gets topLeft in columns 0 to 8 and column 9
    // is bottomRight all the way down.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    // A null source suits raster operations that read none, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sourceX, sourceY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sourceX, sourceY,
                        sourceWidth, sourceHeight, rop);
}

int CDC::SelectClipRgn(CRgn* region)
{
    // A null region removes the clipping. GDI works with a copy, so the caller still owns region.
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(Handle(region)));
}
