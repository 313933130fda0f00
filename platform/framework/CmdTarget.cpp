/*
 * Finds handlers in chained message maps and runs them. FindEntry walks from the object's own map
 * to the root, with one matcher for window messages and another for commands, update requests and
 * notifications. CallEntry then runs the entry's thunk, which can pass the message on by clearing
 * handled.
 */
#include "framework/CmdTarget.h"

#include "framework/CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The root map holds just the terminator, a null thunk, and has no base, so both loops of
    // FindEntry end here.
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace
{
template <typename Match>
const MessageMapEntry* FindEntry(const MessageMap* map, Match match)
{
    for (; map != nullptr; map = map->baseMap != nullptr ? map->baseMap() : nullptr)
        for (const MessageMapEntry* e = map->entries; e->thunk != nullptr; ++e)
            if (match(*e))
                return e;
    return nullptr;
}
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message, UINT code) const
{
    return FindEntry(GetMessageMap(), [&](const MessageMapEntry& e) {
        // A registered message gets its number at run time, so the entry points to it; number 0
        // never matches.
        if (e.registered != nullptr)
            return *e.registered == message && message != 0;
        return e.message == message && e.code == code;
    });
}

bool CCmdTarget::CallEntry(const MessageMapEntry* entry, MessageArgs& args)
{
    // Set beforehand, so a thunk that leaves it alone counts as having handled the message.
    args.handled = true;
    entry->thunk(this, args);
    return args.handled;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    bool notify = nCode != CN_UPDATE_COMMAND_UI && HIWORD(code) == WM_NOTIFY;
    if (notify) {
        message = WM_NOTIFY;
        code = LOWORD(code);
    }
    const MessageMapEntry* entry = FindEntry(GetMessageMap(), [&](const MessageMapEntry& e) {
        if (e.message != message || e.registered != nullptr || nID < e.firstId || nID > e.lastId)
            return false;
        // Notification codes can be negative: NM_CLICK is -2, of which nCode carries only the low
        // word 0xFFFE, so the entry's code is cut to its low word too.
        return notify ? LOWORD(e.code) == code : e.code == code;
    });
    if (entry == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->entry = entry;
        return TRUE;
    }
    MessageArgs args{message, 0, 0, nID, pExtra, 0, true};
    if (!CallEntry(entry, args))
        return FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // A handler that asks for it lets the targets further on have their say.
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        if (cmdUI->m_bContinueRouting) {
            // Cleared so that the next target's handler has to ask again.
            cmdUI->m_bContinueRouting = false;
            return FALSE;
        }
    }
    return TRUE;
}
