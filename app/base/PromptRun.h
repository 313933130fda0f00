// A dialog prompt through the prompt seam (CPromptSeam): with a handler
// installed (a test, the console driver) its answer replaces the dialog;
// otherwise the real dialog runs.
#pragma once

#include "framework/PromptSeam.h"

#include <functional>

// real runs the dialog and returns its end code; scripted takes the
// answer's text into the dialog's members and returns the end code to give.
INT_PTR RunPrompt(const PromptRequest& request, const std::function<INT_PTR()>& real,
                  const std::function<INT_PTR(const PromptAnswer&)>& scripted);
