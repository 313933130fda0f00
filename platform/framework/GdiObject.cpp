/*
 * Holds a GDI handle with its ownership, and keeps each thread's temporary wrappers. Attach and
 * CreateStockObject release the old handle before storing the next, and the destructor deletes
 * what is still held unless the wrapper is temporary. The thread state's map owns the temporary
 * wrappers, so pointers to them end with DeleteTempMap.
 */
#include "framework/GdiObject.h"

#include "framework/ThreadState.h"

#include <map>
#include <utility>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace
{
using TempKey = std::pair<HGDIOBJ, const CRuntimeClass*>;

// The class is part of the key because one handle can be wrapped as several types, and
// TemporaryWrapper casts what it finds to T.
std::map<TempKey, std::unique_ptr<CGdiObject>>& TempMap()
{
    return GetThreadState().temporaryGdiObjects;
}
}

CGdiObject::~CGdiObject()
{
    if (!m_bTemporary)
        DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (object == nullptr)
        return FALSE;
    DeleteObject();
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach empties m_hObject first, so the wrapper holds no handle whether or not GDI's deletion
    // succeeds.
    HGDIOBJ object = Detach();
    return ::DeleteObject(object);
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // Deleting a stock object later is harmless: GDI ignores it.
    DeleteObject();
    m_hObject = ::GetStockObject(index);
    return m_hObject != nullptr;
}

int CGdiObject::GetObject(int count, void* buffer) const
{
    return ::GetObjectA(m_hObject, count, buffer);
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject != nullptr ? static_cast<UINT>(::GetObjectType(m_hObject)) : 0;
}

void CGdiObject::DeleteTempMap()
{
    TempMap().clear();
}

CGdiObject* CGdiObject::FindTemporary(HGDIOBJ object, const CRuntimeClass* type)
{
    auto& map = TempMap();
    auto found = map.find(TempKey(object, type));
    return found != map.end() ? found->second.get() : nullptr;
}

CGdiObject* CGdiObject::AddTemporary(std::unique_ptr<CGdiObject> wrapper)
{
    TempKey key(wrapper->m_hObject, wrapper->GetRuntimeClass());
    CGdiObject* raw = wrapper.get();
    TempMap()[key] = std::move(wrapper);
    return raw;
}
