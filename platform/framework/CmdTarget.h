// CCmdTarget: the root of every class that handles messages and commands.
// Its OnCmdMsg looks a command up in the object's message maps; the window,
// view, document and frame classes override it to route a command on
// (view -> document -> template, frame -> active view, itself, application).
#pragma once

#include "framework/MessageMap.h"
#include "framework/Object.h"

class CCmdTarget;

// What OnCmdMsg found when asked only to look (pHandlerInfo given).
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
    const MessageMapEntry* entry = nullptr;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // A command (nCode CN_COMMAND or a control's notification code), an
    // update-UI request (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI*) or a
    // WM_NOTIFY (nCode MAKELONG(code, WM_NOTIFY), pExtra a CmdNotify*).
    // With pHandlerInfo, only reports whether a handler exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The first entry of this object's maps for a window message, or nullptr.
    const MessageMapEntry* FindMessageEntry(UINT message, UINT code = 0) const;

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Runs an entry's handler; false when the handler passed the message on.
    bool CallEntry(const MessageMapEntry* entry, MessageArgs& args);
};
