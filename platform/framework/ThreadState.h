// What the framework keeps per thread: the handle maps of windows and menus
// (permanent: the objects that own a handle; temporary: wrappers made by
// FromHandle, deleted at idle time), the window being created, the message
// being dispatched (for CWnd::Default), the thread object and its frames.
// Internal to the framework.
#pragma once

#include "framework/DC.h"
#include "framework/GdiObject.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CFrameWnd;
class CWinThread;

// Objects that own handles (permanent) and wrappers made for handles nobody
// owns (temporary; they never close their handle). Object::*member is the
// object's handle field, cleared before a temporary wrapper is deleted.
template <typename Handle, typename Object, Handle Object::*member>
class HandleMap
{
public:
    ~HandleMap() { DeleteTemporary(); }

    void Add(Handle handle, Object* object) { m_permanent[handle] = object; }
    void Remove(Handle handle, const Object* object)
    {
        auto it = m_permanent.find(handle);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }
    Object* FindPermanent(Handle handle) const
    {
        auto it = m_permanent.find(handle);
        return it != m_permanent.end() ? it->second : nullptr;
    }
    Object* FromHandle(Handle handle)
    {
        if (handle == nullptr)
            return nullptr;
        if (Object* owner = FindPermanent(handle))
            return owner;
        auto& slot = m_temporary[handle];
        if (!slot) {
            slot = std::make_unique<Object>();
            (*slot).*member = handle;
        }
        return slot.get();
    }
    void DeleteTemporary()
    {
        for (auto& [handle, object] : m_temporary)
            (*object).*member = nullptr;
        m_temporary.clear();
    }
    const std::unordered_map<Handle, Object*>& Permanent() const { return m_permanent; }

private:
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};

struct ThreadState
{
    ThreadState();
    ~ThreadState();
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;

    HandleMap<HWND, CWnd, &CWnd::m_hWnd> windows;
    HandleMap<HMENU, CMenu, &CMenu::m_hMenu> menus;

    CWnd* creating = nullptr;    // gets the next window the creation hook sees
    HHOOK creationHook = nullptr;
    int creationDepth = 0;

    MSG current{};               // the message being dispatched
    CWinThread* thread = nullptr;
    std::vector<CFrameWnd*> frames;  // frames of this thread, for idle updates

    // Temporary wrappers of device contexts and GDI objects.
    std::map<HDC, std::unique_ptr<CDC>> temporaryDCs;
    std::map<std::pair<HGDIOBJ, const CRuntimeClass*>, std::unique_ptr<CGdiObject>> temporaryGdiObjects;
};

// The calling thread's state, made on first use. It lives in a plain TLS
// slot, not in a thread_local object: the runtime's end-of-thread
// destructors have been seen to run for the wrong thread under Wine, which
// freed a live thread's maps. Threads of the framework free theirs when
// they end (FreeThreadState); a thread of the system that used it keeps it.
ThreadState& GetThreadState();
void FreeThreadState();
