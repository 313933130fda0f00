// CGdiObject: a GDI object handle. An object made through Create... owns its
// handle and deletes it; FromHandle gives a temporary wrapper that does not.
#pragma once

#include "framework/Object.h"

#include <memory>

class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    int GetObject(int count, void* buffer) const;
    UINT GetObjectType() const;

    // A wrapper of this thread for a handle the caller does not own; it lives
    // until DeleteTempMap (the thread's idle time) or the thread's end.
    static CGdiObject* FromHandle(HGDIOBJ object) { return TemporaryWrapper<CGdiObject>(object); }
    static void DeleteTempMap();

    HGDIOBJ m_hObject = nullptr;

protected:
    template <typename T>
    static T* TemporaryWrapper(HGDIOBJ object)
    {
        if (object == nullptr)
            return nullptr;
        if (CGdiObject* found = FindTemporary(object, RUNTIME_CLASS(T)))
            return static_cast<T*>(found);
        auto wrapper = std::make_unique<T>();
        wrapper->m_hObject = object;
        wrapper->m_bTemporary = true;
        return static_cast<T*>(AddTemporary(std::move(wrapper)));
    }

private:
    static CGdiObject* FindTemporary(HGDIOBJ object, const CRuntimeClass* type);
    static CGdiObject* AddTemporary(std::unique_ptr<CGdiObject> wrapper);

    bool m_bTemporary = false;
};
