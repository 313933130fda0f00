// Every message box and prompt of the program passes through here, so that a
// test or the console driver can answer them instead of a person and see what
// was asked. With no handler installed the real message box or dialog shows.
#pragma once

#include "framework/Defs.h"

#include <functional>
#include <string>

struct PromptRequest
{
    std::string kind;       // "message" for a message box, else the prompt's own name
    HWND owner = nullptr;
    std::string caption;
    std::string text;
    UINT style = 0;         // MB_ flags of a message box
    UINT templateId = 0;    // dialog template of a dialog prompt, 0 for a message box
    int disk = -1;          // a disk prompt: the 0-based disk of the set it asks for
};

struct PromptAnswer
{
    int code = 0;           // IDOK, IDYES ... or the dialog's end code
    std::string text;       // the text a prompt asks for (a password, a new name)
};

class CPromptSeam
{
public:
    using Handler = std::function<PromptAnswer(const PromptRequest&)>;

    // Installs a handler that answers every prompt of the process, on whatever
    // thread it is asked; returns the one it replaces. An empty handler brings
    // back the real prompts.
    static Handler SetHandler(Handler handler);
    static bool IsScripted();

    // A message box: the handler's code, or MessageBoxA's.
    static int MessageBox(HWND owner, const char* text, const char* caption, UINT style);

    // A dialog prompt: the handler's answer, or what showReal returns.
    static PromptAnswer Ask(const PromptRequest& request, const std::function<PromptAnswer()>& showReal);

    // The caption of message boxes that name none (the application's title).
    static void SetDefaultCaption(const char* caption);
    static std::string DefaultCaption();
};
