/*
 * Sends a prompt either to the installed handler or to the real box. MessageBox and Ask get a copy
 * of the handler from CurrentHandler and call it with the lock released. One mutex guards both the
 * handler and the default caption.
 */
#include "framework/PromptSeam.h"

#include <mutex>

namespace
{
std::mutex g_mutex;
CPromptSeam::Handler g_handler;
std::string g_defaultCaption = "qmx32";

// Hands out a copy, so that a handler can itself prompt or call SetHandler without locking g_mutex
// twice, and stays alive if it is replaced while running.
CPromptSeam::Handler CurrentHandler()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_handler;
}
}

CPromptSeam::Handler CPromptSeam::SetHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The swap leaves the old handler in the parameter, ready to be returned.
    std::swap(g_handler, handler);
    return handler;
}

bool CPromptSeam::IsScripted()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<bool>(g_handler);
}

int CPromptSeam::MessageBox(HWND owner, const char* text, const char* caption, UINT style)
{
    PromptRequest request;
    request.kind = "message";
    request.owner = owner;
    // Only a null caption takes the default; an empty one stays empty.
    request.caption = caption != nullptr ? caption : DefaultCaption();
    request.text = text != nullptr ? text : "";
    request.style = style;
    if (Handler handler = CurrentHandler())
        return handler(request).code;
    // The global one: MessageBox may be the macro that names this member MessageBoxA.
    return ::MessageBoxA(owner, request.text.c_str(), request.caption.c_str(), style);
}

PromptAnswer CPromptSeam::Ask(const PromptRequest& request, const std::function<PromptAnswer()>& showReal)
{
    if (Handler handler = CurrentHandler())
        return handler(request);
    return showReal();
}

void CPromptSeam::SetDefaultCaption(const char* caption)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_defaultCaption = caption != nullptr ? caption : "";
}

std::string CPromptSeam::DefaultCaption()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_defaultCaption;
}
